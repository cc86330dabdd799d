// The Reports menu's commands, each a row of one table: the report window shown over a usable main
// window and the main window given back, a failing read that ends with no window, the reason for
// having nothing to show that ends with no window, and the refusal of an ordinary user under
// security. Then what only some of them do.
#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "reports/ListReportsMenu.h"
#include "reports/ReportRun.h"
#include "reports/ReportsMenu.h"
#include "support/Fakes.h"
#include "support/ReportWindowWatch.h"
#include "support/ReportingMainWindow.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "ui/WindowsToolkit.h"

namespace {

using Command = void (*)(MainWindowServices&, QWidget*);

struct ReportCommand {
    const char* menuItem;
    Command command;
    // The scope its rights follow: under security an ordinary user is refused every global report,
    // and an individual one on anyone but himself.
    ReportScope scope;
    // The item's caption as the main window gives it; the statistics and cost reports take it as
    // their title.
    const char* caption;
    // The report window's title over the fixture's organisation.
    const char* title;
    // A statement that leaves the report nothing to show, and how the message giving the reason
    // ends; none for a report that always has something to show.
    const char* lacking;
    const char* reason;
};

void PrintTo(const ReportCommand& c, std::ostream* out) {
    *out << c.menuItem;
}

constexpr ReportScope kGlobal = ReportScope::Global;
constexpr ReportScope kIndividual = ReportScope::Individual;
const char* const kNoRecords = "DELETE FROM AttendanceRecords";
const char* const kNoTimeBankRecords = "DELETE FROM AttendanceRecords WHERE SystemRestricted = 1";
const char* const kAllExcused = "UPDATE AttendanceRecords SET Justified = 1";
const char* const kNoHourlyRate = "UPDATE Employees SET HourlyRate = 0";

const ReportCommand kCommands[] = {
    {"mnuReportsGlobalYTD", &mnuReportsGlobalYTD_Click, kGlobal, "Global year-to-date statistics",
     "Global year-to-date statistics", "UPDATE Employees SET Active = 0",
     "«There are no employees listed in your database!»"},
    // Without a category it fails instead (tests/reports/YearToDateTest.cpp).
    {"mnuReportsIndividualYTD", &mnuReportsIndividualYTD_Click, kIndividual, "Individual year-to-date statistics",
     "Individual year-to-date statistics  -  Jane Doe (SALES)", nullptr, nullptr},
    {"mnuReportsGlobalTimeBankStats", &mnuReportsGlobalTimeBankStats_Click, kGlobal,
     "«Time Bank» statistics  -  All employees", "«Time Bank» statistics  -  All employees", kNoTimeBankRecords,
     "Time claimed or Time owed) were found!»"},
    {"mnuReportsIndividualTimeBankStats", &mnuReportsIndividualTimeBankStats_Click, kIndividual,
     "Individual «Time Bank» statistics", "Individual «Time Bank» statistics  -  Jane Doe (SALES)", kNoRecords,
     "were found for this employee!»"},
    // The cost reports are the administrator's alone: the individual one takes a global report's rights.
    {"mnuReportsGlobalAbsenteismCost", &mnuReportsGlobalAbsenteismCost_Click, kGlobal, "Global absenteism cost report",
     "Global absenteism cost report", kNoHourlyRate, "«No employee hourly rate specified»"},
    {"mnuReportsIndividualAbsenteismCost", &mnuReportsIndividualAbsenteismCost_Click, kGlobal,
     "Individual absenteism cost report", "Individual absenteism cost report  -  Jane Doe (SALES)", kNoHourlyRate,
     "«No hourly rate specified was specified for this employee!»"},
    {"mnuReportsGlobalAbsenteismCostCateg", &mnuReportsGlobalAbsenteismCostCateg_Click, kGlobal,
     "Global absenteism cost - Selected category", "Global absenteism cost - Selected category", kNoHourlyRate,
     "«No employee hourly rate specified»"},
    // The lists title themselves, whatever their item's caption.
    {"mnuReportsGlobalListAll", &mnuReportsGlobalListAll_Click, kGlobal, "Global list of ALL attendance records",
     "Global list of ALL attendance records", "DELETE FROM AttendanceRecords WHERE FiscalYear = '2026'",
     "\r\n\r\n«There are no attendance records in your database!»"},
    {"mnuReportsIndividualListAll", &mnuReportsIndividualListAll_Click, kIndividual,
     "Individual list of ALL attendance records", "Individual list of ALL attendance records  -  Jane Doe (SALES)",
     kNoRecords, "«No attendance records were found for this employee!»"},
    {"mnuReportsGlobalAbsencesNotExcused", &mnuReportsGlobalAbsencesNotExcused_Click, kGlobal,
     "Global list  -  Absences not excused", "Global list  -  Absences not excused", kAllExcused,
     "«All absences listed in your database are excused!»"},
    {"mnuReportsIndividualAbsencesNotExcused", &mnuReportsIndividualAbsencesNotExcused_Click, kIndividual,
     "Individual list  -  Absences not excused", "Individual list  -  Absences not excused  -  Jane Doe (SALES)",
     kAllExcused, "«All attendance records for this employee are excused!»"},
    {"mnuReportsGlobalAllTimeBankRecords", &mnuReportsGlobalAllTimeBankRecords_Click, kGlobal,
     "«Time Bank» details  -  All employees", "«Time Bank» details  -  All employees", kNoTimeBankRecords,
     "Time claimed or Time owed) were found!»"},
    {"mnuReportsIndividualAllTimeBankRecords", &mnuReportsIndividualAllTimeBankRecords_Click, kIndividual,
     "Individual «Time Bank» details", "Individual «Time Bank» details  -  Jane Doe (SALES)", kNoTimeBankRecords,
     "were found for this employee!»"},
    {"mnuReportsExtractAll", &mnuReportsExtractAll_Click, kGlobal, "Extract ALL attendance records from database",
     "Global list of ALL attendance records  -  2 records found", kNoRecords,
     "«There are no attendance records in your database!»"},
    {"mnuReportsMonthlyListAllEmpl", &mnuReportsMonthlyListAllEmpl_Click, kGlobal,
     "Monthly attendance records list -  GLOBAL", "Monthly attendance records list -  GLOBAL", kNoRecords,
     "for the selected month!»"},
    {"mnuReportsMonthlyListSpecificEmpl", &mnuReportsMonthlyListSpecificEmpl_Click, kIndividual,
     "Monthly attendance records list  -  INDIVIDUAL", "Monthly attendance records list  -  Jane Doe (SALES)",
     kNoRecords, "for the selected employee during this month!»"},
    {"mnuReportsMtlyListAllEmplOneCateg", &mnuReportsMtlyListAllEmplOneCateg_Click, kGlobal,
     "Monthly list - ALL employees - Selected category", "Monthly list - ALL employees - Selected category", kNoRecords,
     "under this category for the selected month!»"},
    {"mnuReportsMtlyListOneEmplOneCateg", &mnuReportsMtlyListOneEmplOneCateg_Click, kIndividual,
     "Monthly list - One employee - Selected category", "Monthly Vacation list -  Jane Doe (SALES)", kNoRecords,
     "for the selected employee during this month!»"},
    {"mnuReportsSpecificCategoryALL", &mnuReportsSpecificCategoryALL_Click, kGlobal,
     "Global list of records - Selected category", "Global list of records - Selected category", kNoRecords,
     "«No attendance records were found under this category!»"},
    {"mnuReportsSpecificCategoryEmployee", &mnuReportsSpecificCategoryEmployee_Click, kIndividual,
     "Individual list of records - Selected category",
     "Individual list of records - Selected category  -  Jane Doe (SALES)", kNoRecords,
     "«No attendance records were found for this employee under this category!»"},
};

QHash<QString, QString> Captions() {
    QHash<QString, QString> captions;
    for (const ReportCommand& c : kCommands) {
        captions.insert(QString::fromLatin1(c.menuItem), QString::fromUtf8(c.caption));
    }
    return captions;
}

// One employee, Jane Doe of Sales, with an hourly rate, a monitored absence category selected, and
// in March of the shown year (the zoomed month) one unexcused record of it and one time-bank record.
class ReportCommands : public ::testing::Test {
protected:
    void SetUp() override {
        auto& g = G();
        g.gsLanguage = QStringLiteral("English");
        g.giRestrictWithPassword = 0;
        g.gsFiscalYear = QStringLiteral("2026");
        g.glFiscalYearStartDate = DateSerial(2026, 1, 1);
        g.glFiscalYearEndDate = DateSerial(2026, 12, 31);
        g.gsDepartment = QStringLiteral("Sales");
        g.gsGroupName.clear();
        g.gsFamilyName = QStringLiteral("Doe");
        g.gsFirstName = QStringLiteral("Jane");
        g.gsEmployeeID = QStringLiteral("E-1");
        // The hours the Reports menu kept are the main window's own, out of a report's reach: the
        // hours stay as the last employee formatted left them.
        g.gsngHoursPerWorkingDay = 6.0f;
        g.gsCategory = QStringLiteral("Vacation");
        g.giConstitutesAnAbsence = -1;
        services.zoomedMonth = {DateSerial(2026, 3, 1), DateSerial(2026, 3, 31), QStringLiteral("Mar 2026")};
        Rows::FiscalYear(db.Db(), "2026", g.glFiscalYearStartDate, g.glFiscalYearEndDate);
        Rows::EmployeeRow e;
        e.year = "2026";
        e.department = "Sales";
        e.familyName = "Doe";
        e.firstName = "Jane";
        e.employeeId = "E-1";
        e.hourlyRate = 10;
        Rows::Employee(db.Db(), e);
        Rows::CategoryRow c;
        c.year = "2026";
        c.category = "Vacation";
        c.requireMonitoring = true;
        Rows::Category(db.Db(), c);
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
        r.justified = false;
        Rows::Record(db.Db(), r);
        r.category = "Time accumulated";
        r.systemRestricted = true;
        Rows::Record(db.Db(), r);
        services.window.show();
    }

