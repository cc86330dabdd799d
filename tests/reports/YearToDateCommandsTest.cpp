// The year-to-date menu commands: rights, the three ends of a run, and the report window shown over
// a usable main window.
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

// The members are built anew for each test, but G() is shared by the whole program, so SetUp fills
// in every global the commands are tested with. The members are destroyed in reverse order, which
// takes the main window away before the answers, the platform and the database.
class YearToDateCommands : public ::testing::Test {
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
        // One employee and one monitored category are all the data SetUp provides. It adds no
        // attendance record, and both reports are still expected to show a window.
        Rows::CategoryRow c;
        c.year = "2026";
        c.category = "Vacation";
        c.requireMonitoring = true;
        Rows::Category(db.Db(), c);
        services.window.show();
    }

    // The report window's state while it is shown, then Exit.
    using Seen = ShownReport;
    // Returns once the command has ended, whether its window was shown and left by Exit or a
    // message ended the run. In the second case shown is false.
    Seen ShowAndExit(void (*command)(MainWindowServices&, QWidget*)) {
        return ShowReportAndExit(services.window, [&] { command(services, &services.window); });
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    // The menu captions become the report titles, with the employee's name and the department in
    // capitals added for the individual report.
    ReportingMainWindow services{{{"mnuReportsGlobalYTD", QStringLiteral("Global year-to-date statistics")},
                                  {"mnuReportsIndividualYTD", QStringLiteral("Individual year-to-date statistics")}}};
};

}  // namespace

TEST_F(YearToDateCommands, BothReportsShowOverAUsableMainWindowAndPutItBack) {
    struct Case {
        const char* name;
        void (*command)(MainWindowServices&, QWidget*);
        QString title;
    };
    // The individual report has to stay last, because the check for progress after the loop reads
    // the calls left by the final pass.
    const Case cases[] = {
        {"global", &mnuReportsGlobalYTD_Click, "Global year-to-date statistics"},
        {"individual", &mnuReportsIndividualYTD_Click, "Individual year-to-date statistics  -  Jane Doe (SALES)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.calls.clear();
        const Seen seen = ShowAndExit(c.command);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_TRUE(seen.mainEnabled) << "a disabled parent would disable the report window";
        EXPECT_TRUE(seen.reportEnabled);
        EXPECT_TRUE(seen.reportIsModal) << "its modality keeps input from the main window";
        // The hours are checked twice: here as they were while the window was up, and below as
        // they are after Exit. A value changed for the report and put back later would fail the
        // first check.
        EXPECT_EQ(seen.hours, 6.0f);
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f) << "never written";
        EXPECT_EQ(services.calls.front(), "hourglass");
        EXPECT_EQ(services.calls.back(), "enabled");
        EXPECT_TRUE(services.window.isEnabled());
        EXPECT_EQ(Modal::OpenCount(), 0);
    }
    // The list was cleared at the start of each pass, so it now holds the individual report's
    // calls alone and says nothing of the global one.
    EXPECT_FALSE(services.calls.contains("progress Compiling statistics for Jane Doe..."))
        << "the individual report shows no progress";
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(YearToDateCommands, AFailingReadEndsOnTheErrorPathWithNoWindow) {
    // Takes away only the attendance table, so employee and category stay readable. Both commands
    // run against the same broken database, since the name is not restored between passes.
    db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Gone");
    for (auto command : {&mnuReportsGlobalYTD_Click, &mnuReportsIndividualYTD_Click}) {
        answers.messages.clear();
        services.calls.clear();
        answers.Click(0);
        const Seen seen = ShowAndExit(command);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Sorry!...");
        // Only the end of the text is compared: a blank line, then the error number and SQLite's
        // own message. The wording before it is left open.
        EXPECT_TRUE(answers.messages[0].text.endsWith("\r\n\r\n1: no such table: AttendanceRecords"))
            << answers.messages[0].text.toStdString();
        EXPECT_TRUE(services.window.isEnabled());
        EXPECT_EQ(services.calls.back(), "enabled");
        // A run that fails midway must leave the hours at 6 too, not just one that completes.
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
    }
}

TEST_F(YearToDateCommands, AReasonEndsTheGlobalReportWithNoWindow) {
    // SetUp's single employee becomes inactive, which leaves the global report nobody to list. The
    // outcome is a message with the reason and no window, although every read succeeds.
    db.Db().Execute("UPDATE Employees SET Active = 0");
    answers.Click(0);
    const Seen seen = ShowAndExit(&mnuReportsGlobalYTD_Click);
    EXPECT_FALSE(seen.shown);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.endsWith(U("«There are no employees listed in your database!»")));
    EXPECT_TRUE(services.window.isEnabled());
}

// Under security an ordinary user runs an individual report only on himself, and no global report.
TEST_F(YearToDateCommands, ARestrictedUserIsRefusedAnyoneElseAndEveryGlobalReport) {
    G().giRestrictWithPassword = -1;
    G().gsUsername = QStringLiteral("MROY");
    // Links the login to Marc Roy, E-2, while Jane Doe is still selected, so the first individual
    // run is for someone else. Marc has no row in Employees, and his own report below is expected
    // to show all the same.
    Rows::User(db.Db(), "MROY", HashPassword("WXYZ"), "Roy", "Marc", "E-2", "Sales");
    for (auto command : {&mnuReportsGlobalYTD_Click, &mnuReportsIndividualYTD_Click}) {
        answers.messages.clear();
        services.calls.clear();
        answers.Click(0);
        const Seen seen = ShowAndExit(command);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
        // The first call of a permitted run is "hourglass", so its absence shows that rights are
        // checked before the main window is touched.
        EXPECT_TRUE(services.calls.isEmpty()) << "nothing else is touched";
    }
    // His own selection runs.
    G().gsFamilyName = QStringLiteral("Roy");
    // Name and number are changed together to match the user's row. The department stays Sales,
    // which is his as well.
    G().gsFirstName = QStringLiteral("Marc");
    G().gsEmployeeID = QStringLiteral("E-2");
    // Removes the last refusal, so that the final check proves this run showed no message.
    answers.messages.clear();
    const Seen seen = ShowAndExit(&mnuReportsIndividualYTD_Click);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(answers.messages.isEmpty());
}
