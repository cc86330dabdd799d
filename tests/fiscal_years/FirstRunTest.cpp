#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/Cursor.h"
#include "core/DatabasePathFile.h"
#include "core/DayNumbers.h"
#include "core/MainWindowServices.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/FirstRun.h"
#include "maintenance/LocateDatabase.h"
#include "maintenance/RestartOnDatabase.h"
#include "security/SecurityActivation.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"

namespace {

// The main window as the first run sees it: flags, a cursor that follows goDatabase, the icons.
class FirstRunServices : public StandInCalendar {
public:
    void LoadDepartments() override {}
    void LoadEmployees() override {}
    void LoadCategories() override {}
    void LoadCaptionsAndTitles() override {}
    void LoadToolTipText() override {}
    void UpdateMenuProperties() override { ++menuUpdates; }
    void ShowProgress(const QString&) override {}
    void HideProgress() override {}
    void LoadOnlyExistingFiscalYear() override {}
    void LoadCalendarDates() override {}
    // Puts the category number in the path, so that a test can read from a box's picture which
    // category it was about: 3 gives ":/icon/3".
    QString CategoryIconPath(int n) const override { return QStringLiteral(":/icon/%1").arg(n); }
    // Returned by reference because the dialogue sets the flag through it; the tests then read
    // stopProcess directly.
    qint16& miStopProcess() override { return stopProcess; }
    // A cursor belongs to the connection it was made from. Locating another database replaces
    // goDatabase, so the next call here notices the difference and builds a new cursor; as long as
    // the connection stays the same, the same cursor is returned.
    Cursor& datTolvane() override {
        if (!cursor || cursorDb != G().goDatabase) {
            cursorDb = G().goDatabase;
            cursor = std::make_unique<Cursor>(cursorDb);
        }
        return *cursor;
    }

    qint16 stopProcess = 0;
    int menuUpdates = 0;
    std::unique_ptr<Cursor> cursor;
    std::shared_ptr<Database> cursorDb;
};

// The fiscal-year window and the rest of the main window, each replaceable by the test.
class StandInHost : public FirstRunHost {
public:
    // Keeps a reference, so the services must outlive the host.
    explicit StandInHost(FirstRunServices& c) : calendar(c) {}
    void ShowFiscalYears() override {
        ++fiscalYearWindows;
        // With no function set, the window behaves as if it had been closed without creating a
        // year; the visit is still counted.
        if (fiscalYears)
            fiscalYears();
    }
    Located LocateDatabase() override {
        // The leading colons call the free function, which this method's own name would otherwise
        // hide. The whole result is kept for the tests, since the returned value says less. A wish
        // to ask again is looked at first and so wins over the located flag.
        located = ::LocateDatabase(calendar);
        if (located.askAgain)
            return Located::AskAgain;
        return located.located ? Located::Yes : Located::No;
    }
    void ActivateSecurity() override { ActivateSecurityFirstTime(*G().goDatabase); }
    void ShowChosenLanguage() override {
        if (languageShown)
            languageShown();
    }
    void UnloadMainWindow() override { unloaded = true; }

    FirstRunServices& calendar;
    std::function<void()> fiscalYears;
    std::function<void()> languageShown;
    int fiscalYearWindows = 0;
    bool unloaded = false;
    LocatedDatabase located;  // how the last locating ended
};

const QString kEnglishTitle = QStringLiteral("INITIAL SET-UP");
const QString kFrenchTitle = QStringLiteral("CONFIGURATION INITIALE");

class FirstRunDialogue : public ::testing::Test {
protected:
    void SetUp() override {
        // Turns on first-run behaviour, which also decides whether LocateDatabase() explains its
        // refusals and writes the path file.
        G().giInitialConfiguration = -1;
        // Lies inside the year 2026 and before the year 2027-2028, so the choice of year in a test
        // decides which branch of WindowCreates() is taken.
        G().glSelectedDate = DateSerial(2026, 12, 21);
    }

