/*
 * Checks two attendance reports, one for a single employee and one for the whole staff, by writing
 * rows to a database and comparing the resulting grid with expected cells. The fixture fixes the
 * fiscal year, the employee and the current day, so the split between used and scheduled hours is
 * the same on each run. A test writes categories, entitlements and records first, then runs a
 * report procedure into a fresh ReportRun and reads its grid. An empty returned text means
 * success, another text is the reason no report was made, and a failed read arrives as a
 * DatabaseError.
 */
#include <gtest/gtest.h>

#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProcedures.h"
#include "reports/ReportRun.h"
#include "reports/generators/ReportInputs.h"
#include "reports/generators/YearToDate.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"

namespace {

// Dates are plain day numbers, so the tests do arithmetic on them: kStart + 3 is 4 January 2026
// and kEnd + 30 lies in the following year.
const qint32 kStart = DateSerial(2026, 1, 1);
const qint32 kEnd = DateSerial(2026, 12, 31);
const qint32 kToday = DateSerial(2026, 6, 15);
const QString kEmpty = QStringLiteral("     ----   ");  // the empty figure behind its blank
const QString kMark = QStringLiteral("     ----   ");   // the not-monitored mark

// Holds the database and the writers the tests share. Inputs(), Record() and the Entitlement rows
// must name the same year and employee, or the report would not find the figures.
class YearToDateReport : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Rows::FiscalYear(db.Db(), "2026", kStart, kEnd);
    }

    // The current day is a parameter and does not come from the clock. A test can therefore move
    // it before, into or past the fiscal year without changing any stored row.
    ReportInputs Inputs(bool english = true, qint32 today = kToday) const {
        ReportInputs in;
        in.fiscalYear = QStringLiteral("2026");
        in.startDate = kStart;
        in.endDate = kEnd;
        in.today = today;
        in.english = english;
        in.department = QStringLiteral("Sales");
        in.groupName = QStringLiteral("Day shift");
        in.familyName = QStringLiteral("Doe");
        in.firstName = QStringLiteral("Jane");
        in.employeeID = QStringLiteral("E-1");
        // Sets the length of a day in the days form: 37.5 hours become 5 days 00:00, and 10.5
        // hours become 1 days 03:00.
        in.hoursPerWorkingDay = 7.5f;
        in.letterXWidthTwips = 100;
        in.reportCaption = english ? QStringLiteral("Individual year-to-date statistics")
                                   : QStringLiteral("Statistiques annuelles individuelles");
        return in;
    }

    // Writes hours for the employee of Inputs(). Group and year can be varied because the report
    // treats them differently: a record under another group still counts, one of another year does
    // not.
    void Record(const QString& category, qint32 date, float hours, const QString& group = "Day shift",
                const QString& year = "2026") {
        Rows::RecordRow r;
        r.year = year;
        r.department = "Sales";
        r.groupName = group;
        r.familyName = "Doe";
        r.firstName = "Jane";
        r.employeeId = "E-1";
        r.category = category;
        r.date = date;
        r.timeEntered = hours;
        Rows::Record(db.Db(), r);
    }

    // With the default shown name "N/A" the report titles the row with the key. Any other shown
    // name replaces the key, and entitlements and records are then filed under that shown name.
    void Category(const QString& key, bool monitored, const QString& shown = "N/A", bool timeBank = false) {
        Rows::CategoryRow c;
        c.year = "2026";
        c.category = key;
        c.userDefinedName = shown;
        c.requireMonitoring = monitored;
        c.systemRestricted = timeBank;
        Rows::Category(db.Db(), c);
    }

    // The individual report's data rows, cell by cell (the spare row is gone).
    std::vector<QStringList> IndividualRows(const ReportInputs& in) {
        // A new run for each call keeps the rows of an earlier report out of the grid being read.
        ReportRun run(services);
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_EQ(IndividualYearToDate(run, db.Db(), in), "");
        std::vector<QStringList> rows;
        const ReportGrid& grid = run.Grid();
        // Row 0 holds the column titles, so the data starts at row 1.
        for (int r = 1; r < grid.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c) {
                cells << grid.CellAt(r, c).text;
            }
            rows.push_back(cells);
        }
        return rows;
    }

    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
};

}  // namespace

