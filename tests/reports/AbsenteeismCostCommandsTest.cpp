// The absenteeism cost menu commands: rights re-checked on a direct call, the category item's own
// rule, the three ends of a run, and the report window shown over a usable main window.
#include <gtest/gtest.h>

#include <QMainWindow>

#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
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

using Command = void (*)(MainWindowServices&, QWidget*);

// Calls each menu command directly as a function, with no menu in between, so what a command
// refuses or shows is its own doing. Every test starts from one employee, Jane Doe, with an hourly
// rate and one Sick record, which is enough for the three cost reports to open; a test then breaks
// one condition at a time.
class AbsenteeismCostCommands : public ::testing::Test {
protected:
    // The commands receive no selection as an argument; it is in G(). Department, names and E-1
    // must agree between G(), the employee row and the record, or the individual report would have
    // no row or no time to price.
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
        g.gsngHoursPerWorkingDay = 6.0f;
        g.gsCategory = QStringLiteral("Sick");
        // -1 marks the selected category as an absence. With 0 the category command does nothing,
        // as the last test of this fixture shows.
        g.giConstitutesAnAbsence = -1;
        Rows::FiscalYear(db.Db(), "2026", g.glFiscalYearStartDate, g.glFiscalYearEndDate);
        Rows::Category(db.Db(), "2026", "Sick");
        Rows::EmployeeRow e;
        e.year = "2026";
        e.department = "Sales";
        e.familyName = "Doe";
        e.firstName = "Jane";
        e.employeeId = "E-1";
        // Any rate other than 0 would do; a rate of 0 ends the run with a reason instead of a
        // report.
        e.hourlyRate = 10;
        Rows::Employee(db.Db(), e);
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.familyName = "Doe";
        r.firstName = "Jane";
        r.employeeId = "E-1";
        r.category = "Sick";
        r.date = DateSerial(2026, 3, 2);
        Rows::Record(db.Db(), r);
        services.window.show();
    }

    // Gives the command the same window twice, through the services and as the parent, and returns
    // what was seen while the report was open. A run that ends without a report comes back with
    // shown false.
    ShownReport ShowAndExit(Command command) {
        return ShowReportAndExit(services.window, [&] { command(services, &services.window); });
    }

    struct Case {
        const char* name;
        Command command;
        const char* title;
    };
    // The commands with the titles their windows must carry. The individual title adds the
    // selected employee to the caption, with the department in capitals: Sales becomes (SALES).
    static std::vector<Case> Cases() {
        return {
            {"global", &mnuReportsGlobalAbsenteismCost_Click, "Global absenteism cost report"},
            {"individual", &mnuReportsIndividualAbsenteismCost_Click,
             "Individual absenteism cost report  -  Jane Doe (SALES)"},
            {"category", &mnuReportsGlobalAbsenteismCostCateg_Click, "Global absenteism cost - Selected category"},
        };
    }

    // Members are built in the order declared and destroyed in reverse, so the database and the
    // fake platform exist before the services and outlast them.
    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    // Cases() expects these same captions as report titles, so the two lists have to change
    // together.
    ReportingMainWindow services{
        {{"mnuReportsGlobalAbsenteismCost", QStringLiteral("Global absenteism cost report")},
         {"mnuReportsIndividualAbsenteismCost", QStringLiteral("Individual absenteism cost report")},
         {"mnuReportsGlobalAbsenteismCostCateg", QStringLiteral("Global absenteism cost - Selected category")}}};
};

}  // namespace

TEST_F(AbsenteeismCostCommands, EachReportShowsOverAUsableMainWindowAndPutsItBack) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Emptied for each command, so that the first and last entries checked below belong to
        // this run.
        services.calls.clear();
        const ShownReport seen = ShowAndExit(c.command);
        // Ends the test at once, since the title and the flags below mean nothing when no window
        // came up.
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, c.title);
        // Taken while the report is open: the main window is already enabled although the report
        // itself is modal.
        EXPECT_TRUE(seen.mainEnabled);
        EXPECT_TRUE(seen.reportEnabled);
        EXPECT_TRUE(seen.reportIsModal);
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f) << "never written";
        // The hourglass comes before any other call on the services and the enabling is the last
        // one, so nothing touches the main window after it is given back.
        EXPECT_EQ(services.calls.front(), "hourglass");
        EXPECT_EQ(services.calls.back(), "enabled");
        EXPECT_TRUE(services.window.isEnabled());
        EXPECT_EQ(Modal::OpenCount(), 0);
    }
    // The list is not emptied between commands, so this one check covers the three runs.
    EXPECT_TRUE(answers.messages.isEmpty());
}

