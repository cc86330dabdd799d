// The menu commands of the lists of records and of the extract: rights, the three ends of a run,
// and the report window shown over a usable main window.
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
#include "reports/ListReportsMenu.h"
#include "reports/Reports.h"
#include "support/Fakes.h"
#include "support/ReportWindowWatch.h"
#include "support/ReportingMainWindow.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"
#include "ui/WindowsToolkit.h"

namespace {

using Command = void (*)(MainWindowServices&, QWidget*);

// One menu command with the window title it must produce from the data of SetUp.
struct Member {
    const char* name;
    Command command;
    bool global;
    QString title;
};

// The tests that walk this table put every command through the same checks, so a new list command
// is covered by adding a row. The titles depend on SetUp: Jane Doe of Sales is the selected
// employee and Vacation the selected category. The extract counts two records because it includes
// the time-bank one, which the ordinary lists leave out. The table is built on the first call and
// then kept.
const std::vector<Member>& Members() {
    static const std::vector<Member> members = {
        {"global list", &mnuReportsGlobalListAll_Click, true, "Global list of ALL attendance records"},
        {"individual list", &mnuReportsIndividualListAll_Click, false,
         "Individual list of ALL attendance records  -  Jane Doe (SALES)"},
        {"global not excused", &mnuReportsGlobalAbsencesNotExcused_Click, true, "Global list  -  Absences not excused"},
        {"individual not excused", &mnuReportsIndividualAbsencesNotExcused_Click, false,
         "Individual list  -  Absences not excused  -  Jane Doe (SALES)"},
        {"global time bank", &mnuReportsGlobalAllTimeBankRecords_Click, true,
         U("«Time Bank» details  -  All employees")},
        {"individual time bank", &mnuReportsIndividualAllTimeBankRecords_Click, false,
         U("Individual «Time Bank» details  -  Jane Doe (SALES)")},
        {"extract", &mnuReportsExtractAll_Click, true, "Global list of ALL attendance records  -  2 records found"},
        {"monthly global", &mnuReportsMonthlyListAllEmpl_Click, true, "Monthly attendance records list -  GLOBAL"},
        {"monthly individual", &mnuReportsMonthlyListSpecificEmpl_Click, false,
         "Monthly attendance records list  -  Jane Doe (SALES)"},
        {"monthly category", &mnuReportsMtlyListAllEmplOneCateg_Click, true,
         "Monthly list - ALL employees - Selected category"},
        {"monthly employee and category", &mnuReportsMtlyListOneEmplOneCateg_Click, false,
         "Monthly Vacation list -  Jane Doe (SALES)"},
        {"category of the year", &mnuReportsSpecificCategoryALL_Click, true,
         "Global list of records - Selected category"},
        {"category of the year, individual", &mnuReportsSpecificCategoryEmployee_Click, false,
         "Individual list of records - Selected category  -  Jane Doe (SALES)"},
    };
    return members;
}

// The commands take no report inputs: they read the selection, the fiscal year and the rights from
// the global state. The fixture therefore sets that state and the database rows together, and the
// two must agree for a report to find its data.
class ListCommands : public ::testing::Test {
protected:
    void SetUp() override {
        auto& g = G();
        g.gsLanguage = QStringLiteral("English");
        // Security is off, so rights play no part unless a test turns it on.
        g.giRestrictWithPassword = 0;
        g.gsFiscalYear = QStringLiteral("2026");
        g.glFiscalYearStartDate = DateSerial(2026, 1, 1);
        g.glFiscalYearEndDate = DateSerial(2026, 12, 31);
        // The same names and ID as the employee and the records below; with any other selection
        // the individual reports would end with a reason instead of a window.
        g.gsDepartment = QStringLiteral("Sales");
        g.gsGroupName.clear();
        g.gsFamilyName = QStringLiteral("Doe");
        g.gsFirstName = QStringLiteral("Jane");
        g.gsEmployeeID = QStringLiteral("E-1");
        // The hours the Reports menu kept are the main window's own, out of a report's reach: the
        // hours stay as the last employee formatted left them.
        g.gsngHoursPerWorkingDay = 6.0f;
        g.gsCategory = QStringLiteral("Vacation");
        // The month has to contain the records' date, 2 March, or the monthly lists would find
        // nothing.
        services.zoomedMonth = {DateSerial(2026, 3, 1), DateSerial(2026, 3, 31), QStringLiteral("Mar 2026")};
        Rows::FiscalYear(db.Db(), "2026", g.glFiscalYearStartDate, g.glFiscalYearEndDate);
        Rows::Employee(db.Db(), "2026", "Sales", "Doe", "Jane", "E-1");
        Rows::Category(db.Db(), "2026", "Vacation");
        Rows::CategoryRow bank;
        bank.year = "2026";
        bank.category = "Time accumulated";
        bank.systemRestricted = true;
        Rows::Category(db.Db(), bank);
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.familyName = "Doe";
        r.firstName = "Jane";
        r.employeeId = "E-1";
        r.category = "Vacation";
        r.date = DateSerial(2026, 3, 2);
        // Not excused, so that the two lists of absences not excused have something to show as
        // well.
        r.justified = false;
        Rows::Record(db.Db(), r);
        // The same row is written a second time as a time-bank record, which gives the two
        // time-bank reports their data. It keeps the date and the excused flag of the first.
        r.category = "Time accumulated";
        r.systemRestricted = true;
        Rows::Record(db.Db(), r);
        // The main window has to be visible before a command runs, as the report opens over it.
        services.window.show();
    }