// Every figure of one employee: days forms with a negative carried balance, the mark of a category
// not monitored, N/A without an entitlement row, records summing to 0, a record under an earlier
// group, and records of another year left out.
TEST_F(YearToDateReport, IndividualReportCellForCell) {
    Category("Vacation", true);
    Category("Sick", false);
    Category("Doctor", true);
    Category("Personal", true, "Errands");
    // Flagged as a time bank and absent from the expected rows, even though a record of 7.5 hours
    // is written for it below.
    Category("Time accumulated", false, "N/A", /*timeBank=*/true);
    Rows::Entitlement(db.Db(), "2026", "Sales", "Doe", "Jane", "E-1", "Vacation", 37.5f, -12.5f);
    Rows::Entitlement(db.Db(), "2026", "Sales", "Doe", "Jane", "E-1", "Vacation", 99.0f, 0);  // a second row: unused
    // Filed under "Errands", the shown name, and not under the key "Personal". The annual part is
    // 0 and the carried part is one working day.
    Rows::Entitlement(db.Db(), "2026", "Sales", "Doe", "Jane", "E-1", "Errands", 0, 7.5f);
    Record("Vacation", kToday, 7.5f);                           // today counts as used
    Record("Vacation", kToday + 1, 5.25f);                      // tomorrow is scheduled
    Record("Vacation", kStart + 3, 3.0f, "Night shift");        // under an earlier group: counts
    Record("Vacation", kStart + 4, 7.5f, "Day shift", "2025");  // another year's record: never
    Record("Sick", kStart + 10, 2.0f);
    Record("Sick", kStart + 11, -2.0f);  // summing to 0: the days form of 0
    // The last day of the year is after kToday, so these hours are scheduled. They use up the 7.5
    // carried hours exactly, and the balance reads 0 days 00:00 instead of the empty figure.
    Record("Errands", kEnd, 7.5f);
    Record("Time accumulated", kToday, 7.5f);

    // Columns run: category, annual entitlement, carried balance, total entitled, used, scheduled,
    // used plus scheduled, balance. Rows come in alphabetical order, whatever the order of
    // insertion. A negative figure is put in brackets after a minus sign: -12.5 hours is one day
    // of 7.5 and 5 hours, hence -(1 days 05:00).
    const std::vector<QStringList> expected = {
        // Doctor: monitored, no entitlement row.
        {"Doctor", "   N/A", "   N/A", "   N/A", kEmpty, kEmpty, kEmpty, kEmpty},
        // Personal, shown as Errands: the annual entitlement 0, the carried balance its value.
        {"Errands", kEmpty, " 1 days 00:00", " 1 days 00:00", kEmpty, " 1 days 00:00", " 1 days 00:00",
         " 0 days 00:00"},
        {"Sick", kMark, kMark, kMark, " 0 days 00:00", kEmpty, kEmpty, kEmpty},
        // 37.5 - 12.5 = 25 entitled; 10.5 used, 5.25 scheduled, 15.75 in all, 9.25 left.
        {"Vacation", " 5 days 00:00", " -(1 days 05:00)", " 3 days 02:30", " 1 days 03:00", " 0 days 05:15",
         " 2 days 00:45", " 1 days 01:45"},
    };
    const auto rows = IndividualRows(Inputs());
    // Fatal on a mismatch, since the loop below uses the same index in both lists.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r], expected[r]) << r;
    }

    // French, and irregular hours: hours and minutes alone.
    ReportInputs french = Inputs(/*english=*/false);
    // With no fixed working day there is no day length to divide by, so 37.5 hours print as 37:30.
    french.hoursPerWorkingDay = 0;
    const auto frenchRows = IndividualRows(french);
    ASSERT_EQ(frenchRows.size(), 4u);
    EXPECT_EQ(frenchRows[0][1], U("  Non disp."));
    EXPECT_EQ(frenchRows[3],
              QStringList({"Vacation", " 37:30", " -(12:30)", " 25:00", " 10:30", " 05:15", " 15:45", " 09:15"}));

    // Keeps the 7.5 hour day, so this checks the French word for days: 37.5 / 7.5 gives 5 jours.
    ReportInputs daysFrench = Inputs(/*english=*/false);
    EXPECT_EQ(IndividualRows(daysFrench)[3][1], U(" 5 jours 00:00"));
}