    // The report window's state while it is shown, then Exit.
    ShownReport ShowAndExit(Command command) {
        return ShowReportAndExit(services.window, [&] { command(services, &services.window); });
    }

    // Runs the command with one message scripted, and expects no report window and that message.
    const ShownMessage* EndsWithOneMessage(Command command) {
        answers.messages.clear();
        services.calls.clear();
        answers.Click(0);
        EXPECT_FALSE(ShowAndExit(command).shown);
        EXPECT_EQ(answers.messages.size(), 1);
        return answers.messages.size() == 1 ? &answers.messages[0] : nullptr;
    }

    // The message box says "Sorry!..." with the engine's number and text, and the main window is
    // usable again.
    void ExpectTheErrorPath(Command command, const QString& ending) {
        const ShownMessage* message = EndsWithOneMessage(command);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->title, "Sorry!...");
        EXPECT_TRUE(message->text.endsWith(ending)) << message->text.toStdString();
        EXPECT_TRUE(services.window.isEnabled());
        ASSERT_FALSE(services.calls.isEmpty());
        EXPECT_EQ(services.calls.back(), "enabled");
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
        EXPECT_EQ(Modal::OpenCount(), 0);
    }

    // Shadows the table with a temporary view whose rows overflow once they are read.
    void OverflowWhenRead(const char* table) {
        db.Db().Execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM main.%1"
                                       " WHERE abs(-9223372036854775807 - 1) > 0")
                            .arg(QLatin1String(table)));
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    ReportingMainWindow services{Captions()};
};