    // The report window's state while it is shown, then Exit.
    using Seen = ShownReport;
    // The command runs inside the helper, which notes the state of the report window while it is
    // open and then leaves it. If no window appears, as after a refusal or an error, the result
    // says so through its shown flag.
    Seen ShowAndExit(Command command) {
        return ShowReportAndExit(services.window, [&] { command(services, &services.window); });
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    // Declared last and so destroyed first: the main window goes while the database, the platform
    // and the answerer still exist.
    ReportingMainWindow services;
};

}  // namespace

TEST_F(ListCommands, EachReportShowsOverAUsableMainWindowAndPutsItBack) {
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        // The recorded calls pile up across commands. Without this, the first and last call
        // checked below could belong to an earlier report.
        services.calls.clear();
        const Seen seen = ShowAndExit(m.command);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, m.title);
        EXPECT_TRUE(seen.mainEnabled) << "a disabled parent would disable the report window";
        EXPECT_TRUE(seen.reportIsModal);
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
        // The order matters to the user: the hourglass comes before any other call, and enabling
        // the main window again is the last thing done.
        EXPECT_EQ(services.calls.front(), "hourglass");
        EXPECT_EQ(services.calls.back(), "enabled");
        EXPECT_TRUE(services.calls.contains("progress hidden"));
        EXPECT_EQ(Modal::OpenCount(), 0);
    }
    // Checked once after the loop, so it covers all commands: a report that succeeds shows no
    // message box.
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(ListCommands, AFailingReadEndsOnTheErrorPathWithNoWindow) {
    // All the reports depend on this table, so one rename makes each of them fail.
    db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Gone");
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        answers.messages.clear();
        services.calls.clear();
        // The answer has to be queued before the command starts, because the message box opens and
        // waits inside it.
        answers.Click(0);
        const Seen seen = ShowAndExit(m.command);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Sorry!...");
        // The text ends with the database's own error: code 1, SQLite's general error, and its
        // message after a blank line.
        EXPECT_TRUE(answers.messages[0].text.endsWith("\r\n\r\n1: no such table: AttendanceRecords"))
            << answers.messages[0].text.toStdString();
        // The error path has to undo what the start of the run did, or the user would be left with
        // a main window that no longer responds.
        EXPECT_TRUE(services.window.isEnabled());
        EXPECT_EQ(services.calls.back(), "enabled");
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
    }
}

TEST_F(ListCommands, NoDataShowsTheReasonWithNoWindow) {
    // The fiscal year, the employee and the categories stay, so only the records are missing and
    // the run ends with a reason, not an error.
    db.Db().Execute("DELETE FROM AttendanceRecords WHERE FiscalYear = '2026'");
    answers.Click(0);
    const Seen seen = ShowAndExit(&mnuReportsGlobalListAll_Click);
    EXPECT_FALSE(seen.shown);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.endsWith(U("\r\n\r\n«There are no attendance records in your database!»")));
    EXPECT_TRUE(services.window.isEnabled());
}