    // The fiscal-year window creating one open year; it becomes the shown year when it holds the
    // calendar's selected date, else it is left in gsNewFiscalYear.
    void WindowCreates(const QString& name, qint32 start, qint32 end) {
        // The name and dates are copied into the function because it runs later, when the dialogue
        // opens the window and these parameters are gone.
        host.fiscalYears = [this, name, start, end] {
            Rows::FiscalYear(db.Db(), name, start, end, true);
            ProgramState& g = G();
            // Both end dates belong to the year, so a selected date equal to either one still
            // makes it the shown year.
            if (start <= g.glSelectedDate && g.glSelectedDate <= end) {
                g.gsFiscalYear = name;
                g.glFiscalYearStartDate = start;
                g.glFiscalYearEndDate = end;
            } else {
                g.gsNewFiscalYear = name;
            }
        };
    }
    void WindowCreates2026() {
        WindowCreates(QStringLiteral("2026"), DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    }

    // Scripts one standard category accepted at once with criterion C (English captions).
    void AcceptWithC(const QString& accept = QStringLiteral("Accept")) {
        // The three clicks answer the name, the criterion and the summary. Criterion C brings up
        // no box for hours or carry-over, so a script for A or B needs more answers than this.
        answers.Click(accept).Click(U("«C»")).Click(accept);
    }

    QString ConfigText(const QString& field) {
        // The field is put into the SQL as it stands, so it must be a column name. A question not
        // yet answered reads as an empty string.
        return db.Scalar(QStringLiteral("SELECT %1 FROM Configuration").arg(field)).toString();
    }
    // The row with the key '%%%%%' is left out so that the count starts at 0. With <> the percent
    // signs are ordinary characters, not wildcards.
    int CategoryCount() { return db.Scalar("SELECT count(*) FROM Categories WHERE Category <> '%%%%%'").toInt(); }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    FirstRunServices calendar;
    // The host refers to the calendar, and the dialogue below to both, so these three must stay in
    // this order.
    StandInHost host{calendar};
    FirstRun run{calendar, host};
};

TEST_F(FirstRunDialogue, NewDatabaseInEnglishStoresEveryStepAndEndsWithoutAFlag) {
    WindowCreates2026();
    // These answer the language box, the fiscal-year question and the categories question. Twelve
    // clicks for the four categories follow, then one for security.
    answers.Click(QStringLiteral("English")).Click("Yes").Click("Yes");
    for (int i = 0; i < 4; ++i) AcceptWithC();
    answers.Click("No");

    const FirstRun::End end = run.InitialConfiguration();

    EXPECT_EQ(ConfigText("Language"), "English");
    EXPECT_EQ(ConfigText("RestrictWithPassword"), "No");
    // Sorting by rowid gives the order of insertion, which lets row i be compared with key i.
    const DatabaseResult rows = db.Db().Query(
        "SELECT Category, UserDefinedName, FiscalYear, RequireMonitoring, StandardEntitlement, CarryOverAtYearEnd, "
        "ConstitutesAnAbsence, SystemRestricted, RecordWasCloned FROM Categories WHERE Category <> '%%%%%' "
        "ORDER BY rowid");
    ASSERT_EQ(rows.rows.size(), 4u);
    const QStringList keys = {"Vacation", "Sick", "Doctor appointments", "Personal time"};
    for (int i = 0; i < 4; ++i) {
        const DatabaseRow& r = rows.rows[static_cast<size_t>(i)];
        EXPECT_EQ(r[0].toString(), keys[i]);
        EXPECT_EQ(r[1].toString(), keys[i]);
        EXPECT_EQ(r[2].toString(), "2026");
        // Criterion C means no monitoring, so the entitlement and the carry-over below must be
        // zero too.
        EXPECT_EQ(r[3].toInt(), 0);
        EXPECT_EQ(r[4].toFloat(), 0.0f);
        EXPECT_EQ(r[5].toInt(), 0);
        EXPECT_EQ(r[6].toInt(), 1);
        EXPECT_EQ(r[7].toInt(), 0);
        EXPECT_EQ(r[8].toInt(), 0);
    }
    EXPECT_EQ(G().giExitProgram, 0);
    EXPECT_EQ(calendar.stopProcess, 0);
    EXPECT_EQ(end, FirstRun::End::Done);
    EXPECT_FALSE(host.unloaded);

    // The language box under the bilingual title with the unequal first-run layout; then English only.
    ASSERT_GE(answers.messages.size(), 4);
    EXPECT_EQ(answers.messages[0].title, FirstRunTexts::BilingualTitle());
    EXPECT_EQ(
        answers.messages[0].captions,
        QStringList({U("Français"), "English", U("Installation Réseau / Network Installation"), "Annuler / Cancel"}));
    EXPECT_FALSE(answers.messages[0].equalButtons);
    EXPECT_TRUE(answers.messages[0].request.firstRunLayout);
    for (int i = 1; i < answers.messages.size(); ++i) {
        EXPECT_EQ(answers.messages[i].title, kEnglishTitle) << i;
    }
    // Criterion C: no carry-over question, and the summary says "Does not apply" twice.
    const ShownMessage& naming = answers.messages[3];
    // Boxes 0 to 2 were the language, fiscal-year and categories questions. The first category
    // therefore has its name in box 3, its criterion in 4 and its summary in 5.
    EXPECT_EQ(naming.picture, kPictureAlternate);
    EXPECT_EQ(naming.alternatePicture, ":/icon/1");
    EXPECT_TRUE(naming.inputBox);
    EXPECT_EQ(naming.initialInput, "Vacation");
    EXPECT_TRUE(naming.text.startsWith(U("The first STANDARD category supported by «Tolvane» is VACATION. ")));
    EXPECT_TRUE(answers.messages[4].equalButtons);
    EXPECT_TRUE(answers.messages[4].request.firstRunLayout);
    EXPECT_FALSE(naming.request.firstRunLayout);
    const ShownMessage& summary = answers.messages[5];
    EXPECT_EQ(summary.picture, kPicturePresenting);
    EXPECT_EQ(summary.text.count("Does not apply"), 2);
    EXPECT_EQ(answers.messages.last().title, kEnglishTitle);
    EXPECT_TRUE(answers.messages.last().scrollBar);
}

TEST_F(FirstRunDialogue, CancelInTheLanguageBoxWritesNothingAndEndsTheProgram) {
    answers.Click(QStringLiteral("Annuler / Cancel")).Click("OK");

    run.InitialConfiguration();

    EXPECT_EQ(ConfigText("Language"), "");
    EXPECT_EQ(ConfigText("RestrictWithPassword"), "");
    EXPECT_EQ(G().giExitProgram, -1);
    // Leaving the set-up here raises two flags: the exit flag in the shared state and the main
    // window's own stop flag.
    EXPECT_EQ(calendar.stopProcess, -1);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].text, FirstRunTexts::BilingualWarningText());
    EXPECT_EQ(answers.messages[1].title, FirstRunTexts::BilingualTitle());
    EXPECT_EQ(answers.messages[1].picture, kPictureWarning);
}

TEST_F(FirstRunDialogue, NoToTheCategoriesQuestionKeepsLanguageAndYearAndEndsTheProgram) {
    WindowCreates2026();
    // The last click closes the warning that follows the refusal. The language and the year were
    // stored before the question was asked, and refusing does not take them back.
    answers.Click(QStringLiteral("English")).Click("Yes").Click("No").Click("OK");

    run.InitialConfiguration();

    EXPECT_EQ(ConfigText("Language"), "English");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM FiscalYear WHERE Active <> 0").toInt(), 1);
    EXPECT_EQ(CategoryCount(), 0);
    EXPECT_EQ(ConfigText("RestrictWithPassword"), "");
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_EQ(calendar.stopProcess, -1);
    EXPECT_EQ(answers.messages.last().text, FirstRunTexts::WarningText(true));
}

