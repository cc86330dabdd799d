/*
 * Runs the same connection through the real main window, from its menu action to what the user
 * then sees. SetUp loads the window on the English database and prepares a French one that
 * requires a log-in but has no fiscal year. A test adds the year it needs, or none, queues the
 * file and the answers, and calls Connect. The checks then read the title, menu text, colours,
 * selection boxes and total from the widgets, so they show whether the reload reached the screen.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"
#include "ui/WindowsToolkit.h"

namespace {

// The main window loaded on an English database without security, the administrator's run; a second,
// French database beside it to connect to.
class ConnectWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Rows::SetConfiguration(db.Db(), "English", "No");
        Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
        Rows::Category(db.Db(), "2026", "Vacation");
        Rows::Employee(db.Db(), "2026", "Sales", "Tremblay", "Anne", "E-1");
        // With a backup dated today, loading the window brings up no reminder that would use up a
        // scripted answer.
        db.Db().Execute("UPDATE Configuration SET LastBackUpDate = ?", {platform.clock->Today()});
        G().gsLanguage = "English";
        G().gsUsername = "ADMIN";

        Database::CreateNew(ChosenPath(), TempDatabase::Key());
        chosen = Database::Open(ChosenPath(), TempDatabase::Key());
        Rows::SetConfiguration(*chosen, "French", "Yes");
        // A background of its own lets a test tell that the colours were taken from the chosen
        // database.
        chosen->Execute("UPDATE Configuration SET Background = ?, LastBackUpDate = ?",
                        {0x80FF80, platform.clock->Today()});
        // The category refers to 2026 although that year has no row yet; the tests add the fiscal
        // year themselves, which lets one of them use 2024 instead.
        Rows::Category(*chosen, "2026", "Vacances");
        Rows::User(*chosen, "ADMIN", HashPassword("ADMINPW"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
        Rows::User(*chosen, "JDOE", HashPassword("SECRET"), "Doe", "John", "E-17", "Nursing");

        window = std::make_unique<Calendar>();
        window->Form_Load();
        // Confirms the starting point. As a fatal check in SetUp, its failure also keeps the test
        // body from running on a window that did not load.
        ASSERT_EQ(window->windowTitle(), QString::fromUtf8("«Tolvane»   -   Fiscal year 2026"));
    }

    QString ChosenPath() const { return QDir(other.path()).filePath("Tolvane.mdb"); }
    QString Label(const QString& name) { return window->findChild<QLabel*>(name)->text(); }
    QComboBox* Box(const QString& name) { return window->findChild<QComboBox*>(name); }
    // Goes through the menu action by name, so a missing or unavailable action fails here and not
    // in the later checks.
    void Connect() { EXPECT_TRUE(Trigger(*window, "mnuFileConnectToDatabase")); }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    QTemporaryDir other;
    std::shared_ptr<Database> chosen;
    // Declared last, so it is destroyed first, while the databases, the platform and the answerer
    // it was loaded with still exist.
    std::unique_ptr<Calendar> window;
};

}  // namespace

TEST_F(ConnectWindow, TheAdministratorsLogInReloadsTitleListsLanguageAndColours) {
    Rows::FiscalYear(*chosen, "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    Rows::Department(*chosen, "2026", "Nursing");
    Rows::Department(*chosen, "2026", "Kitchen");
    Rows::Employee(*chosen, "2026", "Nursing", "Doe", "John", "E-17");
    platform.dialog->files.push_back(ChosenPath());
    // The first answer fills in the log-in in small letters, the second accepts the question that
    // writes the path file.
    answers.LogIn("admin", "adminpw").Click("Oui");
    Connect();

    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("«Tolvane»   -   Année fiscale 2026"));
    // The ampersands that mark the access key are removed, so the comparison covers the words
    // alone.
    EXPECT_EQ(window->MenuAction("mnuFileConnectToDatabase")->text().remove('&'),
              QString::fromUtf8("Exploiter une autre base de données"));
    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), ProgramColor(0x80FF80));
    QStringList departments;
    for (int i = 0; i < Box("cboDEPARTMENTS")->count(); ++i) {
        departments << Box("cboDEPARTMENTS")->itemText(i);
    }
    // The old database's employee belongs to "Sales". Its absence shows that the list was refilled
    // and not merely added to.
    EXPECT_TRUE(departments.contains("Nursing") && departments.contains("Kitchen") && !departments.contains("Sales"))
        << departments.join(", ").toStdString();
    // The administrator may choose any employee, unlike the restricted user of the next test,
    // whose boxes are locked.
    EXPECT_TRUE(Box("cboEMPLOYEES")->isEnabled());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(CalendarProbe(*window).Variables().miOperationInProgress, 0);
    // The path file lies beside the database the program started with, not beside the chosen one.
    QFile pathFile(QDir(db.Folder()).filePath("DatabasePath.txt"));
    ASSERT_TRUE(pathFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(pathFile.readAll()), ChosenPath() + "\r\n");
}

TEST_F(ConnectWindow, ARestrictedUserGetsHisOwnDepartmentAndNameFixedInTheBoxes) {
    Rows::FiscalYear(*chosen, "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    Rows::Department(*chosen, "2026", "Nursing");
    // A second department gives the box something else to show, so "Nursing" must come from the
    // user's own record.
    Rows::Department(*chosen, "2026", "Kitchen");
    Rows::Employee(*chosen, "2026", "Nursing", "Doe", "John", "E-17");
    platform.dialog->files.push_back(ChosenPath());
    answers.LogIn("jdoe", "secret").Click("Non");
    Connect();

    EXPECT_TRUE(answers.Done());
    EXPECT_FALSE(Box("cboEMPLOYEES")->isEnabled());
    EXPECT_FALSE(Box("cboDEPARTMENTS")->isEnabled());
    // The entry is built as family name, first name and number, and must match the employee row
    // added above for E-17.
    EXPECT_EQ(Box("cboEMPLOYEES")->currentText(), "Doe,  John ..... E-17");
    EXPECT_EQ(Box("cboDEPARTMENTS")->currentText(), "Nursing");
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ConnectWindow, WithNoYearHoldingTodayTheBoxesAreEmptyAndTheTotalReadsDashes) {
    // The only year is 2024, which does not hold today, so the reload finds no year to select an
    // employee in.
    Rows::FiscalYear(*chosen, "2024", DateSerial(2024, 1, 1), DateSerial(2024, 12, 31));
    platform.dialog->files.push_back(ChosenPath());
    answers.LogIn("jdoe", "secret").Click("Non");
    Connect();

    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(Label("lblANNUAL_TOTAL_TIME"), "   -------");
    // The title says that no year is defined although 2024 exists, because no year was found for
    // today.
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("«Tolvane»   -   Aucune année fiscale définie"));
    EXPECT_TRUE(Box("cboEMPLOYEES")->currentText().isEmpty());
    EXPECT_TRUE(Box("cboDEPARTMENTS")->currentText().isEmpty());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ConnectWindow, AnEmptyConfigurationShowsTheFatalErrorAndTheWindowUnloads) {
    chosen->Execute("DELETE FROM Configuration");
    platform.dialog->files.push_back(ChosenPath());
    // One "OK" is enough: the configuration is read before any log-in is asked for, even though
    // this database was set up to require one.
    answers.Click("OK");
    Connect();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "A fatal error has occurred!...");
    EXPECT_FALSE(window->isVisible());
}
