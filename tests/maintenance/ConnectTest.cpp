#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/DatabasePathFile.h"
#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "maintenance/ConnectToDatabase.h"
#include "maintenance/MaintenanceMenu.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

// The main window as the connection sees it: the loaders it runs, in order.
class WatchedCalendar : public StandInCalendar {
public:
    void IdentifyFiscalYear() override { calls << "IdentifyFiscalYear"; }
    void LoadCaptionsAndTitles() override { calls << "LoadCaptionsAndTitles"; }
    void SetColors() override { calls << "SetColors"; }
    void ClearCalendar() override { calls << "ClearCalendar"; }
    void LoadCalendarDates() override { calls << "LoadCalendarDates"; }
    // Records the skip flag as it stands during the call, because it is back at 0 once the command
    // ends: "next -1" proves it was set for this step.
    void cmdNEXT_YEAR_Click() override { calls << QString("next %1").arg(miSkipIdentifyFiscalYear()); }
    void ReloadSelectionLists() override { calls << "ReloadSelectionLists"; }
    void LoadEmployeeInfo() override { calls << "LoadEmployeeInfo"; }
    void UpdateMenuProperties() override { calls << "UpdateMenuProperties"; }
    void LoadAttendanceRecords() override { calls << "LoadAttendanceRecords"; }
    void ShowNoYearTotal() override { calls << "ShowNoYearTotal"; }
    void UnloadMainWindow() override { calls << "Unload"; }
    void SetMainWindowEnabled(bool on) override { enabled = on; }
    QStringList calls;
    bool enabled = true;
};

class Connect : public ::testing::Test {
protected:
    // Only the database in use is configured here. The chosen file is created with the same key
    // but left without language, year or category, so a test that needs a usable one calls
    // ConfigureChosen first.
    void SetUp() override {
        Rows::SetConfiguration(db.Db(), "English", "No");
        Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
        Rows::Category(db.Db(), "2026", "Vacation");
        G().gsLanguage = "English";
        G().gsUsername = "ADMIN";
        G().gsFamilyName = "ADMIN";
        // Kept so that ExpectStayed can compare the pointer itself: reopening the same file as a
        // new object would not pass for having stayed.
        inUse = G().goDatabase;
        Database::CreateNew(ChosenPath(), TempDatabase::Key());
        chosen = Database::Open(ChosenPath(), TempDatabase::Key());
    }

    QString ChosenPath() const { return QDir(other.path()).filePath("Tolvane.mdb"); }
    // The chosen database configured in French, security as given, 2025 its only year.
    void ConfigureChosen(const QString& restrict) {
        Rows::SetConfiguration(*chosen, "French", restrict);
        Rows::FiscalYear(*chosen, "2025", DateSerial(2025, 1, 1), DateSerial(2025, 12, 31));
        Rows::Category(*chosen, "2025", "Vacances");
        // A backup dated today keeps the backup reminder out of the scripted messages; the test
        // without security sets the date to 0 to bring it back.
        chosen->Execute("UPDATE Configuration SET LastBackUpDate = ?", {platform.clock->Today()});
    }
    // Gives "(none)" when the file cannot be opened, so a path file that was never written differs
    // from an empty one.
    QString PathFile() {
        QFile f(QDir(db.Folder()).filePath("DatabasePath.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("(none)");
    }
    // Holds only while no earlier step of the test has written the path file or asked for a
    // restart, since it expects neither to exist.
    void ExpectStayed() {
        EXPECT_EQ(G().goDatabase, inUse);
        EXPECT_EQ(G().gsDatabasePath, db.Path());
        EXPECT_EQ(G().gsLanguage, "English");
        EXPECT_EQ(G().gsUsername, "ADMIN");
        EXPECT_EQ(G().gsFamilyName, "ADMIN");
        EXPECT_EQ(PathFile(), "(none)");
        EXPECT_TRUE(calendar.enabled);
        EXPECT_EQ(calendar.miOperationInProgress(), 0);
        EXPECT_TRUE(platform.launcher->restarts.isEmpty());
        // The window has its own way to the database, which must lead to the same object as the
        // program state.
        EXPECT_EQ(&calendar.datTolvane().Db(), inUse.get());
    }

    TempDatabase db;
    FakePlatform platform;
    WatchedCalendar calendar;
    QTemporaryDir other;
    std::shared_ptr<Database> inUse;
    std::shared_ptr<Database> chosen;
};

const QString kNotConnected =
    "The connection to a different database has failed or was not completed! The current database will remain in "
    "use.";

}  // namespace

TEST_F(Connect, AFileThatIsNotAnotherDatabaseShowsC1AndKeepsTheDatabaseInUse) {
    // The file name is the right one, so only the content, 4096 bytes of 'x', can cause the
    // refusal.
    const QString notADatabase = QDir(other.path()).filePath("sub/Tolvane.mdb");
    QDir(other.path()).mkdir("sub");
    QFile f(notADatabase);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    // A database cut short after its first pages.
    QTemporaryDir damagedDir;
    // Each bad file needs a folder of its own, because all of them must carry the name Tolvane.mdb
    // to get past the check of the name.
    const QString damaged = QDir(damagedDir.path()).filePath("Tolvane.mdb");
    {
        // The inner block closes both files at its end, so the 3072 bytes copied are on disk
        // before the command opens the result.
        QFile whole(db.Path());
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile cut(damaged);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(3 * 1024));
    }
    QTemporaryDir wrongKeyDir;
    const QString wrongKey = QDir(wrongKeyDir.path()).filePath("Tolvane.mdb");
    // A complete database that differs from an acceptable one only by its key.
    Database::CreateNew(wrongKey, "another key");

