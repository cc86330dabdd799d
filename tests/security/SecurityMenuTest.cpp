/*
 * Switches the security feature on and off through ActivateSecurity, ActivateSecurityFirstTime and
 * DeactivateSecurity, with scripted answers to the message boxes. After a run the tests compare
 * places that must agree: RestrictWithPassword in Configuration, giRestrictWithPassword in the
 * program state, and the rows of Security. Calendars standing in for the main window record
 * whether it was disabled, or kill the process part-way. For the kill, a test starts this same
 * test program as a child process, hands it the database's path in an environment variable, and
 * then examines what the dead child left in the file.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <csignal>

#include "core/Cursor.h"
#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "security/SecurityActivation.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"

namespace {

// The main window as the security steps see it: whether it is enabled, and its progress line.
class WatchedCalendar : public StandInCalendar {
public:
    void ShowProgress(const QString&) override { progressShown = true; }
    void HideProgress() override { progressShown = false; }
    void SetMainWindowEnabled(bool enabled) override {
        // The parameter hides the member of the same name, hence the explicit this.
        this->enabled = enabled;
        if (!enabled) {
            wasDisabled = true;
        }
    }

    bool enabled = true;
    // Stays true once set, even after the window is enabled again, so a test can tell after the
    // run that the window was disabled in between.
    bool wasDisabled = false;
    bool progressShown = false;
};

// A test that does not call Answered leaves the security question of the first run open.
// ActivateSecurity then asks nothing and makes the administrator's row alone, whereas after
// Answered("No") it asks first and goes on to the employees.
class SecurityMenu : public ::testing::Test {
protected:
    void SetUp() override { G().gsLanguage = "English"; }

    QString Restrict() { return db.Scalar("SELECT RestrictWithPassword FROM Configuration").toString(); }
    int Count(const QString& sql, const QVariantList& params = {}) { return db.Scalar(sql, params).toInt(); }
    // A database whose first run answered the security question.
    void Answered(const QString& restrict) { Rows::SetConfiguration(db.Db(), "English", restrict); }

    TempDatabase db;
    FakePlatform platform;
    WatchedCalendar calendar;
};

// Title of the list of new users. It is also used the other way round: after a stopped activation
// no message may carry it.
const QString kListHeading = "Security feature activated successfully!...";

// The main window of a child process that is killed when the progress line names the employee.
class KillingCalendar : public StandInCalendar {
public:
    void ShowProgress(const QString& text) override {
        // SIGKILL cannot be caught, so no destructor and no rollback runs in the child, and only
        // what had already reached the database file can survive. Waiting for this name puts the
        // kill in the middle of the assignment, before the list is shown.
        if (text.contains("Marc Roy")) {
            std::raise(SIGKILL);
        }
    }
};

// How an activation is stopped before its rows are written.
enum class Stop { TriggerAtTheFinalWrite, LockedAtTheFinalWrite, KillPartWay };

}  // namespace

TEST_F(SecurityMenu, TheFirstActivationMakesTheAdministratorAndGivesEveryActiveEmployeeARow) {
    Answered("No");
    Rows::Employee(db.Db(), "2026", "Sales", "Tremblay", "Anne", "E-1");
    Rows::EmployeeRow gone;
    gone.year = "2026";
    gone.department = "Sales";
    gone.familyName = "Gone";
    gone.firstName = "Old";
    gone.employeeId = "E-9";
    // The inactive employee must not turn up in the list of new users, while Anne, who is active,
    // must.
    gone.active = false;
    Rows::Employee(db.Db(), gone);

    ScriptedAnswerer answers;
    // One answer for each message in turn: the question whether to activate, the administrator's
    // new account, and the list of new users.
    answers.Click("Yes").Click("OK").Click("OK");
    ActivateSecurity(db.Db(), calendar);

    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[0].title, "Warning!...");
    EXPECT_TRUE(
        answers.messages[0].text.startsWith(U("You are activating the security feature of «Tolvane» for the "
                                              "first time!")));
    EXPECT_TRUE(answers.messages[0].text.endsWith(
        "\r\n\r\nDo you wish to activate the security feature and become System Administrator?"));
    EXPECT_EQ(answers.messages[1].title, "Activating security feature!...");
    EXPECT_EQ(answers.messages[1].text, AdministratorMessage(true, "ADMIN", "INITIAL123"));
    EXPECT_EQ(answers.messages[1].picture, kPicturePresenting);
    EXPECT_EQ(answers.messages[2].title, kListHeading);
    // The user ID is the initial plus the family name in capitals. The password follows the two
    // blanks and is drawn at random, so the comparison stops in front of it.
    EXPECT_TRUE(answers.messages[2].text.contains("Anne Tremblay .......... ATREMBLAY  "));
    EXPECT_FALSE(answers.messages[2].text.contains("Gone"));

    EXPECT_EQ(Restrict(), "Yes");
    // The state holds yes as -1 and no as 0, beside the texts "Yes" and "No" in the table.
    EXPECT_EQ(G().giRestrictWithPassword, -1);
    // Whoever activates security is the administrator from then on, without a separate log-in.
    EXPECT_EQ(G().gsUsername, "ADMIN");
    const QString adminHash = db.Scalar("SELECT Password FROM Security WHERE Username = 'ADMIN'").toString();
    // The message showed the password in capitals and the lower-case form still matches the hash,
    // so letter case does not count.
    EXPECT_TRUE(CheckPassword("initial123", adminHash));
    EXPECT_NE(adminHash, "INITIAL123") << "the password is stored hashed";
    EXPECT_EQ(Count("SELECT count(*) FROM Security WHERE Username = 'ADMIN' AND FamilyName = 'ADMIN' AND "
                    "FirstName = 'ADMIN' AND EmployeeID = 'ADMIN' AND Department = 'ADMIN'"),
              1);
    EXPECT_EQ(Count("SELECT count(*) FROM Security WHERE Username = 'ATREMBLAY'"), 1);
    EXPECT_TRUE(calendar.enabled);
}

TEST_F(SecurityMenu, AFirstActivationAnsweredNoOrClosedWritesNothing) {
    // 1 is the index of the "No" button; -1 stands for a box closed without a button.
    for (int button : {1, -1}) {
        Answered("No");
        ScriptedAnswerer answers;
        answers.Click(button);
        ActivateSecurity(db.Db(), calendar);
        EXPECT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(Restrict(), "No");
        // The row with the user ID %%%%% is a template that the database holds from the start, so
        // it is left out when real users are counted.
        EXPECT_EQ(Count("SELECT count(*) FROM Security WHERE Username <> '%%%%%'"), 0);
        EXPECT_EQ(G().giRestrictWithPassword, 0);
    }
}

TEST_F(SecurityMenu, TheFirstRunsActivationShowsTheAdministratorUnderTheTitleInForceAndAssignsNobody) {
    Rows::Employee(db.Db(), "2026", "Sales", "Tremblay", "Anne", "E-1");
    // The title already in force is kept for the administrator's message here; an activation after
    // the first run sets a title of its own.
    G().gsMessageTitle = "Initial configuration";
    ScriptedAnswerer answers;
    answers.Click("OK");
    ActivateSecurity(db.Db(), calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Initial configuration");
    EXPECT_EQ(Restrict(), "Yes");
    EXPECT_EQ(Count("SELECT count(*) FROM Security WHERE Username <> '%%%%%'"), 1) << "only the administrator";
}

TEST_F(SecurityMenu, AnAdministratorRowLeftFromBeforeIsResetNotDoubled) {
    // Same user ID, older password. The row count shows that no second row joins this one, and the
    // two password checks show that the new password has taken the old one's place.
    Rows::User(db.Db(), "ADMIN", HashPassword("FORGOTTEN"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    ScriptedAnswerer answers;
    answers.Click("OK");
    EXPECT_TRUE(ActivateSecurityFirstTime(db.Db()));
    EXPECT_EQ(Count("SELECT count(*) FROM Security WHERE Username = 'ADMIN'"), 1);
    const QString hash = db.Scalar("SELECT Password FROM Security WHERE Username = 'ADMIN'").toString();
    EXPECT_TRUE(CheckPassword("INITIAL123", hash));
    EXPECT_FALSE(CheckPassword("FORGOTTEN", hash));
}

TEST_F(SecurityMenu, ALaterActivationAsksTheAdministratorsPasswordInTheLockedLogInBox) {
    Answered("No");
    Rows::User(db.Db(), "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    Rows::User(db.Db(), "ATREMBLAY", HashPassword("ABCD"), "Tremblay", "Anne", "E-1", "Sales");
    Rows::Employee(db.Db(), "2026", "Sales", "Tremblay", "Anne", "E-1");
    Rows::Employee(db.Db(), "2026", "Sales", "Roy", "Marc", "E-2");
    // Starting from an empty user ID gives the check after a refusal its meaning: ADMIN may appear
    // in the state only once the password is accepted.
    G().gsUsername = "";

    struct Case {
        QString password;
        bool accepted;
    };
    // The accepted case has to come last. The refused ones need security to be off and leave it
    // off, while the accepted one switches it on and creates a row for Marc. Lower-case "key"
    // matches the hash of KEY.
    const Case cases[] = {{"", false}, {"WRONG", false}, {"key", true}};
    for (const Case& c : cases) {
        ScriptedAnswerer answers;
        // The user ID given here has no effect, since the box is locked to ADMIN.
        answers.LogIn("ignored", c.password);
        answers.Click("OK");
        ActivateSecurity(db.Db(), calendar);
        ASSERT_GE(answers.messages.size(), 2);
        const ShownMessage& box = answers.messages[0];
        EXPECT_TRUE(box.logIn);
        EXPECT_EQ(box.title, "Log in procedure");
        EXPECT_EQ(box.text, "Specify the System Administrator password and click OK");
        EXPECT_EQ(box.lockedUsername, "ADMIN");
        EXPECT_TRUE(box.changePasswordDisabled);
        EXPECT_EQ(box.captions, QStringList{"OK"});
        EXPECT_EQ(G().gsPassword, "") << "the typed password is not kept";
        if (!c.accepted) {
            // A refusal ends the activation at once: the box and the error, and no list after
            // them.
            ASSERT_EQ(answers.messages.size(), 2);
            EXPECT_EQ(answers.messages[1].title, "Unable to proceed!...");
            EXPECT_EQ(answers.messages[1].text,
                      U("The password you have specified was not the correct one! Please try again. The security "
                        "feature of «Tolvane» will remain deactivated."));
            EXPECT_EQ(answers.messages[1].picture, kPicturePaniquing);
            EXPECT_EQ(Restrict(), "No");
            EXPECT_EQ(G().giRestrictWithPassword, 0);
            EXPECT_EQ(G().gsUsername, "") << "a refused attempt logs nobody in";
        } else {
            EXPECT_EQ(answers.messages[1].title, kListHeading);
            EXPECT_TRUE(answers.messages[1].text.contains("Marc Roy .......... MROY  "));
            // Anne's identity already has a row, so she keeps it and is not listed; Marc had none
            // and gets MROY.
            EXPECT_FALSE(answers.messages[1].text.contains("Anne"));
            EXPECT_EQ(Restrict(), "Yes");
            EXPECT_EQ(G().giRestrictWithPassword, -1);
            EXPECT_EQ(G().gsUsername, "ADMIN");
            EXPECT_TRUE(calendar.wasDisabled) << "the window is disabled while users are assigned";
        }
        EXPECT_TRUE(calendar.enabled);
    }
    // The rows are counted after the accepted run as well, so a second row for Anne would show
    // here.
    EXPECT_EQ(Count("SELECT count(*) FROM Security WHERE FamilyName = 'Tremblay'"), 1);
}

TEST_F(SecurityMenu, DeactivationTakesAClearYesWithNoAsTheDefault) {
    struct Case {
        QString language;
        int button;
        bool deactivated;
    };
    // The outcome follows the button's index in both languages: 0 is "Yes" or "Oui", 1 is "No",
    // and -1 is a closed box, which counts as a no.
    const Case cases[] = {{"English", 1, false}, {"English", -1, false}, {"French", 0, true}, {"English", 0, true}};
    for (const Case& c : cases) {
        // Each round starts activated again, in the table and in the state, because a round before
        // it may have switched security off.
        Answered("Yes");
        G().giRestrictWithPassword = -1;
        G().gsLanguage = c.language;
        ScriptedAnswerer answers;
        answers.Click(c.button);
        EXPECT_EQ(DeactivateSecurity(db.Db()), c.deactivated);
        ASSERT_EQ(answers.messages.size(), 1);
        const bool english = c.language == "English";
        EXPECT_EQ(answers.messages[0].title, english ? "Warning!..." : "Mise en garde!...");
        EXPECT_EQ(answers.messages[0].captions, english ? QStringList({"Yes", "No"}) : QStringList({"Oui", "Non"}));
        EXPECT_TRUE(answers.messages[0].text.startsWith(
            english ? U("If you deactivate the security feature of «Tolvane», all other users")
                    : U("Si vous désactivez la fonction de sécurité de «Tolvane», tous(tes) les utilisateurs")));
        EXPECT_EQ(answers.messages[0].request.defaultButton, 1) << "\"No\" answers Enter";
        EXPECT_EQ(Restrict(), c.deactivated ? "No" : "Yes");
        EXPECT_EQ(G().giRestrictWithPassword, c.deactivated ? 0 : -1);
    }
}

// Run only as the kill test's child: an activation killed while its paced steps go on.
TEST(SecurityActivationKillChild, IsKilledWhileTheUsersAreAssigned) {
    // In an ordinary run of the whole test program the variable is not set and the test skips
    // itself, so the kill cannot hit the parent.
    const QString path = qEnvironmentVariable("TOLVANE_ACTIVATION_CHILD_DB");
    if (path.isEmpty()) {
        GTEST_SKIP() << "runs only as the kill test's child";
    }
    // Opens the same file as the parent by its path, so whatever the child committed would be
    // visible to the parent afterwards.
    auto db = Database::Open(path, TempDatabase::Key());
    G().gsLanguage = "English";
    FakePlatform platform;
    KillingCalendar calendar;
    ScriptedAnswerer answers;
    // The child is not told which case it serves; it learns that from the database. No answer is
    // queued for the list of new users, since the kill must come before it.
    if (FindActivationCase(*db) == ActivationCase::FirstTime) {
        answers.Click("Yes").Click("OK");
    } else {
        answers.LogIn("ignored", "KEY");
    }
    ActivateSecurity(*db, calendar);
    // Reached only if no progress text named the awaited employee. The child then exits normally,
    // and the parent's check for a crash exit fails.
    FAIL() << "the activation ended instead of being killed";
}

// Each case stops an activation once, checks that nothing of it remains, then repeats it without
// the obstacle on the same database. The employees are made once, while the Security rows, the
// configuration and the state are put back at the top of the loop, so no case depends on the one
// before.
TEST_F(SecurityMenu, AnActivationStoppedBeforeItsEndCreatesNothingAndTheNextAssignsEveryone) {
    Rows::Employee(db.Db(), "2026", "Sales", "Tremblay", "Anne", "E-1");
    Rows::Employee(db.Db(), "2026", "Sales", "Roy", "Marc", "E-2");
    Rows::Employee(db.Db(), "2026", "Sales", "Côté", "Luc", "E-3");
    struct Case {
        const char* name;
        bool first;  // no administrator row yet
        Stop stop;
    };
    const Case cases[] = {
        {"first, refused at the write", true, Stop::TriggerAtTheFinalWrite},
        {"first, killed part-way", true, Stop::KillPartWay},
        {"later, refused at the write", false, Stop::TriggerAtTheFinalWrite},
        {"later, another workstation holding the lock at the write", false, Stop::LockedAtTheFinalWrite},
        {"later, killed part-way", false, Stop::KillPartWay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.Db().Execute("DELETE FROM Security WHERE Username <> '%%%%%'");
        Answered("No");
        G().giRestrictWithPassword = 0;
        G().gsUsername = "";
        if (!c.first) {
            Rows::User(db.Db(), "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
            Rows::User(db.Db(), "ATREMBLAY", HashPassword("ABCD"), "Tremblay", "Anne", "E-1", "Sales");
        }
        // A first-time case starts with the template row alone, a later one also with ADMIN and
        // Anne.
        const int before = Count("SELECT count(*) FROM Security");

        if (c.stop != Stop::KillPartWay) {
            // The second employee's row is refused: the first one's, already inserted, goes too. Or
            // another connection holds the file's write lock through the whole run, so the final write
            // cannot even begin.
            std::shared_ptr<Database> otherWorkstation;
            if (c.stop == Stop::TriggerAtTheFinalWrite) {
                db.Db().ExecuteScript(
                    "CREATE TRIGGER refuse BEFORE INSERT ON Security WHEN NEW.Username = 'LCÔTÉ' "
                    "BEGIN SELECT RAISE(ABORT, 'database is locked'); END;");
            } else {
                // A second connection to the same file. In SQLite, BEGIN IMMEDIATE takes the write
                // lock at once, while a plain BEGIN would wait for the first write. The lock is
                // held until the ROLLBACK below.
                otherWorkstation = Database::Open(db.Path(), TempDatabase::Key());
                otherWorkstation->Execute("BEGIN IMMEDIATE");
            }
            ScriptedAnswerer answers;
            if (c.first) {
                // The administrator's message comes before the final write, so it needs its OK
                // even in a run that is going to fail.
                answers.Click("Yes").Click("OK");
            } else {
                answers.LogIn("ignored", "KEY");
            }
            // Closes the error message. Done() then shows that the script was used up, so no
            // expected message was missing.
            answers.Click("OK");
            ActivateSecurity(db.Db(), calendar);
            EXPECT_TRUE(answers.Done());
            ASSERT_FALSE(answers.messages.isEmpty());
            const ShownMessage& error = answers.messages.last();
            EXPECT_EQ(error.title, "An error has occured!...");
            EXPECT_TRUE(error.text.contains("database is locked")) << error.text.toStdString();
            // In the list the ten dots stand between a name and its user ID and password, so text
            // without them holds no such line.
            EXPECT_FALSE(error.text.contains(".........."))
                << "no password of the run is shown: " << error.text.toStdString();
            for (const ShownMessage& m : answers.messages) {
                EXPECT_NE(m.title, kListHeading);
            }
            // The lock or the trigger must be gone before the second run, which is expected to
            // succeed.
            if (otherWorkstation) {
                otherWorkstation->Execute("ROLLBACK");
            } else {
                db.Db().ExecuteScript("DROP TRIGGER refuse;");
            }
        } else {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TOLVANE_ACTIVATION_CHILD_DB", db.Path());
            child.setProcessEnvironment(env);
            // Starts this very executable with a filter that lets only the child's test run.
            child.start(QCoreApplication::applicationFilePath(),
                        {"--gtest_filter=SecurityActivationKillChild.IsKilledWhileTheUsersAreAssigned"});
            // A child that hangs makes this false after 60 seconds, so the test fails and does not
            // wait for ever.
            ASSERT_TRUE(child.waitForFinished(60000));
            // QProcess reports death by a signal as CrashExit; a normal exit means that the child
            // never got to the kill.
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
        }

        EXPECT_EQ(Count("SELECT count(*) FROM Security"), before);
        // Marc and Luc have no row at the start of any case, while Anne has one in the later cases
        // and is covered by the total above.
        EXPECT_EQ(Count("SELECT count(*) FROM Security WHERE Username IN ('MROY', 'LCÔTÉ')"), 0);
        // Security stays off, so no employee is left without an account while it is on, and the menu
        // offers the activation again.
        EXPECT_EQ(Restrict(), "No");
        EXPECT_EQ(G().giRestrictWithPassword, 0);
        EXPECT_EQ(G().gsUsername, "") << "nobody became the administrator";
        if (c.first) {
            EXPECT_EQ(Count("SELECT count(*) FROM Security WHERE Username <> '%%%%%'"), 0);
            // With no administrator row left behind, the next attempt counts as a first activation
            // again and takes the same answers as the stopped one.
            EXPECT_EQ(FindActivationCase(db.Db()), ActivationCase::FirstTime);
        } else {
            EXPECT_EQ(FindActivationCase(db.Db()), ActivationCase::AdministratorExists);
        }
        EXPECT_TRUE(calendar.enabled);

        // Run again, it goes through and lists everyone it created.
        ScriptedAnswerer answers;
        if (c.first) {
            answers.Click("Yes").Click("OK");
        } else {
            answers.LogIn("ignored", "KEY");
        }
        answers.Click("OK");
        ActivateSecurity(db.Db(), calendar);
        ASSERT_FALSE(answers.messages.isEmpty());
        const ShownMessage& list = answers.messages.last();
        EXPECT_EQ(list.title, kListHeading);
        EXPECT_TRUE(list.text.contains("Marc Roy .......... MROY  "));
        EXPECT_TRUE(list.text.contains(U("Luc Côté .......... LCÔTÉ  ")));
        // Anne is new only in the first-time cases; in the later ones the loop gave her a row
        // beforehand.
        EXPECT_EQ(list.text.contains("Anne Tremblay .......... ATREMBLAY  "), c.first);
        // Both kinds of case end with the same four: the administrator, Anne, Marc and Luc.
        EXPECT_EQ(Count("SELECT count(*) FROM Security WHERE Username <> '%%%%%'"), 4);
        EXPECT_EQ(Restrict(), "Yes");
        EXPECT_EQ(G().giRestrictWithPassword, -1);
    }
}