// Under security an ordinary user is refused every global report, called directly, and every
// individual one but on himself, before anything is read.
TEST_F(ListCommands, ARestrictedUserIsRefusedAnyoneElseAndEveryGlobalReport) {
    // Turns security on. The user is Marc Roy, while the selection from SetUp is still Jane Doe,
    // so the individual reports are refused along with the global ones.
    G().giRestrictWithPassword = -1;
    G().gsUsername = QStringLiteral("MROY");
    Rows::User(db.Db(), "MROY", HashPassword("WXYZ"), "Roy", "Marc", "E-2", "Sales");
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        answers.messages.clear();
        services.calls.clear();
        answers.Click(0);
        const Seen seen = ShowAndExit(m.command);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
        // No hourglass and no enabling: the refusal comes before the run touches the main window,
        // unlike the error path, which ends with "enabled".
        EXPECT_TRUE(services.calls.isEmpty()) << "nothing else is touched";
    }
    // His own selection runs.
    G().gsFamilyName = QStringLiteral("Roy");
    // Together with the family name and the ID this makes the selection match the user's row; the
    // department is Sales in both already.
    G().gsFirstName = QStringLiteral("Marc");
    G().gsEmployeeID = QStringLiteral("E-2");
    answers.messages.clear();
    answers.Click(0);
    const Seen seen = ShowAndExit(&mnuReportsIndividualListAll_Click);
    EXPECT_FALSE(seen.shown);
    ASSERT_EQ(answers.messages.size(), 1);
    // One message appears here too, so its text is what counts: the reason for missing data can
    // only come from a run that got past the rights check.
    EXPECT_TRUE(answers.messages[0].text.endsWith(U("«No attendance records were found for this employee!»")))
        << "runs: he has no records";
    // The global state outlives this test, and a fixture that does not set this flag itself would
    // otherwise start with security on.
    G().giRestrictWithPassword = 0;
}

// A failure after the check (a read fires no trigger: the records' comments fail only once read)
// takes the error path too, never an incomplete report.
TEST_F(ListCommands, AFailureAfterTheCheckEndsOnTheErrorPathWithNoWindow) {
    db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Kept");
    // A view takes the table's place with the same columns. The smallest 64-bit integer has no
    // positive counterpart, so abs() on it fails with an integer overflow, but only when the
    // Comment column is evaluated. Queries that leave the comment out still succeed, which lets
    // the check for data pass. A view has no rowid of its own, so the record number stands in
    // under that name.
    db.Db().Execute(
        "CREATE VIEW AttendanceRecords AS SELECT RecordNumber AS rowid, RecordNumber, FiscalYear, Department, "
        "GroupName, FamilyName, FirstName,"
        " EmployeeID, Category, RecordDate, TimeEntered, TimeMultiplicator, TotalTime, StartTime, EndTime, Justified,"
        " CASE WHEN abs(-9223372036854775808) THEN Comment END AS Comment, RecordDateTime, SystemRestricted,"
        " WholeDay, ConstitutesAnAbsence FROM Kept");
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        answers.messages.clear();
        services.calls.clear();
        answers.Click(0);
        const Seen seen = ShowAndExit(m.command);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Sorry!...");
        // Only the end of the text is compared. It shows that the failure came from the comment
        // column and not from a missing table or column.
        EXPECT_TRUE(answers.messages[0].text.endsWith(": integer overflow")) << answers.messages[0].text.toStdString();
        EXPECT_TRUE(services.window.isEnabled());
        EXPECT_EQ(services.calls.back(), "enabled");
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
    }
}

// In the year view every monthly list gives its reason and opens nothing.
TEST_F(ListCommands, NoMonthZoomedGivesEachMonthlyListsReason) {
    // An empty month stands for the year view. The records of March are still there, so it is the
    // missing month alone that leaves these lists without data.
    services.zoomedMonth = {};
    // Each command is paired with the end of its own reason. The two lists for one employee share
    // theirs, while the category list for all employees names the category.
    const std::pair<Command, const char*> monthly[] = {
        {&mnuReportsMonthlyListAllEmpl_Click, "for the selected month!»"},
        {&mnuReportsMonthlyListSpecificEmpl_Click, "for the selected employee during this month!»"},
        {&mnuReportsMtlyListAllEmplOneCateg_Click, "under this category for the selected month!»"},
        {&mnuReportsMtlyListOneEmplOneCateg_Click, "for the selected employee during this month!»"},
    };
    for (const auto& [command, ending] : monthly) {
        SCOPED_TRACE(ending);
        answers.messages.clear();
        answers.Click(0);
        const Seen seen = ShowAndExit(command);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].text.endsWith(U(ending))) << answers.messages[0].text.toStdString();
        EXPECT_TRUE(services.window.isEnabled());
        // The hours of the main window must come through a run without data unchanged, just as
        // they do through a report or an error.
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
    }
}