    // In order: a cancelled dialog, a wrong file name, the database already in use, its folder
    // with the name in capitals, a file of plain bytes, a truncated database, one under another
    // key, and a path in a folder that does not exist.
    const std::optional<QString> choices[] = {std::nullopt, QDir(other.path()).filePath("MyTolvane.mdb"),
                                              db.Path(),    QDir(db.Folder()).filePath("TOLVANE.MDB"),
                                              notADatabase, damaged,
                                              wrongKey,     QDir(other.path()).filePath("missing/Tolvane.mdb")};
    // The rounds share one fixture without a reset. This works because each must end in the state
    // it began with, which ExpectStayed checks before the next choice is queued.
    for (const std::optional<QString>& choice : choices) {
        SCOPED_TRACE(choice.value_or("(cancel)").toStdString());
        platform.dialog->files.push_back(choice);
        ScriptedAnswerer answers;
        answers.Click("OK");
        EXPECT_EQ(ConnectToAnotherDatabase(calendar), ConnectOutcome::Stayed);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Warning!...");
        EXPECT_EQ(answers.messages[0].text, kNotConnected);
        ExpectStayed();
    }
}

TEST_F(Connect, AnUnconfiguredDatabaseIsOfferedARestartAndNoGoesBackSilently) {
    // ConfigureChosen is not called, so the file opens with the right key but lacks the settings
    // the connection asks for.
    platform.dialog->files.push_back(ChosenPath());
    {
        ScriptedAnswerer answers;
        answers.Click("No");
        EXPECT_EQ(ConnectToAnotherDatabase(calendar), ConnectOutcome::Stayed);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Warning!...");
        EXPECT_TRUE(answers.messages[0].text.startsWith("The new database you are attempting to use (" + ChosenPath() +
                                                        ") has not been configured!"));
        EXPECT_EQ(answers.messages[0].captions, QStringList({"Yes", "No"}));
    }
    ExpectStayed();

    // Any other answer, a closed box included, restarts on the chosen file through the menu command.
    platform.dialog->files.push_back(ChosenPath());
    ScriptedAnswerer answers;
    // -1 stands for the box closed without a button. Only an explicit "No" goes back.
    answers.Click(-1);
    mnuFileConnectToDatabase_Click(calendar, nullptr);
    EXPECT_EQ(platform.launcher->restarts.size(), 1);
    EXPECT_EQ(PathFile(), ChosenPath() + "\r\n");
    // Unload is the sole call: the running window loads nothing from the chosen file, as the
    // restarted program is to take it up through the path file.
    EXPECT_EQ(calendar.calls, QStringList{"Unload"});
}