TEST_F(FirstRunDialogue, FrenchShowsTheNoticeOnceAndStoresTheFrenchKeys) {
    WindowCreates2026();
    // The "OK" closes the notice that follows the choice of French. It is an extra box, so later
    // positions are one higher than in the English run.
    answers.Click(U("Français")).Click("OK").Click("Oui").Click("Oui");
    // Vacances: criterion A, carry-over Oui; the others criterion C.
    answers.Click("Accepter").Click(U("«A»")).Click("Oui").Click("Accepter");
    for (int i = 0; i < 3; ++i) AcceptWithC(QStringLiteral("Accepter"));
    answers.Click("Non");

    run.InitialConfiguration();

    EXPECT_EQ(ConfigText("Language"), "French");
    EXPECT_EQ(G().gsLanguage, "French");
    EXPECT_EQ(answers.messages[1].title, "Pour votre information!...");
    EXPECT_EQ(answers.messages[2].title, kFrenchTitle);
    const DatabaseResult rows = db.Db().Query(
        "SELECT Category, RequireMonitoring, CarryOverAtYearEnd FROM Categories "
        "WHERE Category <> '%%%%%' ORDER BY rowid");
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(rows.rows[0][0].toString(), "Vacances");
    EXPECT_EQ(rows.rows[0][1].toInt(), 1);
    EXPECT_EQ(rows.rows[0][2].toInt(), 1);
    EXPECT_EQ(rows.rows[1][0].toString(), "Maladie");
    EXPECT_EQ(rows.rows[2][0].toString(), U("Rendez-vous médical"));
    EXPECT_EQ(rows.rows[3][0].toString(), "Temps personnel");
    // The summary of Vacances answers in French.
    const ShownMessage& summary = answers.messages[7];
    // Boxes 0 to 3 were the language, the notice and two questions; 4 to 6 asked for the name, the
    // criterion and the carry-over, which puts the summary at 7. Criterion A monitors the category
    // without asking for hours, hence an entitlement that varies by employee.
    EXPECT_TRUE(summary.text.contains(U("Varie selon l'employé")));
    EXPECT_TRUE(summary.text.contains("OUI"));
    EXPECT_EQ(ConfigText("RestrictWithPassword"), "No");
}

// The main window was laid out before any language was chosen: it is given the chosen one as soon as
// it is stored, so that the next questions stand over a window in their language.
TEST_F(FirstRunDialogue, TheMainWindowTakesTheLanguageOnceItIsStoredAndBeforeTheNextQuestion) {
    struct Case {
        QString button;
        QStringList answersAfter;  // to the fiscal-year question and its warning
        QString language;
        int boxesBefore;  // the language box, and the notice of the French choice
    };
    const Case cases[] = {
        {"English", {"No", "OK"}, "English", 1},
        {U("Français"), {"OK", "Non", "OK"}, "French", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        // Both cases share one database and one state, so what the first stored is cleared here;
        // otherwise the second would begin with a language and skip the language box.
        Rows::SetConfiguration(db.Db(), "", "");
        G().gsLanguage.clear();
        G().giExitProgram = 0;
        answers.messages.clear();
        QStringList shown;  // the language in force and the one stored, each time the window is told
        // Starts at a value that no count of boxes can have, so a window that is never told fails
        // the check below.
        qsizetype boxes = -1;
        host.languageShown = [&] {
            shown << G().gsLanguage << ConfigText("Language");
            boxes = answers.messages.size();
        };
        answers.Click(c.button);
        for (const QString& answer : c.answersAfter) answers.Click(answer);

        run.InitialConfiguration();

        // One call adds two entries, so this equality also fails if the window is told twice.
        // Equal values show that the language was already stored when the call came.
        EXPECT_EQ(shown, (QStringList{c.language, c.language}));
        EXPECT_EQ(boxes, c.boxesBefore);
        EXPECT_GT(answers.messages.size(), boxes);  // the fiscal-year question came after
    }
}

TEST_F(FirstRunDialogue, AStoredLanguageWithoutAnOpenYearStartsWithTheFiscalYearQuestion) {
    Rows::SetConfiguration(db.Db(), "English", "");
    G().gsLanguage = "English";
    answers.Click("No").Click("OK");

    run.InitialConfiguration();

    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, kEnglishTitle);
    EXPECT_TRUE(answers.messages[0].text.startsWith(U("Before you may start using «Tolvane»")));
    EXPECT_EQ(answers.messages[1].text, FirstRunTexts::WarningText(true));
    // This path leaves the timer's stop flag alone.
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_EQ(calendar.stopProcess, 0);
    EXPECT_EQ(host.fiscalYearWindows, 0);
}

TEST_F(FirstRunDialogue, OnlyTheSecurityAnswerMissingAsksOnlyTheSecurityQuestion) {
    Rows::SetConfiguration(db.Db(), "English", "");
    G().gsLanguage = "English";
    // No year or category is put in the database: these two flags are enough to make the dialogue
    // pass over both steps.
    G().giActiveFiscalYearExists = -1;
    G().giDefaultCategoriesExist = -1;
    answers.Click("No");

    run.InitialConfiguration();

    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(U("If you intend to use «Tolvane» in a networked environment")));
    EXPECT_TRUE(answers.messages[0].scrollBar);
    EXPECT_EQ(ConfigText("RestrictWithPassword"), "No");
    EXPECT_EQ(G().giExitProgram, 0);
}

TEST_F(FirstRunDialogue, YesToSecurityMakesTheAdministratorUnderTheSetUpsTitle) {
    Rows::SetConfiguration(db.Db(), "English", "");
    G().gsLanguage = "English";
    G().giActiveFiscalYearExists = -1;
    G().giDefaultCategoriesExist = -1;
    answers.Click("Yes").Click("OK");

    run.InitialConfiguration();

    ASSERT_EQ(answers.messages.size(), 2);
    const ShownMessage& admin = answers.messages[1];
    EXPECT_EQ(admin.title, kEnglishTitle);
    EXPECT_EQ(admin.picture, kPicturePresenting);
    EXPECT_EQ(admin.text, AdministratorMessage(true, "ADMIN", "INITIAL123"));
    EXPECT_TRUE(admin.text.contains("User ID:   \tADMIN\r\nPassword:\tINITIAL123"));
    EXPECT_EQ(ConfigText("RestrictWithPassword"), "Yes");
    const DatabaseResult rows = db.Db().Query(
        "SELECT Username, Password, FamilyName, FirstName, EmployeeID, Department, LastLogIn FROM Security "
        "WHERE Username <> '%%%%%'");
    ASSERT_EQ(rows.rows.size(), 1u);
    const DatabaseRow& r = rows.rows.front();
    // Columns 1 and 6, the password and the last log-in, hold other values and are checked on
    // their own below.
    for (int i : {0, 2, 3, 4, 5}) EXPECT_EQ(r[static_cast<size_t>(i)].toString(), "ADMIN") << i;
    // The password shown in the box must not be stored in readable form. The check below types it
    // in small letters, as letter case does not count.
    EXPECT_NE(r[1].toString(), "INITIAL123");
    EXPECT_TRUE(CheckPassword("initial123", r[1].toString()));
    EXPECT_EQ(r[6].toString(), "2026-12-21 09:00:00");
    EXPECT_EQ(G().gsUsername, "ADMIN");
    EXPECT_EQ(G().giRestrictWithPassword, -1);
}