// A read that fails while it runs (the table shadowed by a temporary view whose rows overflow):
// "Sorry!..." with the engine's number and text, no report window, the main window usable again.
TEST_F(AbsenteeismCostCommands, AFailingReadEndsOnTheErrorPathAndTheMainWindowIsUsable) {
    for (const char* table : {"Employees", "AttendanceRecords"}) {
        // abs() of the lowest 64-bit integer has no positive counterpart, hence the overflow. It
        // is written as a subtraction because SQLite would read 9223372036854775808 as a real
        // number, which does not overflow.
        db.Db().Execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM main.%1"
                                       " WHERE abs(-9223372036854775807 - 1) > 0")
                            .arg(QLatin1String(table)));
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::string(table) + " " + c.name);
            answers.messages.clear();
            services.calls.clear();
            // The answer is queued before the command starts, because the message box opens inside
            // the call.
            answers.Click(0);
            const ShownReport seen = ShowAndExit(c.command);
            EXPECT_FALSE(seen.shown);
            ASSERT_EQ(answers.messages.size(), 1);
            EXPECT_EQ(answers.messages[0].title, "Sorry!...");
            // Only the end of the text is pinned: a blank line, then SQLite's general error code 1
            // and its message.
            EXPECT_TRUE(answers.messages[0].text.endsWith("\r\n\r\n1: integer overflow"))
                << answers.messages[0].text.toStdString();
            EXPECT_TRUE(services.window.isEnabled());
            EXPECT_EQ(services.calls.back(), "enabled");
            EXPECT_EQ(Modal::OpenCount(), 0);
        }
        // The prefix names the view and leaves the real table alone. Dropping it here lets the
        // next round fail on one table, and gives the last run its data back.
        db.Db().Execute(QStringLiteral("DROP VIEW temp.%1").arg(QLatin1String(table)));
    }
    // The failure left nothing behind: the next run shows its report.
    answers.messages.clear();
    EXPECT_TRUE(ShowAndExit(&mnuReportsGlobalAbsenteismCost_Click).shown);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(AbsenteeismCostCommands, TheReasonEndsTheRunWithNoWindow) {
    db.Db().Execute("UPDATE Employees SET HourlyRate = 0");
    // In the order of Cases(): the individual report has its own wording, the other two share one.
    const QString reasons[] = {U("«No employee hourly rate specified»"),
                               U("«No hourly rate specified was specified for this employee!»"),
                               U("«No employee hourly rate specified»")};
    int i = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        answers.messages.clear();
        answers.Click(0);
        EXPECT_FALSE(ShowAndExit(c.command).shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Sorry!...");
        // The index moves once per case. A missing message leaves the test at the ASSERT above, so
        // a reason is never compared with the wrong command.
        EXPECT_TRUE(answers.messages[0].text.endsWith(reasons[i++])) << answers.messages[0].text.toStdString();
        EXPECT_TRUE(services.window.isEnabled());
    }
}

// Under security an ordinary user is refused every cost report, his own included, even called
// directly; nothing else is touched.
TEST_F(AbsenteeismCostCommands, ARestrictedUserIsRefusedEveryCostReport) {
    G().giRestrictWithPassword = -1;
    G().gsUsername = QStringLiteral("JDOE");
    // The login carries Jane's names, number and department, so the individual report refused
    // below is about the user's own record.
    Rows::User(db.Db(), "JDOE", HashPassword("WXYZ"), "Doe", "Jane", "E-1", "Sales");
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        answers.messages.clear();
        services.calls.clear();
        answers.Click(0);
        EXPECT_FALSE(ShowAndExit(c.command).shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
        // The refusal comes before even the hourglass, which is the first call of a permitted run.
        EXPECT_TRUE(services.calls.isEmpty()) << "nothing else is touched";
    }
    // His own time bank stays his.
    Rows::RecordRow r;
    // Gives the time-bank report something to show under the same login, so that the refusals
    // above belong to the cost reports and not to reports as a whole.
    r.year = "2026";
    r.department = "Sales";
    r.familyName = "Doe";
    r.firstName = "Jane";
    r.employeeId = "E-1";
    r.category = "Time accumulated";
    r.date = DateSerial(2026, 3, 3);
    r.systemRestricted = true;
    Rows::Record(db.Db(), r);
    answers.messages.clear();
    EXPECT_TRUE(ShowAndExit(&mnuReportsIndividualTimeBankStats_Click).shown);
    EXPECT_TRUE(answers.messages.isEmpty());
}

// The category item's own rule, checked again by its command: no category, or one that is not an
// absence, does nothing at all.
TEST_F(AbsenteeismCostCommands, TheCategoryReportDoesNothingWithoutAnAbsenceSelected) {
    struct Selection {
        const char* category;
        qint16 absence;
    };
    // Each pair breaks one half of the rule and keeps the other, so neither check can cover for
    // the other.
    for (const Selection& s : {Selection{"", -1}, Selection{"Sick", 0}}) {
        SCOPED_TRACE(s.category);
        G().gsCategory = QString::fromLatin1(s.category);
        G().giConstitutesAnAbsence = s.absence;
        services.calls.clear();
        EXPECT_FALSE(ShowAndExit(&mnuReportsGlobalAbsenteismCostCateg_Click).shown);
        EXPECT_TRUE(services.calls.isEmpty());
    }
    // Unlike a refusal for lack of rights, this ends without a message, which is why no answer is
    // queued.
    EXPECT_TRUE(answers.messages.isEmpty());
}