TEST_F(Connect, EachMissingConditionMakesTheDatabaseUnconfigured) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"no language", "UPDATE Configuration SET Language = ''"},
        {"no security answer", "UPDATE Configuration SET RestrictWithPassword = ''"},
        {"no open year", "UPDATE FiscalYear SET Active = 0"},
        {"vacation in other letters", "UPDATE Categories SET Category = 'vacances'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the year and category that the previous round added, so that ConfigureChosen
        // starts afresh. Rows whose FiscalYear is '%%%%%' are left in place.
        chosen->Execute("DELETE FROM FiscalYear WHERE FiscalYear <> '%%%%%'");
        chosen->Execute("DELETE FROM Categories WHERE FiscalYear <> '%%%%%'");
        ConfigureChosen("No");
        // Breaks a single condition of an otherwise complete configuration. In the last case
        // 'vacances' replaces "Vacances", so the category must match in upper and lower case too.
        chosen->Execute(c.sql);
        platform.dialog->files.push_back(ChosenPath());
        ScriptedAnswerer answers;
        // The question is answered in English although the chosen database may already say French:
        // the language changes only with the reload.
        answers.Click("No");
        EXPECT_EQ(ConnectToAnotherDatabase(calendar), ConnectOutcome::Stayed);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].text.contains("has not been configured"));
        ExpectStayed();
    }
}

TEST_F(Connect, AWrongPasswordThenCancelKeepsTheLoggedInUser) {
    ConfigureChosen("Yes");
    Rows::User(*chosen, "JDOE", HashPassword("SECRET"), "Doe", "John", "E-17", "Nursing");
    G().gsPassword.clear();
    // Set beforehand to a value that the failed log-ins could overwrite; it must still be -1 at
    // the end.
    G().giChangePassword = -1;
    platform.dialog->files.push_back(ChosenPath());
    ScriptedAnswerer answers;
    // Five answers make five messages: log-ins at indexes 0, 2 and 4, and the warnings about the
    // wrong password at 1 and 3.
    answers.LogIn("JDOE", "WRONG").Click("OK").LogIn("JDOE", "WRONG").Click("OK").CancelLogIn();
    EXPECT_EQ(ConnectToAnotherDatabase(calendar), ConnectOutcome::Stayed);
    ASSERT_EQ(answers.messages.size(), 5);
    EXPECT_TRUE(answers.messages[0].logIn);
    EXPECT_EQ(answers.messages[1].picture, kPictureAshamed);
    EXPECT_TRUE(answers.messages[4].logIn);
    ExpectStayed();
    EXPECT_EQ(G().giChangePassword, -1);
}

TEST_F(Connect, AValidLogInReloadsTheWindowOnTheChosenDatabase) {
    ConfigureChosen("Yes");
    Rows::User(*chosen, "JDOE", HashPassword("SECRET"), "Doe", "John", "E-17", "Nursing");
    // Leftovers of the old database. The reload must empty the category and replace "Sales" with
    // the user's own department.
    G().gsCategory = "Vacation";
    G().gsDepartment = "Sales";
    platform.dialog->files.push_back(ChosenPath());
    ScriptedAnswerer answers;
    // Typed in small letters, yet accepted against the stored "JDOE" and the hash of "SECRET".
    // "Oui" answers the question that follows, and the path file is written on it.
    answers.LogIn("jdoe", "secret", true).Click("Oui");
    EXPECT_EQ(ConnectToAnotherDatabase(calendar), ConnectOutcome::Reloaded);

    // The texts follow the chosen database's language from the reload on.
    ASSERT_EQ(answers.messages.size(), 2);
    // Index 0 is the log-in itself, so the confirmation is the second message.
    EXPECT_EQ(answers.messages[1].title, "Veuillez confirmer!...");
    EXPECT_EQ(answers.messages[1].captions, QStringList({"Oui", "Non"}));
    EXPECT_EQ(PathFile(), ChosenPath() + "\r\n");

    const ProgramState& g = G();
    EXPECT_EQ(g.goDatabase->Path(), ChosenPath());
    EXPECT_EQ(g.gsDatabasePath, ChosenPath());
    EXPECT_EQ(g.gsLanguage, "French");
    EXPECT_EQ(g.giRestrictWithPassword, -1);
    EXPECT_EQ(g.gsUsername, "JDOE");
    // A restricted user stays fixed to his own selection; the old database's category is forgotten.
    EXPECT_EQ(g.gsFamilyName, "Doe");
    EXPECT_EQ(g.gsDepartment, "Nursing");
    EXPECT_TRUE(g.gsCategory.isEmpty());
    EXPECT_EQ(g.glSelectedDate, platform.clock->Today());
    EXPECT_EQ(g.giChangePassword, -1);
    EXPECT_EQ(g.giActiveFiscalYearExists, -1);
    EXPECT_EQ(g.giDefaultCategoriesExist, -1);
    // No year holds today in the stand-in: one step toward today, the total blanked.
    EXPECT_EQ(calendar.calls, QStringList({"IdentifyFiscalYear", "LoadCaptionsAndTitles", "SetColors", "ClearCalendar",
                                           "LoadCalendarDates", "next -1", "ReloadSelectionLists",
                                           "UpdateMenuProperties", "ShowNoYearTotal"}));
    // The flag seen as -1 during the year step must be cleared, or later year changes would still
    // run with it set.
    EXPECT_EQ(calendar.miSkipIdentifyFiscalYear(), 0);
    EXPECT_TRUE(calendar.enabled);
    EXPECT_EQ(calendar.miOperationInProgress(), 0);
    // The log-in is stamped in the chosen database, read here through the test's own handle.
    EXPECT_FALSE(chosen->Query("SELECT LastLogIn FROM Security WHERE Username = 'JDOE'").rows[0][0].isNull());
}