TEST_F(YearToDateReport, IndividualReportGridTitleAndTheYearsBounds) {
    Category("Vacation", true);
    Rows::Entitlement(db.Db(), "2026", "Sales", "Doe", "Jane", "E-1", "Vacation", 7.5f);
    Record("Vacation", kStart, 7.5f);
    Record("Vacation", kEnd, 3.75f);

    ReportRun run(services);
    ASSERT_EQ(IndividualYearToDate(run, db.Db(), Inputs()), "");
    const ReportGrid& grid = run.Grid();
    // The department appears in capitals in the title although it is stored as "Sales".
    EXPECT_EQ(grid.title, "Individual year-to-date statistics  -  Jane Doe (SALES)");
    EXPECT_EQ(grid.subTitle, "Fiscal year 2026");
    EXPECT_FALSE(grid.portrait);
    ASSERT_EQ(grid.Cols(), 8);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.CellAt(0, 7).text, "Balance");
    EXPECT_EQ(grid.CellAt(0, 0).alignment, 5);
    EXPECT_EQ(grid.ColWidth(0), 2100);
    EXPECT_EQ(grid.ColWidth(7), 1800);
    EXPECT_EQ(grid.ColAlignment(3), 1);
    EXPECT_EQ(grid.CellAt(1, 0).alignment, 8);
    EXPECT_EQ(grid.RowHeight(1), ReportGrid::kDefaultRowHeight);

    // One position of the current day relative to the fiscal year, with the three figures that
    // could depend on it.
    struct Case {
        const char* name;
        qint32 today;
        QString used, scheduled, balance;
    };
    // A record dated up to and including today is used, a later one is scheduled. Under way, that
    // gives 7.5 used and 3.75 scheduled; on the last day the 3.75 moves to used. The balance stays
    // at -(0 days 03:45) throughout because both parts are deducted.
    const Case cases[] = {
        {"under way", kToday, " 1 days 00:00", " 0 days 03:45", " -(0 days 03:45)"},
        {"the last day", kEnd, " 1 days 03:45", kEmpty, " -(0 days 03:45)"},
        {"over", kEnd + 30, " 1 days 03:45", kEmpty, " -(0 days 03:45)"},
        {"not yet begun", kStart - 10, kEmpty, " 1 days 03:45", " -(0 days 03:45)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = IndividualRows(Inputs(true, c.today));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][4], c.used);
        EXPECT_EQ(rows[0][5], c.scheduled);
        EXPECT_EQ(rows[0][7], c.balance);
    }
}