class EachReportCommand : public ReportCommands, public ::testing::WithParamInterface<ReportCommand> {};
// The rows with a reason for having nothing to show.
class EachReportWithAReason : public EachReportCommand {};

std::vector<ReportCommand> CommandsWithAReason() {
    std::vector<ReportCommand> rows;
    for (const ReportCommand& c : kCommands) {
        if (c.lacking != nullptr) {
            rows.push_back(c);
        }
    }
    return rows;
}

std::string MenuItemOf(const ::testing::TestParamInfo<ReportCommand>& info) {
    return info.param.menuItem;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(ReportsMenu, EachReportCommand, ::testing::ValuesIn(kCommands), MenuItemOf);
INSTANTIATE_TEST_SUITE_P(ReportsMenu, EachReportWithAReason, ::testing::ValuesIn(CommandsWithAReason()), MenuItemOf);

TEST_P(EachReportCommand, ShowsOverAUsableMainWindowAndPutsItBack) {
    const ReportCommand& c = GetParam();
    const ShownReport seen = ShowAndExit(c.command);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
    EXPECT_TRUE(seen.mainEnabled) << "a disabled parent would disable the report window";
    EXPECT_TRUE(seen.reportEnabled);
    EXPECT_TRUE(seen.reportIsModal) << "its modality keeps input from the main window";
    EXPECT_EQ(seen.hours, 6.0f);
    EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f) << "never written";
    ASSERT_FALSE(services.calls.isEmpty());
    EXPECT_EQ(services.calls.front(), "hourglass");
    EXPECT_EQ(services.calls.back(), "enabled");
    EXPECT_TRUE(services.calls.contains("progress hidden"));
    EXPECT_TRUE(services.window.isEnabled());
    EXPECT_EQ(Modal::OpenCount(), 0);
    EXPECT_TRUE(answers.messages.isEmpty());
}