TEST_F(Connect, WithoutSecurityTheReloadRemindsOfTheBackupAndNoKeepsThePathFile) {
    ConfigureChosen("No");
    chosen->Execute("UPDATE Configuration SET LastBackUpDate = 0");
    G().gsFamilyName = "Tremblay";
    platform.dialog->files.push_back(ChosenPath());
    ScriptedAnswerer answers;
    // Without security no log-in is shown: "OK" closes the backup reminder, and "Non" declines the
    // question that would write the path file.
    answers.Click("OK").Click("Non");
    EXPECT_EQ(ConnectToAnotherDatabase(calendar), ConnectOutcome::Reloaded);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "Mise en garde!...");
    EXPECT_EQ(PathFile(), "(none)");
    EXPECT_EQ(G().giRestrictWithPassword, 0);
    // The name set above belonged to the old selection, and no restricted user supplies a new one.
    EXPECT_TRUE(G().gsFamilyName.isEmpty());
}

TEST_F(Connect, AnEmptyConfigurationIsFatalAndUnloadsTheWindow) {
    ConfigureChosen("No");
    // Blank settings in an existing row lead to the offer of a restart; with no row at all the
    // read itself fails with error 3021, which is fatal.
    chosen->Execute("DELETE FROM Configuration");
    platform.dialog->files.push_back(ChosenPath());
    ScriptedAnswerer answers;
    answers.Click("OK");
    mnuFileConnectToDatabase_Click(calendar, nullptr);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "A fatal error has occurred!...");
    EXPECT_EQ(answers.messages[0].text,
              "The following error has occured as the system was attempting to connect to "
              "the specified database (" +
                  ChosenPath() +
                  ")!\r\n\r\n3021: No current record.\r\n\r\n«Tolvane» will now be "
                  "shut down!");
    EXPECT_EQ(answers.messages[0].picture, kPicturePaniquing);
    // The failure comes before the reload, so no loader has run when the window is unloaded.
    EXPECT_EQ(calendar.calls, QStringList{"Unload"});
}

TEST_F(Connect, NothingHappensWhileAMonthIsZoomed) {
    // A nonzero first date marks a zoomed month, and the command must then return before it opens
    // the file dialog.
    calendar.zoomFirstDate = DateSerial(2026, 12, 1);
    platform.dialog->files.push_back(ChosenPath());
    ScriptedAnswerer answers;
    EXPECT_EQ(ConnectToAnotherDatabase(calendar), ConnectOutcome::Stayed);
    EXPECT_TRUE(platform.dialog->titles.isEmpty());
    // The choice was queued so that a dialog opened by mistake would have an answer. It was not
    // used, so it is taken out again.
    platform.dialog->files.clear();
}