TEST_F(FirstRunDialogue, AFailedActivationWritesNeitherTheAdministratorNorTheSwitch) {
    Rows::SetConfiguration(db.Db(), "English", "");
    // A trigger stands for the file failing in the middle of the activation.
    db.Db().Execute(
        "CREATE TRIGGER Refuse BEFORE UPDATE ON Configuration WHEN NEW.RestrictWithPassword = 'Yes' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    answers.Click("OK");

    EXPECT_THROW(ActivateSecurityFirstTime(db.Db()), DatabaseError);

    // The trigger refuses the update of Configuration and nothing else, so an empty Security table
    // shows that the administrator's row does not outlive a failure of the other write. The flag
    // in memory must stay off as well.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Security WHERE Username <> '%%%%%'").toInt(), 0);
    EXPECT_EQ(ConfigText("RestrictWithPassword"), "");
    EXPECT_EQ(G().giRestrictWithPassword, 0);
}

TEST_F(FirstRunDialogue, AnOrdinaryUserUnderSecurityIsRefusedAndNothingIsWritten) {
    Rows::SetConfiguration(db.Db(), "English", "Yes");
    G().gsLanguage = "English";
    G().giRestrictWithPassword = -1;
    G().giSecurityConfigured = -1;
    // Differs from ADMIN, the name that activation gives to the administrator, while security is
    // switched on.
    G().gsUsername = "JSMITH";
    answers.Click("OK");

    run.InitialConfiguration();

    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, U("Only the system administrator can complete the initial configuration of "
                                          "«Tolvane»!"));
    EXPECT_EQ(answers.messages[0].picture, kPictureWarning);
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_EQ(calendar.stopProcess, -1);
    EXPECT_EQ(host.fiscalYearWindows, 0);
}

TEST_F(FirstRunDialogue, AnOrdinaryUserWithoutALanguageIsRefusedInBothLanguagesFrenchFirst) {
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JSMITH";
    answers.Click("OK");

    run.InitialConfiguration();

    ASSERT_EQ(answers.messages.size(), 1);
    // The start is French and the end English, so the two checks together show that both texts are
    // in the one box.
    EXPECT_TRUE(answers.messages[0].text.startsWith(U("Seul l'administrateur du système")));
    EXPECT_TRUE(answers.messages[0].text.endsWith(U("initial configuration of «Tolvane»!")));
    EXPECT_EQ(answers.messages[0].title, FirstRunTexts::BilingualTitle());
    EXPECT_EQ(ConfigText("Language"), "");
}

TEST_F(FirstRunDialogue, TheDatabaseItWasMadeFromIsOfferedAfterNoToTheFiscalYear) {
    struct Case {
        const char* answer;
        bool handedOver;
    };
    for (const Case c : {Case{"Yes", true}, Case{"No", false}}) {
        SCOPED_TRACE(c.answer);
        Rows::SetConfiguration(db.Db(), "English", "");
        G().gsLanguage = "English";
        G().giExitProgram = 0;
        G().gsAlternateDatabasePath = "/srv/share/Tolvane.mdb";
        calendar.stopProcess = 0;
        // A new answerer for each pass receives the boxes in place of the fixture's, so its
        // positions start at 0 again and no unused answer is carried over.
        ScriptedAnswerer local;
        local.Click("No").Click(c.answer);
        if (!c.handedOver)
            local.Click("OK");
        // Made anew so that a hand-over path from the first case cannot be mistaken for a result
        // of the second.
        FirstRun again(calendar, host);

        const FirstRun::End end = again.InitialConfiguration();

        ASSERT_GE(local.messages.size(), 2);
        EXPECT_EQ(local.messages[1].title, "Warning!...");
        EXPECT_TRUE(local.messages[1].text.contains("following directory:\r\n - /srv/share/Tolvane.mdb\r\n\r\n"));
        if (c.handedOver) {
            // Accepting the other database does not raise the exit flag: the caller learns of it
            // through the returned value and takes the path from the dialogue.
            EXPECT_EQ(end, FirstRun::End::HandOver);
            EXPECT_EQ(again.HandOverPath(), "/srv/share/Tolvane.mdb");
            EXPECT_FALSE(again.HandOverIsNetworkInstallation());
            EXPECT_EQ(G().giExitProgram, 0);
        } else {
            EXPECT_EQ(end, FirstRun::End::Done);
            EXPECT_EQ(local.messages[2].text, U("«Tolvane» will now be shut down!"));
            EXPECT_EQ(local.messages[2].title, "Warning!...");
            EXPECT_EQ(G().giExitProgram, -1);
            EXPECT_EQ(calendar.stopProcess, -1);
        }
    }
}

TEST_F(FirstRunDialogue, LeavingTheFiscalYearWindowWithoutAYearUnloadsTheMainWindow) {
    struct Case {
        const char* name;
        bool windowSetsExit;
        int messages;
    };
    for (const Case c : {Case{"exit asked by the window", true, 1}, Case{"closed without a year", false, 2}}) {
        SCOPED_TRACE(c.name);
        G().gsLanguage = "English";
        G().giExitProgram = 0;
        host.unloaded = false;
        // Refers to the loop's own variable, so the function must not be called after its pass has
        // ended; the next pass replaces it.
        host.fiscalYears = [&c] {
            if (c.windowSetsExit)
                G().giExitProgram = -1;
        };
        ScriptedAnswerer local;
        local.Click("Yes");
        if (!c.windowSetsExit)
            local.Click("OK");
        FirstRun again(calendar, host);

        again.InitialConfiguration();

        EXPECT_TRUE(host.unloaded);
        EXPECT_EQ(G().giExitProgram, -1);
        // If the window has asked for the exit, the fiscal-year question is the one box shown. If
        // it was just closed, the dialogue adds a warning of its own, which makes two.
        EXPECT_EQ(local.messages.size(), c.messages);
        EXPECT_EQ(CategoryCount(), 0);
    }
}