// A read that cannot start (the records' table gone) and one that fails while it runs (the table
// shadowed by a temporary view whose rows overflow) both take the error path.
TEST_P(EachReportCommand, AFailingReadEndsOnTheErrorPathWithNoWindow) {
    {
        SCOPED_TRACE("the table gone");
        db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Gone");
        ExpectTheErrorPath(GetParam().command, QStringLiteral("\r\n\r\n1: no such table: AttendanceRecords"));
        db.Db().Execute("ALTER TABLE Gone RENAME TO AttendanceRecords");
    }
    {
        SCOPED_TRACE("a row that overflows");
        OverflowWhenRead("AttendanceRecords");
        ExpectTheErrorPath(GetParam().command, QStringLiteral("\r\n\r\n1: integer overflow"));
    }
}

TEST_P(EachReportWithAReason, ItsReasonEndsTheRunWithNoWindow) {
    const ReportCommand& c = GetParam();
    db.Db().Execute(QString::fromLatin1(c.lacking));
    const ShownMessage* message = EndsWithOneMessage(c.command);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title, "Sorry!...");
    EXPECT_TRUE(message->text.endsWith(QString::fromUtf8(c.reason))) << message->text.toStdString();
    EXPECT_TRUE(services.window.isEnabled());
    ASSERT_FALSE(services.calls.isEmpty());
    EXPECT_EQ(services.calls.back(), "enabled");
    EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
}

// Under security an ordinary user is refused every report on anyone else and every report that is
// the administrator's, called directly, before anything is read; the rest run on himself.
TEST_P(EachReportCommand, ARestrictedUserIsRefusedAnyoneElseAndTheAdministratorsReports) {
    const ReportCommand& c = GetParam();
    G().giRestrictWithPassword = -1;
    Rows::User(db.Db(), "MROY", HashPassword("WXYZ"), "Roy", "Marc", "E-2", "Sales");
    Rows::User(db.Db(), "JDOE", HashPassword("WXYZ"), "Doe", "Jane", "E-1", "Sales");
    struct User {
        const char* username;
        bool himself;  // the selected employee is he
    };
    for (const User& user : {User{"MROY", false}, User{"JDOE", true}}) {
        SCOPED_TRACE(user.username);
        G().gsUsername = QString::fromLatin1(user.username);
        if (user.himself && c.scope == kIndividual) {
            answers.messages.clear();
            EXPECT_TRUE(ShowAndExit(c.command).shown);
            EXPECT_TRUE(answers.messages.isEmpty());
            continue;
        }
        const ShownMessage* message = EndsWithOneMessage(c.command);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->title, "Action not authorized!...");
        EXPECT_TRUE(services.calls.isEmpty()) << "nothing else is touched";
    }
}

TEST_F(ReportCommands, TheIndividualYearToDateShowsNoProgress) {
    EXPECT_TRUE(ShowAndExit(&mnuReportsIndividualYTD_Click).shown);
    EXPECT_FALSE(services.calls.contains("progress Compiling statistics for Jane Doe..."));
    EXPECT_TRUE(answers.messages.isEmpty());
}

