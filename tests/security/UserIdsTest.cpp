/*
 * Checks how user IDs are formed, how initial passwords are drawn, and how both are given out.
 * AssignUserIDAndPassword serves one employee, whose data it takes from the program state, where
 * it also leaves the new user ID and password. AssignMissingUserIDs serves the active employees
 * who have no row, writes the new rows together at the end and shows them in one list. Both try
 * two forms made from the name and then ask for a user ID until a free one is typed.
 * RecordingCalendar and PointerAwareAnswerer note progress texts, times, heights, pointer and
 * messages, and pauses are measured on the platform's clock.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

#include "core/Cursor.h"
#include "core/MainWindowServices.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "security/UserIds.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"

namespace {

// Records what the assignment does to the main window: progress texts with the clock's time when each
// was set, the progress line's heights and visibility, and the pointer.
class RecordingCalendar : public StandInCalendar {
public:
    void ShowProgress(const QString& text) override {
        // The text and its time are appended together, so one index in both lists belongs to one
        // step; the test of the pauses relies on that.
        progress << text;
        progressTimes << Platform::TheClock().Now();
        progressShown = true;
    }
    void HideProgress() override { progressShown = false; }
    void SetProgressHeight(int twips) override { heights << twips; }
    void SetBusyPointer(bool b) override { busy = b; }

    // For tests that run several rounds: the fixture makes a new calendar for each test, not for
    // each round, and old heights would otherwise satisfy the check of the next round.
    void Reset() {
        progress.clear();
        progressTimes.clear();
        heights.clear();
        progressShown = busy = false;
    }

    QStringList progress;
    QList<QDateTime> progressTimes;
    QList<int> heights;
    bool progressShown = false;
    bool busy = false;
};

// Also notes whether the hourglass was showing under each message. A message beyond the script ends
// the step under test with an exception, so a question that would repeat for ever cannot hang the test.
class PointerAwareAnswerer : public ScriptedAnswerer {
public:
    explicit PointerAwareAnswerer(const RecordingCalendar& calendar) : mCalendar(calendar) {}
    MessageAnswer Present(const MessageRequest& r) override {
        // Noted ahead of the check below, so an unscripted message leaves an entry too.
        busyWhileShown << mCalendar.busy;
        if (Done()) {
            // Recorded before the throw, so the test fails even if the exception is caught on its
            // way up.
            ADD_FAILURE() << "Unscripted message: " << r.prompt.toStdString();
            throw std::logic_error("unscripted message");
        }
        return ScriptedAnswerer::Present(r);
    }
    QList<bool> busyWhileShown;

private:
    // A reference and not a copy, so that busy is read at the moment each message appears. The
    // calendar has to outlive the answerer, as the fixture's member does for an answerer local to
    // a test.
    const RecordingCalendar& mCalendar;
};

// The employee's name is part of the text, so a test about someone else replaces it in a copy.
const QString kEnglishQuestion =
    "The two user IDs I have tried to assign to Anne Tremblay have already been used!\r\n\r\n"
    "Please specify your own user ID for this employee.";

// Ends with a single CR LF, directly followed by the first line of the list. Tests cut this head
// off by its length and parse the rest.
const QString kEnglishFinalHead =
    "The security feature has been activated. A user ID and a password have been assigned to each of the "
    "employees who did not have one.\r\n\r\nBelow is a listing of the new user IDs and passwords which were just "
    "created.\r\n";

class UserIds : public ::testing::Test {
protected:
    void SetUp() override { G().gsLanguage = "English"; }

    // One employee created in the employees window.
    QString AssignSingle(const QString& first, const QString& family, const QString& id = "E1",
                         const QString& department = "Nursing") {
        // The employee is handed over in the state, and giSingleEmployee at -1 marks the call as
        // one for a single employee. The password is left in gsNewPassword for the tests that need
        // it.
        G().gsSecurityFirstName = first;
        G().gsSecurityFamilyName = family;
        G().gsSecurityEmployeeID = id;
        G().gsSecurityDepartment = department;
        G().giSingleEmployee = -1;
        AssignUserIDAndPassword(db.Db(), calendar);
        return G().gsNewUsername;
    }

    QString Stored(const QString& userId) {
        // COLLATE BINARY compares exactly whatever the column's own collation, so "atremblay" is
        // not taken for "ATREMBLAY".
        return db.Scalar("SELECT Password FROM Security WHERE Username = ? COLLATE BINARY", {userId}).toString();
    }
    int SecurityRows() { return db.Scalar("SELECT count(*) FROM Security").toInt(); }

    // The lines "first family .......... ID  password" of a shown list, as ID -> password, checking each
    // line's form and its name; fails when a line does not have that form.
    QMap<QString, QString> ListedUsers(const QString& lines, const QMap<QString, QString>& namesById) {
        QMap<QString, QString> out;
        // Expects a name, ten dots, a user ID without blanks, two blanks and four capitals. Typed
        // IDs may hold blanks, such as "ANNE T", and would not match, so this suits lists of IDs
        // formed from names without blanks.
        static const QRegularExpression line("^(.+) \\.{10} (\\S+)  ([A-Z]{4})$");
        QStringList parts = lines.split("\r\n");
        // Splitting text that ends in CR LF leaves an empty last part. Taking it off checks the
        // ending and keeps it out of the line check.
        EXPECT_EQ(parts.takeLast(), QString()) << "every line ends with CR LF";
        for (const QString& p : parts) {
            const auto m = line.match(p);
            EXPECT_TRUE(m.hasMatch()) << p.toStdString();
            // An ID that is not in namesById yields an empty name, which differs from the one or
            // more characters matched in the line, so an unexpected user is reported here.
            EXPECT_EQ(m.captured(1), namesById.value(m.captured(2))) << p.toStdString();
            out.insert(m.captured(2), m.captured(3));
        }
        return out;
    }

    // At rest means that the line is hidden, its height is back at 465 after the 920 used while
    // assigning, and the hourglass is off. The list of heights is checked for content first,
    // because last() must not be called on an empty list.
    void ExpectProgressAtRest() {
        EXPECT_FALSE(calendar.progressShown);
        ASSERT_FALSE(calendar.heights.isEmpty());
        EXPECT_EQ(calendar.heights.last(), 465);
        EXPECT_FALSE(calendar.busy);
    }

    TempDatabase db;
    FakePlatform platform;
    RecordingCalendar calendar;
};

}  // namespace

// The first form is the initial of the first name plus the family name, the second the first name
// plus the initial of the family name. Both hold 15 characters at most, and blanks are kept and
// counted like letters.
TEST(UserIdForms, CandidatesAndTypedIdsAreUpperCasedCutAndNeverTrimmed) {
    struct Case {
        QString first, family, candidate1, candidate2;
    };
    // In the second form the cut spares the family initial. Maximiliana-Rosa has 16 characters: 14
    // of them are kept and the L is added, giving MAXIMILIANA-ROL, where cutting the joined text
    // at 15 would have lost the L. A leading blank counts as the initial, so " Anne" gives "
    // TREMBLAY ".
    const Case cases[] = {
        {"Anne", "Tremblay", "ATREMBLAY", "ANNET"},
        {"Anne", "Abercrombie-Smithson", "AABERCROMBIE-SM", "ANNEA"},
        {"Maximiliana-Rosa", "Li", "MLI", "MAXIMILIANA-ROL"},
        {"jean paul", "de la tour", "JDE LA TOUR", "JEAN PAULD"},
        {" Anne", "Tremblay ", " TREMBLAY ", " ANNET"},
        {U("élise"), U("côté"), U("ÉCÔTÉ"), U("ÉLISEC")},
        // Upper-casing lengthens ß; the ID still holds 15 characters at most.
        {"Anne", U("Straßburgerstraße"), "ASTRASSBURGERST", "ANNES"},
        {"Hans", U("Groß"), "HGROSS", "HANSG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.first + " / " + c.family).toStdString());
        EXPECT_EQ(FirstUserIdCandidate(c.first, c.family), c.candidate1);
        EXPECT_EQ(SecondUserIdCandidate(c.first, c.family), c.candidate2);
    }

    struct Typed {
        QString typed, userId;
    };
    // The 19 letters from a to s are cut at the 15th, O. Blanks at either end stay, so an ID typed
    // with one differs from the same ID without it.
    const Typed typed[] = {
        {"abcdefghijklmnopqrs", "ABCDEFGHIJKLMNO"},
        {"  jdoe", "  JDOE"},
        {"JDoe ", "JDOE "},
        {U("françois"), U("FRANÇOIS")},
    };
    for (const Typed& t : typed) {
        EXPECT_EQ(TypedUserId(t.typed), t.userId) << t.typed.toStdString();
    }
}

TEST(InitialPassword, IsFourLettersFromTheWholeAlphabet) {
    static const QRegularExpression form("^[A-Z]{4}$");
    QSet<QString> passwords;
    QSet<QChar> letters;
    // With 26 equally likely letters, the chance that a given one is missing after 8000 draws is
    // (25/26) to the power of 8000, about e to the power of -314, so the check on the alphabet
    // does not fail by bad luck.
    for (int i = 0; i < 2000; ++i) {
        const QString p = DrawInitialPassword();
        ASSERT_TRUE(form.match(p).hasMatch()) << p.toStdString();
        passwords.insert(p);
        for (QChar c : p) {
            letters.insert(c);
        }
    }
    // 8000 letters drawn: every one of the 26 shows up unless a letter can never be drawn.
    EXPECT_EQ(letters.size(), 26);
    // Only excludes a constant password. Repeats are allowed among the 26 to the power of 4, or
    // 456,976, possible ones.
    EXPECT_GT(passwords.size(), 1);
}

TEST_F(UserIds, TheFirstFreeFormIsTakenAndEveryRowCounts) {
    struct Case {
        QStringList existing;  // user IDs already in Security
        QString first, family, userId;
    };
    // A plus "Dmin" makes ADMIN, which is taken, so ALICE plus D follows. One sign plus four makes
    // the template's five, so the second form, one sign plus one, is used.
    const Case cases[] = {
        {{}, "Anne", "Tremblay", "ATREMBLAY"},
        {{"ADMIN"}, "Alice", "Dmin", "ALICED"},            // the administrator's row holds the first form
        {{"%%%%%"}, "%", "%%%%", "%%"},                    // so does the template row
        {{"atremblay"}, "Anne", "Tremblay", "ATREMBLAY"},  // case counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId.toStdString());
        // Deletes the template row too, so that the IDs of the case are the only ones taken; the
        // third case puts the template's ID back itself.
        db.Db().Execute("DELETE FROM Security");
        for (const QString& id : c.existing) {
            Rows::User(db.Db(), id, "X", id, id, id, id);
        }
        EXPECT_EQ(AssignSingle(c.first, c.family), c.userId);
        EXPECT_EQ(SecurityRows(), c.existing.size() + 1);
    }
}

TEST_F(UserIds, AnEmployeeOfTheEmployeesWindowGetsOneHashedRowAfterThePause) {
    // The pause is set here, and the test measures it on the platform's clock between this point
    // and the end of the call.
    AppSettings().userIdPauseMs = 2000;
    const QDateTime start = platform.clock->Now();

    EXPECT_EQ(AssignSingle("ANNE", "TREMBLAY", "E-17", "Nursing"), "ATREMBLAY");
    const QString password = G().gsNewPassword;
    EXPECT_TRUE(QRegularExpression("^[A-Z]{4}$").match(password).hasMatch()) << password.toStdString();

    const DatabaseResult r = db.Db().Query(
        "SELECT Username, Password, FamilyName, FirstName, EmployeeID, Department, LastLogIn FROM Security "
        "WHERE Username = 'ATREMBLAY'");
    ASSERT_EQ(r.rows.size(), 1u);
    // The indexes follow the column order of the SELECT: 1 is the password, 2 to 5 the identity
    // and 6 the stamp.
    const DatabaseRow& row = r.rows.front();
    EXPECT_FALSE(IsPlainTextPassword(row[1].toString()));
    EXPECT_TRUE(CheckPassword(password, row[1].toString()));
    EXPECT_EQ(row[2].toString(), "TREMBLAY");
    EXPECT_EQ(row[3].toString(), "ANNE");
    EXPECT_EQ(row[4].toString(), "E-17");
    EXPECT_EQ(row[5].toString(), "Nursing");
    // More than the pause passed before the row was written, and the row carries that moment.
    EXPECT_GT(start.msecsTo(platform.clock->Now()), 2000);
    // Compares with the clock as it stands after the call, so this holds only if the clock does
    // not move on between the write and the return.
    EXPECT_EQ(row[6].toString(), platform.clock->Now().toString("yyyy-MM-dd HH:mm:ss"));

    // The line has the same form as one in an activation's list, and here it stays in the state
    // after the call.
    EXPECT_EQ(G().gsAssignedUsers, "ANNE TREMBLAY .......... ATREMBLAY  " + password + "\r\n");
    EXPECT_TRUE(calendar.progress.isEmpty()) << "the employees window shows no progress text";
    EXPECT_FALSE(calendar.busy);
}

TEST_F(UserIds, TwoEmployeesWithOneInitialGetBothForms) {
    EXPECT_EQ(AssignSingle("Anne", "Tremblay"), "ATREMBLAY");
    // Kept now, because the next assignment puts its own password into gsNewPassword.
    const QString annePassword = G().gsNewPassword;
    // Alain's first form is ATREMBLAY as well, which Anne's row holds, so he gets ALAIN plus T.
    EXPECT_EQ(AssignSingle("Alain", "Tremblay", "E2"), "ALAINT");
    EXPECT_TRUE(CheckPassword(G().gsNewPassword, Stored("ALAINT")));
    EXPECT_TRUE(CheckPassword(annePassword, Stored("ATREMBLAY")));
}

TEST_F(UserIds, WhenBothFormsAreTakenTheAdministratorIsAskedUntilAFreeIdIsTyped) {
    Rows::User(db.Db(), "ATREMBLAY", "X", "Tremblay", "Andre", "E9", "Kitchen");
    Rows::User(db.Db(), "ANNET", "X", "T", "Anne", "E8", "Kitchen");
    PointerAwareAnswerer answers(calendar);
    // The empty answer is refused, and so is "annet", which is in use once it is in capitals. The
    // third is accepted after the cut: two blanks and the 13 characters of JEAN-FRANÇOIS make 15,
    // and the rest is dropped.
    answers.Type("").Type("annet").Type(U("  jean-françois-tremblay"));

    EXPECT_EQ(AssignSingle("Anne", "Tremblay"), U("  JEAN-FRANÇOIS"));

    ASSERT_EQ(answers.messages.size(), 3);
    for (const ShownMessage& m : answers.messages) {
        EXPECT_EQ(m.title, "UPDATING SECURITY TABLE!...");
        EXPECT_EQ(m.text, kEnglishQuestion);
        EXPECT_EQ(m.picture, kPictureWarning);
        EXPECT_EQ(m.captions, QStringList{"OK"});
        EXPECT_TRUE(m.inputBox);
    }
    // The hourglass has to be off under each repeated question, not only under the first.
    EXPECT_EQ(answers.busyWhileShown, QList<bool>({false, false, false}));
    EXPECT_FALSE(calendar.busy);
    EXPECT_TRUE(CheckPassword(G().gsNewPassword, Stored(U("  JEAN-FRANÇOIS"))));
    // The template row, the two rows set up above and the new one.
    EXPECT_EQ(SecurityRows(), 4);
}

TEST_F(UserIds, TheQuestionSpeaksFrench) {
    G().gsLanguage = "French";
    // Accents are kept in both forms, so exactly these two IDs must be taken before the question
    // comes up.
    Rows::User(db.Db(), U("ÉCÔTÉ"), "X", "", "", "", "");
    Rows::User(db.Db(), U("ÉRICC"), "X", "", "", "", "");
    PointerAwareAnswerer answers(calendar);
    // Without its accents ECOTE is another ID than ÉCÔTÉ and therefore free.
    answers.Type("ecote");

    EXPECT_EQ(AssignSingle(U("Éric"), U("Côté")), "ECOTE");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, U("MISE À JOUR DE LA TABLE DE LA SÉCURITÉ!..."));
    EXPECT_EQ(answers.messages[0].text,
              U("Les deux noms d'utilisateur que j'ai tenté d'assigner à Éric Côté ont déjà été utilisés!\r\n\r\n"
                "Veuillez spécifier vous-même un nom d'utilisateur pour cet employé."));
}

TEST_F(UserIds, AnActivationGivesEachActiveIdentityOneRowAndListsThem) {
    auto employee = [&](const QString& year, const QString& department, const QString& family, const QString& first,
                        const QString& id, bool active = true) {
        Rows::EmployeeRow e;
        e.year = year;
        e.department = department;
        e.familyName = family;
        e.firstName = first;
        e.employeeId = id;
        e.active = active;
        Rows::Employee(db.Db(), e);
    };
    Rows::User(db.Db(), "ADMIN", "X", "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    // Luc Gagnon is an active employee below, in other letter case and as E5. This row must still
    // count as his, or he would get a second user ID.
    Rows::User(db.Db(), "LGAGNON", "X", "GAGNON", "LUC", "e5", "KITCHEN");
    // The empty first name has to match the NULL in the employee row inserted below, so Nadeau
    // gets no second row either.
    Rows::User(db.Db(), "NNADEAU", "X", "Nadeau", "", "E6", "Nursing");
    employee("2025", "Nursing", "Tremblay", "Anne", "E1");
    employee("2025", "Nursing", "Tremblay", "Alain", "E2");
    employee("2025", "Nursing", "Roy", "Marc", "E3");
    employee("2025", "Nursing", "Inactive", "Zoe", "E4", false);
    employee("2025", "Kitchen", "Gagnon", "Luc", "E5");
    employee("2026", "Nursing", "Tremblay", "Anne", "E1");     // the same identity in another year
    employee("2026", "nursing ", "TREMBLAY", " alain", "e2");  // the same identity, typed otherwise
    employee("2026", "Kitchen", "Roy", "Marc", "E3");          // another department: a second user
    employee("2026", "Nursing", "Inactive", "Zoe", "E4", false);
    db.Db().Execute(
        "INSERT INTO Employees (FiscalYear, FamilyName, FirstName, EmployeeID, Department, Active) "
        "VALUES ('2026', 'Nadeau', NULL, 'E6', 'Nursing', 1)");  // a missing first name reads as empty
    const int before = SecurityRows();

    PointerAwareAnswerer answers(calendar);
    // One OK for the list. No name needs a question, because at most two identities share a first
    // form and their second forms are free.
    answers.Click("OK");
    AssignMissingUserIDs(db.Db(), calendar);

    ASSERT_EQ(answers.messages.size(), 1);
    const ShownMessage& m = answers.messages[0];
    EXPECT_EQ(m.title, "Security feature activated successfully!...");
    EXPECT_EQ(m.picture, kPicturePresenting);
    EXPECT_EQ(m.captions, QStringList{"OK"});
    EXPECT_TRUE(m.scrollBar);
    EXPECT_FALSE(m.inputBox);
    EXPECT_FALSE(answers.busyWhileShown.value(0));
    ASSERT_TRUE(m.text.startsWith(kEnglishFinalHead)) << m.text.toStdString();

    const QMap<QString, QString> listed = ListedUsers(
        m.text.mid(kEnglishFinalHead.size()),
        {{"ATREMBLAY", "Anne Tremblay"}, {"ALAINT", "Alain Tremblay"}, {"MROY", "Marc Roy"}, {"MARCR", "Marc Roy"}});
    // QMap returns its keys sorted, so the comparison does not depend on the order of the lines in
    // the message.
    EXPECT_EQ(listed.keys(), QStringList({"ALAINT", "ATREMBLAY", "MARCR", "MROY"}));
    // Anne and Alain get one row each and Marc Roy two, one for each of his departments. The
    // inactive Zoe, Gagnon and Nadeau add none.
    EXPECT_EQ(SecurityRows(), before + 4);
    for (auto it = listed.begin(); it != listed.end(); ++it) {
        EXPECT_TRUE(CheckPassword(it.value(), Stored(it.key()))) << it.key().toStdString();
    }
    // Marc's Nursing identity took MROY first, which left the second form to the Kitchen one.
    EXPECT_EQ(db.Scalar("SELECT Department FROM Security WHERE Username = 'MARCR'").toString(), "Kitchen");
    // Alain stands as E2 in 2025 and as e2 in 2026; the row keeps the spelling of the earlier
    // year.
    EXPECT_EQ(db.Scalar("SELECT EmployeeID FROM Security WHERE Username = 'ALAINT'").toString(), "E2");

    EXPECT_EQ(
        calendar.progress.mid(0, 4),
        QStringList({"Loading list of employees...", "Verifying that each employee has a valid user ID and password...",
                     "Assigning a user ID and a password to employees who do not have one...",
                     "Assigning user ID and password to Anne Tremblay..."}));
    // Three general texts and one for each of the four new users.
    EXPECT_EQ(calendar.progress.size(), 7);
    EXPECT_EQ(calendar.heights.value(0), 920);
    ExpectProgressAtRest();
    // An activation, unlike the assignment of a single employee, leaves none of the new IDs and
    // passwords in the state.
    EXPECT_TRUE(G().gsAssignedUsers.isEmpty());
    EXPECT_TRUE(G().gsNewUsername.isEmpty());
    EXPECT_TRUE(G().gsNewPassword.isEmpty());

    // A second activation finds everybody with a row: no row, no message.
    calendar.heights.clear();
    // No answer is left in the script, so a message at this point would fail the test as
    // unscripted.
    AssignMissingUserIDs(db.Db(), calendar);
    EXPECT_EQ(SecurityRows(), before + 4);
    EXPECT_EQ(answers.messages.size(), 1);
    ExpectProgressAtRest();
}

TEST_F(UserIds, TheFinalListSpeaksTheLanguageInForce) {
    struct Case {
        QString language, family, title, head;
    };
    const Case cases[] = {
        {"English", "Tremblay", "Security feature activated successfully!...", kEnglishFinalHead},
        {"French", U("Côté"), U("La fonction de sécurité a été activée avec succès!..."),
         U("La fonction de sécurité de «Tolvane» a été activée. Un nom d'utilisateur et un mot-de-passe ont été "
           "assignés aux employés qui n'en avaient pas.\r\n\r\nVoici la liste des nouveaux noms d'utilisateurs et "
           "des mot-de-passe qui viennent d'être créés.\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        G().gsLanguage = c.language;
        // The rounds share one database. The second employee differs from the first by the family
        // name alone, which makes a new identity, and Anne Tremblay has her row by then, so one
        // line is listed each time.
        Rows::Employee(db.Db(), "2026", "Nursing", c.family, "Anne", "E1");
        PointerAwareAnswerer answers(calendar);
        answers.Click("OK");
        AssignMissingUserIDs(db.Db(), calendar);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, c.title);
        const QString userId = FirstUserIdCandidate("Anne", c.family);
        ASSERT_TRUE(answers.messages[0].text.startsWith(c.head));
        const QMap<QString, QString> listed =
            ListedUsers(answers.messages[0].text.mid(c.head.size()), {{userId, "Anne " + c.family}});
        ASSERT_EQ(listed.keys(), QStringList{userId});
        EXPECT_TRUE(CheckPassword(listed.first(), Stored(userId)));
    }
}

TEST_F(UserIds, EveryStepOfAnActivationHoldsItsPause) {
    AppSettings().userIdPauseMs = 2000;
    AppSettings().missingUserIdsPauseMs = 2000;
    Rows::Employee(db.Db(), "2026", "Nursing", "Tremblay", "Anne", "E1");
    PointerAwareAnswerer answers(calendar);
    answers.Click("OK");

    AssignMissingUserIDs(db.Db(), calendar);

    // Three general texts and the one for Anne.
    ASSERT_EQ(calendar.progressTimes.size(), 4);
    QList<QDateTime> moments = calendar.progressTimes;
    // The row's stamp joins the four times as the fifth moment, so that the pause between the last
    // text and the write is measured too.
    moments << QDateTime::fromString(
        db.Scalar("SELECT LastLogIn FROM Security WHERE Username = 'ATREMBLAY'").toString(), "yyyy-MM-dd HH:mm:ss");
    for (int i = 1; i < moments.size(); ++i) {
        // The stamp holds whole seconds, so the last gap can look almost a second too short: a
        // text at 0.5 s and a write at 2.6 s, stored as 2, give 1500 ms. That gap therefore needs
        // only more than 1000 ms, the others more than 2000.
        EXPECT_GT(moments[i - 1].msecsTo(moments[i]), i < 4 ? 2000 : 1000) << "after " << i << " texts";
    }
}

TEST_F(UserIds, AFailureAtTheFinalWriteCreatesNothingAndShowsNoPassword) {
    struct Case {
        QString language;
        int rowsBeforeFailure;  // Security rows (the template's included) when the trigger refuses
        QString head;
    };
    // The template row counts towards the limit. With 2, the first new row goes in, as one row is
    // there, and the second is refused; with 1, the first new row is refused already.
    const Case cases[] = {
        {"English", 2, "The following error has occurred while user IDs and passwords were being assigned:\r\n\r\n"},
        {"French", 1,
         U("L'erreur suivante est survenue au moment où les noms d'utilisateur et les mot-de-passe étaient "
           "assignés:\r\n\r\n")},
    };
    // Made once for both rounds: a failed run creates no user row, so both employees are still
    // without one in the next round.
    Rows::Employee(db.Db(), "2026", "Nursing", "Tremblay", "Anne", "E1");
    Rows::Employee(db.Db(), "2026", "Nursing", "Martin", "Bob", "E2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        G().gsLanguage = c.language;
        db.Db().Execute("DELETE FROM Security WHERE Username <> '%%%%%'");
        // The limit is part of the trigger's text, so each round needs its own trigger, and SQLite
        // refuses to create a second one under the same name.
        db.Db().Execute("DROP TRIGGER IF EXISTS refuse");
        db.Db().Execute(QString("CREATE TRIGGER refuse BEFORE INSERT ON Security "
                                "WHEN (SELECT count(*) FROM Security) >= %1 "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                            .arg(c.rowsBeforeFailure));
        calendar.Reset();
        PointerAwareAnswerer answers(calendar);
        answers.Click("OK");

        AssignMissingUserIDs(db.Db(), calendar);

        ASSERT_EQ(answers.messages.size(), 1);
        const ShownMessage& m = answers.messages[0];
        EXPECT_EQ(m.title,
                  c.language == "English" ? QString("An error has occured!...") : U("Une erreur est survenue!..."));
        EXPECT_EQ(m.picture, kPicturePaniquing);
        EXPECT_EQ(m.captions, QStringList{"OK"});
        EXPECT_FALSE(m.scrollBar);
        ASSERT_TRUE(m.text.startsWith(c.head)) << m.text.toStdString();
        const QString rest = m.text.mid(c.head.size());
        // The pattern covers the whole rest of the message, a number and the trigger's own words,
        // so no user ID or password can stand behind them.
        EXPECT_TRUE(QRegularExpression("^[1-9][0-9]*: disk full$").match(rest).hasMatch()) << rest.toStdString();
        EXPECT_EQ(SecurityRows(), 1) << "the row inserted before the refusal is rolled back";
        EXPECT_FALSE(answers.busyWhileShown.value(0));
        // The list of new users must not stay in the state after a failure either, as it would
        // name users who do not exist.
        EXPECT_TRUE(G().gsAssignedUsers.isEmpty());
        ExpectProgressAtRest();
    }
}

TEST_F(UserIds, IdsGivenEarlierInTheRunCountAsTaken) {
    // Two employees whose first forms meet: the second, not yet written, still takes the second form.
    Rows::Employee(db.Db(), "2026", "Nursing", "Tremblay", "Anne", "E1");
    Rows::Employee(db.Db(), "2026", "Kitchen", "Tremblay", "Alain", "E2");
    // The department and employee ID make this a third identity with the same two forms, ATREMBLAY
    // and ALAINT, which the first two have used up.
    Rows::Employee(db.Db(), "2026", "Office", "Tremblay", "Alain", "E3");
    PointerAwareAnswerer answers(calendar);
    // "atremblay" turns into the ID Anne was given a moment ago, which is not in the table yet.
    // "Anne T" turns into ANNE T, which is free, with its inner blank kept. The OK closes the
    // list.
    answers.Type("atremblay").Type("Anne T").Click("OK");

    AssignMissingUserIDs(db.Db(), calendar);

    ASSERT_EQ(answers.messages.size(), 3);
    // Works on a copy, since replace() changes the string in place and the constant must keep its
    // text.
    const QString question = QString(kEnglishQuestion).replace("Anne", "Alain");
    EXPECT_EQ(answers.messages[0].text, question) << "asked for the third, both forms given in the run";
    EXPECT_EQ(answers.messages[1].text, question) << "a typed ID given in the run is refused too";
    for (const QString id : {"ATREMBLAY", "ALAINT", "ANNE T"}) {
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM Security WHERE Username = ?", {id}).toInt(), 1) << id.toStdString();
    }
    // The template row and the three new users.
    EXPECT_EQ(SecurityRows(), 4);
}