TEST_F(FirstRunDialogue, CancellingTheThirdCategoryRemovesOnlyWhatThisRunStored) {
    // Another year's categories, and a category the year held before, must survive.
    Rows::FiscalYear(db.Db(), "2025", DateSerial(2025, 1, 1), DateSerial(2025, 12, 31), false);
    Rows::Category(db.Db(), "2025", "Vacation", "Holidays");
    WindowCreates2026();
    answers.Click(QStringLiteral("English")).Click("Yes").Click("Yes");
    AcceptWithC();
    AcceptWithC();
    // Two categories are already stored at this point. The third has its name accepted and is then
    // cancelled at the criterion, so the dialogue has rows to remove and not just a loop to leave.
    answers.Click("Accept").Click("Cancel operation").Click("OK");

    run.InitialConfiguration();

    EXPECT_TRUE(host.unloaded);
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_EQ(calendar.stopProcess, -1);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Categories WHERE FiscalYear = '2026'").toInt(), 0);
    // This row has the key Vacation, like one stored by this run, so the removal must go by the
    // year as well as by the key.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Categories WHERE FiscalYear = '2025'").toInt(), 1);
    EXPECT_EQ(ConfigText("Language"), "English");
    EXPECT_EQ(answers.messages.last().text, FirstRunTexts::WarningText(true));
    EXPECT_EQ(ConfigText("RestrictWithPassword"), "");
}

TEST_F(FirstRunDialogue, CategoriesGoUnderTheNewYearWhenItDoesNotHoldTheSelectedDate) {
    WindowCreates(QStringLiteral("2027-2028"), DateSerial(2027, 4, 1), DateSerial(2028, 3, 31));
    answers.Click(QStringLiteral("English")).Click("Yes").Click("Yes");
    for (int i = 0; i < 4; ++i) AcceptWithC();
    answers.Click("No");

    run.InitialConfiguration();

    EXPECT_EQ(G().gsFiscalYear, "");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Categories WHERE FiscalYear = '2027-2028'").toInt(), 4);
    // The total equals the count for the new year, so no category went under an empty year name.
    EXPECT_EQ(CategoryCount(), 4);
}

TEST_F(FirstRunDialogue, AStandardKeyTheYearAlreadyHoldsIsNotAskedAgain) {
    // The window's copy of the preceding year brought Sick (in French) and Personal time along.
    host.fiscalYears = [this] {
        Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31), true);
        Rows::Category(db.Db(), "2026", "Maladie", "Sick leave");
        Rows::Category(db.Db(), "2026", "Personal time", "Personal");
        G().gsFiscalYear = "2026";
    };
    answers.Click(QStringLiteral("English")).Click("Yes").Click("Yes");
    // Two rounds of answers are enough: "Maladie" counts as Sick even though the dialogue runs in
    // English, and Personal time is there under its own key.
    AcceptWithC();
    AcceptWithC();
    answers.Click("No");

    run.InitialConfiguration();

    const DatabaseResult rows =
        db.Db().Query("SELECT Category FROM Categories WHERE FiscalYear = '2026' ORDER BY rowid");
    QStringList keys;
    for (const DatabaseRow& r : rows.rows) keys << r[0].toString();
    // The two copied rows were inserted first and so lead the list, followed by the two that were
    // asked for.
    EXPECT_EQ(keys, QStringList({"Maladie", "Personal time", "Vacation", "Doctor appointments"}));
    EXPECT_EQ(answers.messages[3].alternatePicture, ":/icon/1");
    // The picture goes with the category's fixed number, not with its turn: Doctor appointments is
    // asked second, from box 6 on, but keeps icon 3.
    EXPECT_EQ(answers.messages[6].alternatePicture, ":/icon/3");
}

// ---- One standard category's choices ----

class StandardCategory : public FirstRunDialogue {
protected:
    // Sets the state as it stands when the first category comes up: an open year, a language, a
    // title, and category 1 with its key. The tests can then call CustomizeDefaultCategories()
    // directly, without the boxes before it.
    void SetUp() override {
        FirstRunDialogue::SetUp();
        Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31), true);
        G().gsLanguage = "English";
        G().gsFiscalYear = "2026";
        G().giDefaultCategory = 1;
        G().gsDefaultCategory = "Vacation";
        G().gsMessageTitle = kEnglishTitle;
    }
    DatabaseRow StoredRow() {
        const DatabaseResult r = db.Db().Query(
            "SELECT UserDefinedName, RequireMonitoring, StandardEntitlement, CarryOverAtYearEnd FROM Categories "
            "WHERE Category = 'Vacation'");
        // A function that returns a value cannot use ASSERT, so the test goes on after a failure
        // here. The row of four blank values keeps the callers' indexes 0 to 3 valid in that case.
        EXPECT_EQ(r.rows.size(), 1u);
        return r.rows.empty() ? DatabaseRow(4) : r.rows.front();
    }
};