TEST_F(YearToDateReport, GlobalReportStructure) {
    Category("Vacation", true);
    Category("Sick", false);
    // Shared by the calls below: the lambda overwrites every field but the year, which is set
    // once.
    Rows::EmployeeRow e;
    e.year = "2026";
    auto employee = [&](const QString& department, const QString& group, const QString& family, const QString& id,
                        bool active = true) {
        e.department = department;
        e.groupName = group;
        e.familyName = family;
        e.firstName = "Jo";
        e.employeeId = id;
        e.active = active;
        Rows::Employee(db.Db(), e);
    };
    // Inserted out of order on purpose, so that the expected order can only come from the report's
    // own sorting by department, group and family name.
    employee("Sales", "Night shift", "Able", "E-3");
    employee("Sales", "Day shift", "Doe", "E-1");
    employee("Sales", "Day shift", "Baker", "E-2");
    employee("Accounts", "", "Cole", "E-4");
    employee("", "", "Nobody", "E-5");  // without department: sorts first and ends nothing
    // An inactive employee: no heading and no category rows are expected for this one.
    employee("Sales", "Day shift", "Gone", "E-6", /*active=*/false);

    ReportRun run(services);
    ReportInputs in = Inputs();
    in.reportCaption = QStringLiteral("Global year-to-date statistics");
    ASSERT_EQ(GlobalYearToDate(run, db.Db(), in), "");
    const ReportGrid& grid = run.Grid();
    struct Expected {
        QString text;
        int height;
        ReportRowKind kind;
    };
    const auto heading = ReportRowKind::Heading;
    const auto data = ReportRowKind::Data;
    // A heading 400 high opens each department and group, one 300 high each employee, and the last
    // category of an employee is 270 high instead of 240. A department without a group prints
    // alone, as ACCOUNTS does. The 19 entries follow the title row, so grid row r matches
    // expected[r - 1].
    const Expected expected[] = {
        {"", 400, heading},
        {"Nobody, Jo", 300, heading},
        {"Sick", 240, data},
        {"Vacation", 270, data},
        {"ACCOUNTS", 400, heading},
        {"Cole, Jo", 300, heading},
        {"Sick", 240, data},
        {"Vacation", 270, data},
        {"SALES ... Day shift", 400, heading},
        {"Baker, Jo", 300, heading},
        {"Sick", 240, data},
        {"Vacation", 270, data},
        {"Doe, Jo", 300, heading},
        {"Sick", 240, data},
        {"Vacation", 270, data},
        {"SALES ... Night shift", 400, heading},
        {"Able, Jo", 300, heading},
        {"Sick", 240, data},
        {"Vacation", 270, data},
    };
    ASSERT_EQ(grid.Rows(), 1 + static_cast<int>(std::size(expected)));
    for (int r = 1; r < grid.Rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.CellAt(r, 0).text, expected[r - 1].text);
        EXPECT_EQ(grid.RowHeight(r), expected[r - 1].height);
        EXPECT_EQ(grid.KindForPrinting(r), expected[r - 1].kind);
    }
    EXPECT_EQ(grid.CellAt(9, 7).text, "SALES ... Day shift") << "headings span all eight columns";
    EXPECT_EQ(grid.CellAt(9, 0).fontSize, 12);
    EXPECT_EQ(grid.CellAt(10, 0).fontSize, 10);
    EXPECT_TRUE(grid.CellAt(10, 0).italic);
    EXPECT_EQ(grid.title, "Global year-to-date statistics");
}

// Separates the two ways a report can end without a result: the global report returns a translated
// reason when employees or categories are lacking, while database errors are thrown.
TEST_F(YearToDateReport, ReasonsAndFailures) {
    ReportInputs in = Inputs();
    {
        ReportRun run(services);
        // Neither employees nor categories exist yet, so this also shows that employees are
        // checked first.
        EXPECT_EQ(GlobalYearToDate(run, db.Db(), in), U("«There are no employees listed in your database!»"));
    }
    Rows::Employee(db.Db(), "2026", "Sales", "Doe", "Jane", "E-1");
    // A time bank is the sole category here, and the report still answers that there are none.
    Category("Time accumulated", false, "N/A", /*timeBank=*/true);
    {
        ReportRun run(services);
        EXPECT_EQ(GlobalYearToDate(run, db.Db(), in),
                  U("«There are no categories of attendance defined in your database!»"));
        ReportRun french(services);
        EXPECT_EQ(GlobalYearToDate(french, db.Db(), Inputs(false)),
                  U("«Il n'y a aucune catégorie d'absentéisme définie dans votre base de données!»"));
    }
    {
        ReportRun run(services);
        try {
            // With no category to list, the individual report throws where the global one returns
            // a reason. ReportFailureReason then turns the exception into code and text.
            IndividualYearToDate(run, db.Db(), in);
            ADD_FAILURE() << "no failure";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(ReportFailureReason(e), "3021: No current record.");
        }
    }
    // A failing read of the figures is a failure of the report, not an empty figure.
    Category("Vacation", true);
    // An employee and a usable category now exist, so the earlier reasons no longer apply and both
    // reports get as far as the missing table.
    db.Db().Execute("ALTER TABLE EmployeeCategories RENAME TO Gone");
    ReportRun run(services);
    EXPECT_THROW(IndividualYearToDate(run, db.Db(), in), DatabaseError);
    ReportRun global(services);
    EXPECT_THROW(GlobalYearToDate(global, db.Db(), in), DatabaseError);
}