// The cost reports read the employees' hourly rates: a read of them that fails while it runs ends
// the same way, and leaves nothing behind: the next run shows its report.
TEST_F(ReportCommands, ACostReportWhoseEmployeesFailToReadEndsOnTheErrorPath) {
    OverflowWhenRead("Employees");
    for (Command command : {&mnuReportsGlobalAbsenteismCost_Click, &mnuReportsIndividualAbsenteismCost_Click,
                            &mnuReportsGlobalAbsenteismCostCateg_Click}) {
        ExpectTheErrorPath(command, QStringLiteral("\r\n\r\n1: integer overflow"));
    }
    db.Db().Execute("DROP VIEW temp.Employees");
    answers.messages.clear();
    EXPECT_TRUE(ShowAndExit(&mnuReportsGlobalAbsenteismCost_Click).shown);
    EXPECT_TRUE(answers.messages.isEmpty());
}

// A failure after the lists' check (a read fires no trigger: the records' comments fail only once
// read) takes the error path too, never an incomplete report.
TEST_F(ReportCommands, AListWhoseCommentsFailAfterTheCheckEndsOnTheErrorPath) {
    db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Kept");
    db.Db().Execute(
        "CREATE VIEW AttendanceRecords AS SELECT RecordNumber AS rowid, RecordNumber, FiscalYear, Department, "
        "GroupName, FamilyName, FirstName,"
        " EmployeeID, Category, RecordDate, TimeEntered, TimeMultiplicator, TotalTime, StartTime, EndTime, Justified,"
        " CASE WHEN abs(-9223372036854775808) THEN Comment END AS Comment, RecordDateTime, SystemRestricted,"
        " WholeDay, ConstitutesAnAbsence FROM Kept");
    const Command lists[] = {&mnuReportsGlobalListAll_Click,
                             &mnuReportsIndividualListAll_Click,
                             &mnuReportsGlobalAbsencesNotExcused_Click,
                             &mnuReportsIndividualAbsencesNotExcused_Click,
                             &mnuReportsGlobalAllTimeBankRecords_Click,
                             &mnuReportsIndividualAllTimeBankRecords_Click,
                             &mnuReportsExtractAll_Click,
                             &mnuReportsMonthlyListAllEmpl_Click,
                             &mnuReportsMonthlyListSpecificEmpl_Click,
                             &mnuReportsMtlyListAllEmplOneCateg_Click,
                             &mnuReportsMtlyListOneEmplOneCateg_Click,
                             &mnuReportsSpecificCategoryALL_Click,
                             &mnuReportsSpecificCategoryEmployee_Click};
    for (Command command : lists) {
        ExpectTheErrorPath(command, QStringLiteral(": integer overflow"));
    }
}

// In the year view every monthly list gives its reason and opens nothing.
TEST_F(ReportCommands, NoMonthZoomedGivesEachMonthlyListsReason) {
    services.zoomedMonth = {};
    const std::pair<Command, const char*> monthly[] = {
        {&mnuReportsMonthlyListAllEmpl_Click, "for the selected month!»"},
        {&mnuReportsMonthlyListSpecificEmpl_Click, "for the selected employee during this month!»"},
        {&mnuReportsMtlyListAllEmplOneCateg_Click, "under this category for the selected month!»"},
        {&mnuReportsMtlyListOneEmplOneCateg_Click, "for the selected employee during this month!»"},
    };
    for (const auto& [command, ending] : monthly) {
        SCOPED_TRACE(ending);
        const ShownMessage* message = EndsWithOneMessage(command);
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text.endsWith(QString::fromUtf8(ending))) << message->text.toStdString();
        EXPECT_TRUE(services.window.isEnabled());
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
    }
}

// The category cost item's own rule, checked again by its command: no category, or one that is not
// an absence, does nothing at all.
TEST_F(ReportCommands, TheCategoryCostReportDoesNothingWithoutAnAbsenceSelected) {
    struct Selection {
        const char* category;
        qint16 absence;
    };
    for (const Selection& s : {Selection{"", -1}, Selection{"Vacation", 0}}) {
        SCOPED_TRACE(s.category);
        G().gsCategory = QString::fromLatin1(s.category);
        G().giConstitutesAnAbsence = s.absence;
        services.calls.clear();
        EXPECT_FALSE(ShowAndExit(&mnuReportsGlobalAbsenteismCostCateg_Click).shown);
        EXPECT_TRUE(services.calls.isEmpty());
    }
    EXPECT_TRUE(answers.messages.isEmpty());
}