TEST_F(StandardCategory, CriterionBStoresTheEnteredHoursAndShowsThem) {
    struct Case {
        const char* hours;
        const char* minutes;
        float stored;
        const char* shown;
    };
    // Minutes are added as sixtieths of an hour: 7 and 30 give 7.5, while 7 and 90 give 7 + 1.5 =
    // 8.5, shown as 08:30. Empty minutes count as 0, and 80 hours are not turned into days.
    const Case cases[] = {{"7", "30", 7.5f, "07:30"}, {"7", "90", 8.5f, "08:30"}, {"80", "", 80.0f, "80:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        // Removes the row of the preceding pass, since StoredRow() expects to find exactly one.
        db.Db().Execute("DELETE FROM Categories WHERE Category = 'Vacation'");
        ScriptedAnswerer local;
        local.Click("Accept").Click(U("«B»")).Hours(c.hours, c.minutes).Click("Yes").Click("Accept");

        run.CustomizeDefaultCategories();

        const DatabaseRow r = StoredRow();
        EXPECT_EQ(r[1].toInt(), 1);
        EXPECT_FLOAT_EQ(r[2].toFloat(), c.stored);
        EXPECT_EQ(r[3].toInt(), 1);
        // Criterion B has the longest path: name, criterion, hours, carry-over and summary.
        ASSERT_EQ(local.messages.size(), 5);
        EXPECT_TRUE(local.messages[2].hoursEntry);
        EXPECT_FALSE(local.messages[3].hoursEntry);
        EXPECT_TRUE(local.messages[4].text.contains(QStringLiteral("  -  Annual entitlement:\t\t") + c.shown));
        EXPECT_TRUE(local.messages[4].text.contains("  -  Carry over balance at year-end?\tYES"));
    }
}

TEST_F(StandardCategory, AnEmptyEntitlementIsAskedAgainUntilOneIsGiven) {
    // Empty fields and 0:00 both count as no entitlement and are asked again. The third answer has
    // no hours but 45 minutes, which is enough: 45 / 60 = 0.75.
    answers.Click("Accept").Click(U("«B»")).Hours("", "").Hours("0", "0").Hours("", "45").Click("No").Click("Accept");

    run.CustomizeDefaultCategories();

    ASSERT_EQ(answers.messages.size(), 7);
    // Box 2 is the first, plain question for the hours; 3 and 4 are its repeats, which carry the
    // warning.
    for (int i : {3, 4}) {
        EXPECT_EQ(answers.messages[i].picture, kPictureWarning);
        EXPECT_TRUE(answers.messages[i].hoursEntry);
        EXPECT_TRUE(answers.messages[i].text.startsWith(
            U("You did not specify what the annual entitlement for the category «Vacation» should be!")));
    }
    const DatabaseRow r = StoredRow();
    EXPECT_FLOAT_EQ(r[2].toFloat(), 0.75f);
    EXPECT_EQ(r[3].toInt(), 0);
}

TEST_F(StandardCategory, AnUnscriptedEntitlementFailsTheTestAtOnce) {
    // The entitlement is asked until it is given: a script that runs out there must not wait for it.
    answers.Click("Accept").Click(U("«B»")).Hours("", "");
    // The outer macro expects exactly one failure with this text and keeps it from failing the
    // test. The inner one must see the exception, or it would add a second failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(run.CustomizeDefaultCategories(), UnscriptedHoursEntry),
                            "Unscripted message: \"INITIAL SET-UP\" You did not specify");
    // The name, the criterion, the entitlement and its repeat: the last box is recorded although
    // the script had no answer for it.
    EXPECT_EQ(answers.messages.size(), 4);
    EXPECT_EQ(db.Db().Query("SELECT 1 FROM Categories WHERE Category = 'Vacation'").rows.size(), 0u);
}

TEST_F(StandardCategory, TheNameIsCutTrimmedAndFallsBackToTheKey) {
    struct Case {
        QString typed;
        QString stored;
    };
    // These are 44 characters. Cutting to 35 counts the two leading spaces, and trimming after
    // that leaves "Annual leave of the whole staff,". Trimming before the cut would keep "pa" at
    // the end, so the order of the two steps matters.
    const QString forty = QStringLiteral("  Annual leave of the whole staff, paid ") + QStringLiteral("xxxx");
    const Case cases[] = {{forty, forty.left(35).trimmed()},
                          {QStringLiteral("     "), QStringLiteral("Vacation")},
                          {QStringLiteral("Congés"), QStringLiteral("Congés")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        db.Db().Execute("DELETE FROM Categories WHERE Category = 'Vacation'");
        ScriptedAnswerer local;
        local.Type(c.typed, "Accept").Click(U("«A»")).Click("No").Click("Accept");

        run.CustomizeDefaultCategories();

        EXPECT_EQ(StoredRow()[0].toString(), c.stored);
        // Criterion A asks for no hours, so there are four boxes: name, criterion, carry-over and
        // summary. The name as stored, not as typed, must appear in the last three.
        ASSERT_EQ(local.messages.size(), 4);
        EXPECT_TRUE(local.messages[1].text.endsWith(U("«%1»").arg(c.stored)));
        EXPECT_TRUE(local.messages[2].text.contains(QStringLiteral("category %1 involves").arg(c.stored.toUpper())));
        EXPECT_TRUE(local.messages[3].text.contains(QStringLiteral("assigned to it:\t") + c.stored + "\r\n"));
    }
}

TEST_F(StandardCategory, StartOverForgetsTheFirstAnswers) {
    // The first round fills boxes 0 to 4 and starts over from its summary, so box 5 asks for the
    // name again. It must offer the key and not "Leave".
    answers.Type("Leave", "Accept").Click(U("«B»")).Hours("10", "0").Click("Yes").Click("Start over");
    answers.Click("Accept").Click(U("«A»")).Click("No").Click("Accept");

    run.CustomizeDefaultCategories();

    const DatabaseRow r = StoredRow();
    EXPECT_EQ(r[0].toString(), "Vacation");
    EXPECT_EQ(r[1].toInt(), 1);
    // Criterion A asks for no hours, so the 10 hours of the first round would end up here if they
    // were not cleared.
    EXPECT_FLOAT_EQ(r[2].toFloat(), 0.0f);
    EXPECT_EQ(r[3].toInt(), 0);
    EXPECT_EQ(answers.messages[5].initialInput, "Vacation");
}

TEST_F(StandardCategory, CancelAtAnyOfItsThreeBoxesStoresNothing) {
    // The scripts cancel at the name, at the criterion and at the summary. Criterion C keeps the
    // last one short, as it goes straight to the summary.
    const std::vector<std::vector<QString>> scripts = {
        {"Cancel operation"},
        {"Accept", "Cancel operation"},
        {"Accept", U("«C»"), "Cancel operation"},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.size());
        // The flags are still raised from the preceding pass and would hide a cancel that fails to
        // raise them.
        G().giExitProgram = 0;
        calendar.stopProcess = 0;
        ScriptedAnswerer local;
        for (const QString& s : script) local.Click(s);
        local.Click("OK");

        run.CustomizeDefaultCategories();

        EXPECT_EQ(CategoryCount(), 0);
        EXPECT_EQ(G().giExitProgram, -1);
        EXPECT_EQ(calendar.stopProcess, -1);
        EXPECT_EQ(local.messages.last().text, FirstRunTexts::WarningText(true));
        EXPECT_EQ(local.messages.last().title, kEnglishTitle);
    }
}