// The global report reads the year's rows once and finds each employee's and category's own: any
// case, accented capitals too, but never another accent or an extra blank.
TEST_F(YearToDateReport, GlobalReportMatchesRecordsAsTheCollationCompares) {
    Category("Vacation", true);
    // The two employees differ in the accent alone; department, first name and ID are equal. A
    // comparison that ignored accents would mix their hours.
    Rows::Employee(db.Db(), "2026", "Sales", "Doe", "Jane", "E-1", 0);
    Rows::Employee(db.Db(), "2026", "Sales", U("Doé"), "Jane", "E-1", 0);
    // Belongs to Doe despite the different letter case. Its 10 hours are expected as 10:00,
    // without days, although Inputs() gives 7.5 hours per working day.
    Rows::Entitlement(db.Db(), "2026", "SALES", "DOE", "jane", "e-1", "VACATION", 10.0f, 0);
    auto record = [&](const char* department, const char* family, const char* first, const char* id,
                      const char* category, float hours) {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = U(department);
        r.familyName = U(family);
        r.firstName = U(first);
        r.employeeId = U(id);
        r.category = U(category);
        r.date = kStart + 1;
        r.timeEntered = hours;
        Rows::Record(db.Db(), r);
    };
    // Each record has its own power of two as hours, so a total reveals which records went into
    // it. Doé gets 2 + 16 = 18; had the name with the trailing blank matched Doe, that total would
    // be 1 + 4 = 5.
    record("SALES", "DOE", "JANE", "e-1", "vacation", 1.0f);   // Doe
    record("Sales", "Doé", "Jane", "E-1", "Vacation", 2.0f);   // Doé
    record("Sales", "Doe ", "Jane", "E-1", "Vacation", 4.0f);  // nobody
    record("Sales", "Doe", "Jane", "E-1", "Vacation ", 8.0f);  // no category of the report
    record("sales", "DOÉ", "JANE", "E-1", "VACATION", 16.0f);  // Doé

    ReportRun run(services);
    ASSERT_EQ(GlobalYearToDate(run, db.Db(), Inputs()), "");
    const ReportGrid& grid = run.Grid();
    struct Expected {
        QString heading, annual, used;
    };
    const Expected expected[] = {
        {"Doe, Jane", " 10:00", " 01:00"},
        {U("Doé, Jane"), "   N/A", " 18:00"},
    };
    ASSERT_EQ(grid.Rows(), 6) << "titles, the department, two employees of one category each";
    for (size_t e = 0; e < std::size(expected); ++e) {
        // Row 0 is the titles and row 1 the department. Each employee then takes two rows, so the
        // headings are at rows 2 and 4 with the category row just below.
        const int heading = 2 + 2 * static_cast<int>(e);
        SCOPED_TRACE(expected[e].heading.toStdString());
        EXPECT_EQ(grid.CellAt(heading, 0).text, expected[e].heading);
        EXPECT_EQ(grid.CellAt(heading + 1, 1).text, expected[e].annual);
        EXPECT_EQ(grid.CellAt(heading + 1, 4).text, expected[e].used);
    }
}
