// The time-bank statistics menu commands: rights, the three ends of a run, and the report window shown
// over a usable main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "reports/Reports.h"
#include "reports/ReportsMenu.h"
#include "support/Fakes.h"
#include "support/ReportWindowWatch.h"
#include "support/ReportingMainWindow.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"
#include "ui/WindowsToolkit.h"

namespace {

// GoogleTest builds a new fixture for each test, so the database, the scripted answers and the
// main window start over, while G() outlives them. SetUp therefore writes again the language,
// fiscal year and employee selection that the tests rely on.
class TimeBankStatisticsCommands : public ::testing::Test {
protected:
    void SetUp() override {
        auto& g = G();
        g.gsLanguage = QStringLiteral("English");
        g.gsFiscalYear = QStringLiteral("2026");
        g.glFiscalYearStartDate = DateSerial(2026, 1, 1);
        g.glFiscalYearEndDate = DateSerial(2026, 12, 31);
        g.gsDepartment = QStringLiteral("Sales");
        g.gsFamilyName = QStringLiteral("Doe");
        g.gsFirstName = QStringLiteral("Jane");
        g.gsEmployeeID = QStringLiteral("E-1");
        // The hours the Reports menu kept are the main window's own, out of a report's reach: the
        // hours stay as the last employee formatted left them.
        g.gsngHoursPerWorkingDay = 6.0f;
        Rows::FiscalYear(db.Db(), "2026", g.glFiscalYearStartDate, g.glFiscalYearEndDate);
        Rows::Employee(db.Db(), "2026", "Sales", "Doe", "Jane", "E-1");
        TimeBankRecord("Doe", "Jane", "E-1");
        services.window.show();
    }

    // Adds one time-bank record for the given person without touching Employees. The hours are
    // left at the row's default, because these tests look at how a command ends and not at
    // amounts.
    void TimeBankRecord(const QString& family, const QString& first, const QString& id) {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.familyName = family;
        r.firstName = first;
        r.employeeId = id;
        r.category = "Time accumulated";
        r.date = DateSerial(2026, 3, 2);
        r.systemRestricted = true;
        Rows::Record(db.Db(), r);
    }

    // The report window's state while it is shown, then Exit.
    using Seen = ShownReport;
    // Runs the command inside the watcher, with the same window as both the watched main window
    // and the command's parent. A run that ends in a message returns with shown false, so tests
    // check that field before the others.
    Seen ShowAndExit(void (*command)(MainWindowServices&, QWidget*)) {
        return ShowReportAndExit(services.window, [&] { command(services, &services.window); });
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    // These captions feed the report titles. The global title repeats its caption as it stands;
    // the individual one adds two blanks, a dash, the name and the department in capitals, as in
    // "Jane Doe (SALES)".
    ReportingMainWindow services{{{"mnuReportsGlobalTimeBankStats", U("«Time Bank» statistics  -  All employees")},
                                  {"mnuReportsIndividualTimeBankStats", U("Individual «Time Bank» statistics")}}};
};

}  // namespace

TEST_F(TimeBankStatisticsCommands, BothReportsShowOverAUsableMainWindowAndPutItBack) {
    struct Case {
        const char* name;
        void (*command)(MainWindowServices&, QWidget*);
        QString title;
    };
    const Case cases[] = {
        {"global", &mnuReportsGlobalTimeBankStats_Click, U("«Time Bank» statistics  -  All employees")},
        {"individual", &mnuReportsIndividualTimeBankStats_Click,
         U("Individual «Time Bank» statistics  -  Jane Doe (SALES)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that front() and back() below belong to this run and not to the
        // one before.
        services.calls.clear();
        const Seen seen = ShowAndExit(c.command);
        // Stops the test here if no window came up, since the remaining fields describe a window
        // that was shown.
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_TRUE(seen.mainEnabled);
        EXPECT_TRUE(seen.reportEnabled);
        EXPECT_TRUE(seen.reportIsModal);
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f) << "never written";
        // Only the two ends of the call list are fixed: the hourglass comes first and enabling the
        // main window comes last. Whatever a run reports in between may change freely.
        EXPECT_EQ(services.calls.front(), "hourglass");
        EXPECT_EQ(services.calls.back(), "enabled");
        EXPECT_TRUE(services.window.isEnabled());
        EXPECT_EQ(Modal::OpenCount(), 0);
    }
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(TimeBankStatisticsCommands, AFailingReadEndsOnTheErrorPathWithNoWindow) {
    // Employees and the fiscal year stay readable, so the failure comes from the attendance table.
    // The rename needs no undoing, as the next test has its own database.
    db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Gone");
    for (auto command : {&mnuReportsGlobalTimeBankStats_Click, &mnuReportsIndividualTimeBankStats_Click}) {
        answers.messages.clear();
        services.calls.clear();
        // Scripted before the command starts, because the message is answered while ShowAndExit is
        // still running. Each pass shows one message and so needs one click.
        answers.Click(0);
        const Seen seen = ShowAndExit(command);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Sorry!...");
        EXPECT_TRUE(answers.messages[0].text.endsWith("\r\n\r\n1: no such table: AttendanceRecords"))
            << answers.messages[0].text.toStdString();
        EXPECT_TRUE(services.window.isEnabled());
        EXPECT_EQ(services.calls.back(), "enabled");
    }
}

TEST_F(TimeBankStatisticsCommands, NoTimeBankRecordEndsWithTheReasonAndNoWindow) {
    // Removes the single record SetUp added and keeps the employee, which leaves missing records
    // as the reason for ending.
    db.Db().Execute("DELETE FROM AttendanceRecords");
    answers.Click(0);
    const Seen seen = ShowAndExit(&mnuReportsIndividualTimeBankStats_Click);
    EXPECT_FALSE(seen.shown);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.endsWith(U("were found for this employee!»")));
    EXPECT_TRUE(services.window.isEnabled());
}

// Under security an ordinary user sees only his own time bank.
TEST_F(TimeBankStatisticsCommands, ARestrictedUserIsRefusedAnyoneElseAndTheGlobalReport) {
    G().giRestrictWithPassword = -1;
    G().gsUsername = QStringLiteral("MROY");
    // Ties the login MROY to Marc Roy, E-2, while the selection is still Jane Doe, E-1, from
    // SetUp. The individual report is refused for that mismatch, the global one whoever is
    // selected.
    Rows::User(db.Db(), "MROY", HashPassword("WXYZ"), "Roy", "Marc", "E-2", "Sales");
    // Marc needs a record of his own for the last run, which would otherwise end with the
    // no-records reason. He gets no row in Employees, and his report is still expected to show.
    TimeBankRecord("Roy", "Marc", "E-2");
    for (auto command : {&mnuReportsGlobalTimeBankStats_Click, &mnuReportsIndividualTimeBankStats_Click}) {
        answers.messages.clear();
        services.calls.clear();
        answers.Click(0);
        const Seen seen = ShowAndExit(command);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
        // A permitted run starts with "hourglass", so an empty list proves that the refusal comes
        // before the run begins.
        EXPECT_TRUE(services.calls.isEmpty()) << "nothing else is touched";
    }
    G().gsFamilyName = QStringLiteral("Roy");
    G().gsFirstName = QStringLiteral("Marc");
    G().gsEmployeeID = QStringLiteral("E-2");
    // Drops the refusal left by the loop's last pass, so the empty list at the end speaks for this
    // run alone. No click is scripted because no message is expected.
    answers.messages.clear();
    const Seen seen = ShowAndExit(&mnuReportsIndividualTimeBankStats_Click);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(answers.messages.isEmpty());
}