TEST_F(StandardCategory, AFailedStoreIsReportedAndTheEarlierCategoriesOfTheRunAreRemoved) {
    G().giDefaultCategory = 2;
    G().gsDefaultCategory = "Sick";
    answers.Click("Accept").Click(U("«C»")).Click("Accept");
    // Stores Sick before the trigger exists. The second call uses the same dialogue object, so the
    // failure strikes a run that has already stored something.
    run.CustomizeDefaultCategories();
    ASSERT_EQ(CategoryCount(), 1);
    db.Db().Execute(
        "CREATE TRIGGER Refuse BEFORE INSERT ON Categories WHEN NEW.Category = 'Doctor appointments' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    G().giDefaultCategory = 3;
    G().gsDefaultCategory = "Doctor appointments";
    answers.Click("Accept").Click(U("«C»")).Click("Accept").Click("OK");

    run.CustomizeDefaultCategories();

    // The refused insert left no row of its own, so a count of 0 means that Sick was removed as
    // well.
    EXPECT_EQ(CategoryCount(), 0);
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_EQ(calendar.stopProcess, -1);
    EXPECT_EQ(answers.messages.last().title, "Unable to proceed!...");
    EXPECT_EQ(answers.messages.last().picture, kPicturePaniquing);
    EXPECT_TRUE(answers.messages.last().text.contains("category DOCTOR APPOINTMENTS was being added"));
}

// ---- The network installation ----

class NetworkInstallation : public FirstRunDialogue {
protected:
    void SetUp() override {
        FirstRunDialogue::SetUp();
        ASSERT_TRUE(other.isValid());
        otherPath = QDir(other.path()).filePath("Tolvane.mdb");
        // Has the required file name, in a folder of its own, and the same key as the starting
        // database, so that it can be opened in its place.
        Database::CreateNew(otherPath, TempDatabase::Key());
    }
    // Queues the answer of the file dialogue; an empty optional in its place, as used further
    // down, stands for a cancelled choice.
    void ChooseFile(const QString& path) { platform.dialog->files.push_back(path); }

    QTemporaryDir other;
    QString otherPath;
};

TEST_F(NetworkInstallation, CancelInTheNoticeAsksForARestartOfTheDialogue) {
    answers.Click(U("Installation Réseau / Network Installation")).Click("Annuler / Cancel");

    EXPECT_EQ(run.InitialConfiguration(), FirstRun::End::AskAgain);

    EXPECT_EQ(G().giExitProgram, 0);
    EXPECT_EQ(ConfigText("Language"), "");
    // No title was recorded, so the cancel came before the file dialogue was opened.
    EXPECT_TRUE(platform.dialog->titles.isEmpty());
}

TEST_F(NetworkInstallation, ALocatedDatabaseTakesOverAndTheNewStartUpFileIsDeleted) {
    ChooseFile(otherPath);
    answers.Click(U("Installation Réseau / Network Installation")).Click("   OK   ");
    const QString startedOn = db.Path();

    EXPECT_EQ(run.InitialConfiguration(), FirstRun::End::HandOver);

    EXPECT_TRUE(host.located.located);
    EXPECT_FALSE(host.located.askAgain);
    EXPECT_EQ(run.HandOverPath(), otherPath);
    EXPECT_TRUE(run.HandOverIsNetworkInstallation());
    EXPECT_EQ(G().gsDatabasePath, otherPath);
    EXPECT_EQ(G().goDatabase->Path(), otherPath);
    // The path is written in the folder of the starting database, where the next start can read
    // it, and not beside the database that was chosen.
    EXPECT_EQ(ReadDatabasePathFile(db.Folder()).value_or(QString()), otherPath);
    EXPECT_FALSE(QFile::exists(startedOn));
    EXPECT_EQ(G().gsLanguage, "");
    EXPECT_EQ(platform.dialog->titles, QStringList({"Localisez la base de données / Locate the database"}));
}

TEST_F(NetworkInstallation, AStartUpDatabaseHoldingDataIsNeverDeleted) {
    // One holiday is enough for the starting database to count as holding data. The hand-over
    // still takes place and the path is still written; the file alone is spared.
    Rows::Holiday(db.Db(), "New Year", DateSerial(2026, 1, 1));
    ChooseFile(otherPath);
    answers.Click(U("Installation Réseau / Network Installation")).Click("   OK   ");

    EXPECT_EQ(run.InitialConfiguration(), FirstRun::End::HandOver);

    EXPECT_TRUE(QFile::exists(db.Path()));
    EXPECT_EQ(ReadDatabasePathFile(db.Folder()).value_or(QString()), otherPath);
}

TEST_F(NetworkInstallation, RefusalsExplainThemselvesAndKeepTheDatabaseInUse) {
    // Goes in a folder of its own so that it can bear the accepted name. It then passes the check
    // of the name and is refused when it is opened.
    QFile broken(QDir(other.path()).filePath("sub/Tolvane.mdb"));
    QDir(other.path()).mkpath("sub");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a database at all, just some text that fills a page or so");
    broken.close();
    struct Case {
        const char* name;
        std::optional<QString> chosen;
        const char* expectedStart;
    };
    // The first two share a text, since a file of another name counts as nothing chosen. The third
    // shows that the path is compared with the one in use without regard to letter case.
    const Case cases[] = {
        {"cancelled", std::nullopt, "Vous n'avez pas spécifié"},
        {"another name", QDir(other.path()).filePath("MyTolvane.mdb"), "Vous n'avez pas spécifié"},
        {"the database in use, in other letters", db.Path().toUpper(), "Le répertoire que"},
        {"not a database", broken.fileName(), "L'accès à la base de données"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with the opposite of what is expected, so that a result left over from before
        // cannot pass the checks below.
        host.located = {QStringLiteral("stale"), true, false};
        platform.dialog->files.push_back(c.chosen);
        ScriptedAnswerer local;
        local.Click(U("Installation Réseau / Network Installation")).Click("   OK   ").Click("OK");
        FirstRun again(calendar, host);

        EXPECT_EQ(again.InitialConfiguration(), FirstRun::End::AskAgain);

        EXPECT_FALSE(host.located.located);
        EXPECT_TRUE(host.located.askAgain);
        EXPECT_EQ(host.located.path, c.chosen.value_or(QString()));
        ASSERT_EQ(local.messages.size(), 3);
        EXPECT_TRUE(local.messages[2].text.startsWith(U(c.expectedStart))) << local.messages[2].text.toStdString();
        EXPECT_EQ(local.messages[2].title, FirstRunTexts::BilingualTitle());
        // Compares the objects themselves: the connection in use must stay open as it is, not be
        // closed and opened again on the same file.
        EXPECT_EQ(G().goDatabase.get(), &db.Db());
        EXPECT_EQ(G().gsDatabasePath, db.Path());
        EXPECT_TRUE(QFile::exists(db.Path()));
        EXPECT_FALSE(ReadDatabasePathFile(db.Folder()).has_value());
    }
}

TEST_F(NetworkInstallation, OutsideTheFirstRunLocatingOnlyOpensAndTellsNothing) {
    // Switches off first-run behaviour, so the same function neither explains a cancelled choice
    // nor writes a path or deletes a file.
    G().giInitialConfiguration = 0;
    G().gsLanguage = "English";
    platform.dialog->files.push_back(std::nullopt);
    platform.dialog->files.push_back(otherPath);

    const LocatedDatabase none = LocateDatabase(calendar);
    EXPECT_EQ(none.path, "");
    EXPECT_FALSE(none.located);
    EXPECT_FALSE(none.askAgain);
    const LocatedDatabase located = LocateDatabase(calendar);
    EXPECT_EQ(located.path, otherPath);

    EXPECT_TRUE(located.located);
    EXPECT_FALSE(located.askAgain);
    EXPECT_EQ(G().goDatabase->Path(), otherPath);
    // The cursor is built from the shared connection, so it must now work on the located database.
    EXPECT_EQ(calendar.datTolvane().Db().Path(), otherPath);
    // The connection's own caller decides about the path and the file: nothing written, nothing deleted.
    EXPECT_EQ(G().gsDatabasePath, db.Path());
    EXPECT_FALSE(ReadDatabasePathFile(db.Folder()).has_value());
    EXPECT_TRUE(QFile::exists(db.Path()));
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST(RestartOnAnotherDatabase, WritesThePathThenStartsTheProgramOnce) {
    TempDatabase db;
    FakePlatform platform;
    RestartOnDatabase("/srv/share/Tolvane.mdb");
    EXPECT_EQ(ReadDatabasePathFile(db.Folder()).value_or(QString()), "/srv/share/Tolvane.mdb");
    EXPECT_EQ(platform.launcher->restarts.size(), 1);
}

TEST(RestartOnAnotherDatabase, APathFileThatCannotBeWrittenStartsNothing) {
    TempDatabase db;
    FakePlatform platform;
    // A folder that bears the name of the path file makes writing it fail, whatever rights the
    // user has.
    ASSERT_TRUE(QDir(db.Folder()).mkdir(DatabasePathFileName()));
    EXPECT_THROW(RestartOnDatabase("/srv/share/Tolvane.mdb"), std::runtime_error);
    // The path must be written before the program is started again. Started without it, the
    // program would find no new path to open.
    EXPECT_TRUE(platform.launcher->restarts.isEmpty());
}

TEST(LocateDatabaseName, OnlyAFileCalledTolvaneMdbInAnyCaseIsAccepted) {
    EXPECT_TRUE(IsDatabaseFileName("/a/b/Tolvane.mdb"));
    EXPECT_TRUE(IsDatabaseFileName("/a/b/TOLVANE.MDB"));
    EXPECT_FALSE(IsDatabaseFileName("/a/b/MyTolvane.mdb"));
    EXPECT_FALSE(IsDatabaseFileName("/a/b/Tolvane2.mdb"));
    EXPECT_FALSE(IsDatabaseFileName(""));
    // With a slash at the end, the part after the last slash is empty, so this path names no file.
    EXPECT_FALSE(IsDatabaseFileName("/a/Tolvane.mdb/"));
}

// ---- The welcome ----

TEST(Welcome, MakesTheFoldersLeavesExistingOnesAndShowsTheWelcome) {
    TempDatabase db;
    G().gsLanguage = "English";
    // One of the two folders exists beforehand and holds a file, which shows whether making the
    // folders disturbs what is there.
    QDir(db.Folder()).mkpath("Reports");
    QFile kept(QDir(db.Folder()).filePath("Reports/Kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("x");
    kept.close();
    ScriptedAnswerer answers;
    answers.Click("OK");

    WelcomeToTolvane();

    EXPECT_TRUE(QFileInfo(QDir(db.Folder()).filePath("Reports")).isDir());
    EXPECT_TRUE(QFileInfo(QDir(db.Folder()).filePath("BackUp")).isDir());
    EXPECT_TRUE(kept.exists());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, U("Welcome to «Tolvane»..."));
    EXPECT_EQ(answers.messages[0].picture, kPictureCongratulating);
    EXPECT_TRUE(answers.messages[0].scrollBar);
}

TEST(Welcome, AFolderThatCannotBeMadeIsReported) {
    TempDatabase db;
    G().gsLanguage = "French";
    // A plain file with the folder's name stands in the way, so the folder BackUp cannot be made.
    QFile blocker(QDir(db.Folder()).filePath("BackUp"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedAnswerer answers;
    // The first click closes the welcome and the second the report of the failure, which comes
    // after it.
    answers.Click("OK").Click("OK");

    WelcomeToTolvane();

    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, U("Bienvenue à «Tolvane»..."));
    EXPECT_TRUE(answers.messages[1].text.contains("BackUp"));
    // The failure of one folder does not keep the other from being made.
    EXPECT_TRUE(QFileInfo(QDir(db.Folder()).filePath("Reports")).isDir());
}

}  // namespace
