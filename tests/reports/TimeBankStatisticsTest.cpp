/*
 * Runs the two time-bank report generators and their cell formatter directly, without menu or
 * window, and compares the resulting grid with expected texts. Tests write employees and records
 * into a temporary database, pass a ReportInputs and a ReportRun to a generator, then read the
 * run's grid. An empty returned string means the grid is ready, a non-empty one is the reason
 * there is no report, and a database failure arrives as an exception. Rows must be written before
 * the generator is called, since it reads them during that call. The program state in G() is
 * shared between tests, so the fixture sets the language again each time.
 */
#include <gtest/gtest.h>

#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProcedures.h"
#include "reports/ReportRun.h"
#include "reports/generators/ReportInputs.h"
#include "reports/generators/TimeBankStatistics.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"

namespace {

const qint32 kStart = DateSerial(2026, 1, 1);
const qint32 kEnd = DateSerial(2026, 12, 31);
// The text for an amount of exactly 0. Its leading and trailing blanks count, because cells are
// compared as whole strings.
const QString kZero = QStringLiteral("    ----   ");

class TimeBankStatisticsReport : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Rows::FiscalYear(db.Db(), "2026", kStart, kEnd);
    }

    // Describes a run for Jane Doe, E-1, in a 7.5 hour day; tests change single fields afterwards.
    // The flag switches the language and the caption together, so a French run also gets a French
    // title. The current day is a fixed date, which keeps results independent of the clock.
    ReportInputs Inputs(bool english = true) const {
        ReportInputs in;
        in.fiscalYear = QStringLiteral("2026");
        in.startDate = kStart;
        in.endDate = kEnd;
        in.today = DateSerial(2026, 6, 15);
        in.english = english;
        in.department = QStringLiteral("Sales");
        in.groupName = QStringLiteral("Day shift");
        in.familyName = QStringLiteral("Doe");
        in.firstName = QStringLiteral("Jane");
        in.employeeID = QStringLiteral("E-1");
        in.hoursPerWorkingDay = 7.5f;
        in.letterXWidthTwips = 100;
        in.reportCaption =
            english ? U("«Time Bank» statistics  -  All employees") : U("«Banques de temps»  -  Statistiques globales");
        return in;
    }

    // The first name is always Jo, whereas Inputs() asks for Jane. Global tests can therefore pair
    // this with Record's default name, and tests of the individual report have to pass "Jane" to
    // Record.
    void Employee(const QString& department, const QString& group, const QString& family, const QString& id,
                  float hours = 7.5f, bool active = true) {
        Rows::EmployeeRow e;
        e.year = "2026";
        e.department = department;
        e.groupName = group;
        e.familyName = family;
        e.firstName = "Jo";
        e.employeeId = id;
        e.hoursPerWorkingDay = hours;
        e.active = active;
        Rows::Employee(db.Db(), e);
    }

    // Adds a record dated ten days after the start of the year, so inside the reported period. The
    // systemRestricted mark is what makes it a time-bank record: the category name alone is not
    // enough, as ReasonsAndFailures shows. Hours may be negative, and several records of one
    // category add up.
    void Record(const QString& family, const QString& id, const QString& category, float hours,
                const QString& department = "Sales", const QString& group = "Day shift", const QString& first = "Jo") {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = department;
        r.groupName = group;
        r.familyName = family;
        r.firstName = first;
        r.employeeId = id;
        r.category = category;
        r.date = kStart + 10;
        r.timeEntered = hours;
        r.systemRestricted = true;
        Rows::Record(db.Db(), r);
    }

    // Takes all columns of a row as texts, so one comparison covers the name and the six amounts
    // and a failure prints the whole row.
    QStringList RowCells(const ReportGrid& grid, int r) const {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c) {
            cells << grid.CellAt(r, c).text;
        }
        return cells;
    }

    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
};

}  // namespace

TEST(TimeBankValueCell, ZeroTextDaysFormAndResidue) {
    struct Case {
        double hours;
        float perDay;
        bool english;
        const char* expected;
    };
    // With 20 hours at 7.5 a day, two days use 15 and leave 05:00. With 2 hours at 8 a day, the
    // day count is 0 but is still written. A day length of 0 drops the day count, so 9.25 hours
    // become 09:15, the quarter hour being 15 minutes.
    const Case cases[] = {
        {0.0, 7.5f, true, "    ----   "},      {20.0, 7.5f, true, " 2 days 05:00"}, {2.0, 8.0f, true, " 0 days 02:00"},
        {20.0, 7.5f, false, " 2 jours 05:00"}, {1e-9, 7.5f, true, " 0 days 00:00"},  // a residue is not the zero text
        {1e-9, 0.0f, true, " 00:00"},          {9.25, 0.0f, true, " 09:15"},         // irregular hours: no day count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(TimeBankValueCell(c.hours, c.perDay, c.english), U(c.expected));
    }
}

// Cell for cell: owed to, owed by, a balance of 0, both language names summed, a residue under
// half a minute, an employee without records, records under another group or department.
TEST_F(TimeBankStatisticsReport, GlobalReportCellForCell) {
    // Able has no group, so his heading is the bare "SALES", while the later ones read "SALES ...
    // Day shift". His 20 hours with nothing taken are owed to him in full, 2 days 05:00.
    Employee("Sales", "", "Able", "E-1");
    Record("Able", "E-1", "Time accumulated", 20.0f, "Sales", "");
    // Baker's day has 8 hours, unlike the 7.5 in Inputs(). His borrowed hours are 2 + 4 = 6
    // against 4 accumulated, so he owes 2 hours, shown as 0 days 02:00 in the last column.
    Employee("Sales", "Day shift", "Baker", "E-2", 8.0f);
    Record("Baker", "E-2", "Time accumulated", 4.0f);
    Record("Baker", "E-2", U("Temps emprunté"), 2.0f, "Sales", "Night shift");  // an earlier group counts
    Record("Baker", "E-2", "Time borrowed", 4.0f);
    Employee("Sales", "Day shift", "Cole", "E-3");
    Record("Cole", "E-3", "Time accumulated", 8.0f);
    // Claimed hours equal the accumulated ones, so the balance is exactly 0 and both owed columns
    // show the zero text. The 8 hours themselves read 1 days 00:30 in a 7.5 hour day.
    Record("Cole", "E-3", U("Temps réclâmé"), 8.0f);
    Employee("Sales", "Day shift", "Dunn", "E-4");
    Record("Dunn", "E-4", "Time accumulated", 0.1f);
    Record("Dunn", "E-4", "Time paid", 0.3f);
    // As floats, 0.3 - 0.2 comes out a few billionths above 0.1. Dunn is thus paid a trace more
    // than he accumulated, and the last column shows 0 days 00:00 instead of the zero text.
    Record("Dunn", "E-4", "Time paid", -0.2f);             // sums that do not cancel exactly
    // If this record counted, the paid column would show 12 minutes and not 6.
    Record("Dunn", "E-4", "Time paid", 0.1f, "Accounts");  // another department: not his
    Employee("Sales", "Night shift", "Eddy", "E-5");
    // An inactive employee gets no row even though he has a record, while Eddy, active without
    // records, gets a row of zero texts.
    Employee("Sales", "Night shift", "Gone", "E-6", 7.5f, /*active=*/false);
    Record("Gone", "E-6", "Time accumulated", 7.5f);

    ReportRun run(services);
    ASSERT_EQ(GlobalTimeBankStatistics(run, db.Db(), Inputs()), "");
    const ReportGrid& grid = run.Grid();
    ASSERT_EQ(grid.Cols(), 7);
    // Holds the rows below the title row, so expected[0] is grid row 1. A heading repeats its text
    // in all seven cells.
    const std::vector<QStringList> expected = {
        {"SALES", "SALES", "SALES", "SALES", "SALES", "SALES", "SALES"},
        {"Able, Jo", " 2 days 05:00", kZero, kZero, kZero, " 2 days 05:00", kZero},
        {"SALES ... Day shift", "SALES ... Day shift", "SALES ... Day shift", "SALES ... Day shift",
         "SALES ... Day shift", "SALES ... Day shift", "SALES ... Day shift"},
        {"Baker, Jo", " 0 days 04:00", " 0 days 06:00", kZero, kZero, kZero, " 0 days 02:00"},
        {"Cole, Jo", " 1 days 00:30", kZero, " 1 days 00:30", kZero, kZero, kZero},
        {"Dunn, Jo", " 0 days 00:06", kZero, kZero, " 0 days 00:06", kZero, " 0 days 00:00"},
        {"SALES ... Night shift", "SALES ... Night shift", "SALES ... Night shift", "SALES ... Night shift",
         "SALES ... Night shift", "SALES ... Night shift", "SALES ... Night shift"},
        {"Eddy, Jo", kZero, kZero, kZero, kZero, kZero, kZero},
    };
    // Has to stop the test on a mismatch, because the loop below indexes expected by grid row and
    // would run past its end if the grid had more rows.
    ASSERT_EQ(grid.Rows(), 1 + static_cast<int>(expected.size()));
    for (int r = 1; r < grid.Rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(RowCells(grid, r), expected[r - 1]);
    }
    // Headings 300 twips high, 12 pt bold red; names aligned right and bottom; the titles.
    for (int r : {1, 3, 7}) {
        EXPECT_EQ(grid.RowHeight(r), 300) << r;
        EXPECT_EQ(grid.CellAt(r, 0).fontSize, 12);
        EXPECT_TRUE(grid.CellAt(r, 0).bold);
        EXPECT_EQ(grid.CellAt(r, 0).foreColor, ReportGrid::kHeadingColor);
    }
    EXPECT_EQ(grid.CellAt(2, 0).alignment, 8);
    EXPECT_EQ(grid.CellAt(0, 0).alignment, 5);
    EXPECT_EQ(grid.RowHeight(0), 700);
    EXPECT_EQ(grid.ColAlignment(6), 1);
    EXPECT_EQ(grid.ColWidth(0), 3900);
    EXPECT_EQ(grid.ColWidth(1), 1700);
    EXPECT_EQ(grid.ColWidth(6), 2000);
    EXPECT_FALSE(grid.portrait);
    EXPECT_EQ(grid.CellAt(0, 5).text, "Owed TO employee");
    EXPECT_EQ(grid.title, U("«Time Bank» statistics  -  All employees"));
    EXPECT_EQ(grid.subTitle, "Fiscal year 2026");
}

TEST_F(TimeBankStatisticsReport, FrenchAndTheIndividualReport) {
    // This row says Jo, but the report is on Jane: the name in the expected row comes from the
    // inputs and the amounts from her records.
    Employee("Sales", "Day shift", "Doe", "E-1");
    Record("Doe", "E-1", "Time accumulated", 20.0f, "Sales", "Day shift", "Jane");
    Record("Doe", "E-1", U("Temps accumulé"), 2.5f, "Sales", "Day shift", "Jane");  // both names summed
    // In days of 7.5 hours, 20 + 2.5 = 22.5 accumulated hours make 3 days and 30 paid hours make
    // 4. The balance of -7.5 hours goes to the last column as 1 day owed by her.
    Record("Doe", "E-1", "Time paid", 30.0f, "Sales", "Day shift", "Jane");

    ReportInputs in = Inputs(/*english=*/false);
    in.reportCaption = U("«Banque de temps»  -  Statistiques individuelles");
    ReportRun run(services);
    ASSERT_EQ(IndividualTimeBankStatistics(run, db.Db(), in), "");
    const ReportGrid& grid = run.Grid();
    ASSERT_EQ(grid.Rows(), 2) << "the title row and his row, no heading";
    EXPECT_EQ(RowCells(grid, 1),
              QStringList({"Doe, Jane", " 3 jours 00:00", kZero, kZero, " 4 jours 00:00", kZero, " 1 jours 00:00"}));
    EXPECT_EQ(grid.CellAt(0, 0).text, U("Employé"));
    EXPECT_EQ(grid.CellAt(0, 6).text, U("Dû PAR l'employé"));
    EXPECT_EQ(grid.title, U("«Banque de temps»  -  Statistiques individuelles  -  Jane Doe (SALES)"));
    EXPECT_EQ(grid.subTitle, U("Année fiscale 2026"));

    // Irregular hours: hours and minutes alone, the program's hours per day untouched.
    G().gsngHoursPerWorkingDay = 6.0f;
    // Only this input changes, which shows that the day length comes from the inputs and not from
    // the Employees row. The same 22.5 hours now read 22:30.
    in.hoursPerWorkingDay = 0;
    ReportRun irregular(services);
    ASSERT_EQ(IndividualTimeBankStatistics(irregular, db.Db(), in), "");
    EXPECT_EQ(irregular.Grid().CellAt(1, 1).text, " 22:30");
    EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
}

TEST_F(TimeBankStatisticsReport, ReasonsAndFailures) {
    const QString global =
        U("«No records involving one of the four TIME BANK categories (Time accumulated, Time borrowed, Time claimed "
          "or Time owed) were found!»");
    const QString globalFrench =
        U("«Aucune entrée impliquant l'une des 4 catégories de la BANQUE DE TEMPS (Temps accumulé, Temps emprunté, "
          "Temps réclâmé ou Temps payé) n'a pu être trouvée!»");
    const QString individual =
        U("«No records involving one of the four TIME BANK categories (Time accumulated, Time borrowed, Time claimed "
          "or Time owed) were found for this employee!»");
    const QString individualFrench =
        U("«Aucune entrée impliquant l'une des 4 catégories de la BANQUE DE TEMPS (Temps accumulé, Temps emprunté, "
          "Temps réclâmé ou Temps payé) n'a pu être trouvée pour cet employé!»");
    Employee("Sales", "Day shift", "Doe", "E-1");
    // A record of a time-bank name not marked as a time-bank record is no time-bank record.
    Rows::RecordRow plain;
    // Named for Jane, so it would count in her individual report as well as in the global one if
    // the category name were enough.
    plain.year = "2026";
    plain.department = "Sales";
    plain.familyName = "Doe";
    plain.firstName = "Jane";
    plain.employeeId = "E-1";
    plain.category = "Time accumulated";
    plain.date = kStart;
    Rows::Record(db.Db(), plain);
    {
        ReportRun a(services), b(services), c(services), d(services);
        EXPECT_EQ(GlobalTimeBankStatistics(a, db.Db(), Inputs()), global);
        EXPECT_EQ(GlobalTimeBankStatistics(b, db.Db(), Inputs(false)), globalFrench);
        EXPECT_EQ(IndividualTimeBankStatistics(c, db.Db(), Inputs()), individual);
        EXPECT_EQ(IndividualTimeBankStatistics(d, db.Db(), Inputs(false)), individualFrench);
    }
    // Another employee's time-bank record: the global report has data, Jane's has none.
    Record("Gone", "E-9", "Time accumulated", 7.5f);
    {
        // The individual report looks for records of the selected employee, so it gives its reason
        // although the table now holds a time-bank record.
        ReportRun run(services);
        EXPECT_EQ(IndividualTimeBankStatistics(run, db.Db(), Inputs()), individual);
    }
    // Records but no active employee: the error path with 3021.
    db.Db().Execute("UPDATE Employees SET Active = 0");
    {
        // The record added for Gone is still there, so the global report has data and what it
        // lacks is an employee to list. The exception is caught by hand because its text is
        // checked too.
        ReportRun run(services);
        try {
            GlobalTimeBankStatistics(run, db.Db(), Inputs());
            ADD_FAILURE() << "no failure";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(ReportFailureReason(e), "3021: No current record.");
        }
    }
    // A failing sum is a failure of the report, in both reports, not an amount of 0.
    db.Db().Execute("UPDATE Employees SET Active = 1");
    // Gives Jane data of her own, so that both reports would have something to sum if the table
    // could be read. The rename comes last because nothing after it could add or read records.
    Record("Doe", "E-1", "Time accumulated", 7.5f, "Sales", "Day shift", "Jane");
    db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Gone");
    ReportRun global1(services), single(services);
    EXPECT_THROW(GlobalTimeBankStatistics(global1, db.Db(), Inputs()), DatabaseError);
    EXPECT_THROW(IndividualTimeBankStatistics(single, db.Db(), Inputs()), DatabaseError);
}

// Records count for the employee the collation holds equal to their names: case folded, accented
// capitals too; another accent or an extra blank is someone else.
TEST_F(TimeBankStatisticsReport, GlobalReportMatchesRecordsAsTheCollationCompares) {
    // Both employees share the number E-1, so the names alone tell them apart. A day length of 0
    // makes the cells show plain hours.
    Employee("Sales", "", "Able", "E-1", 0);
    Employee("Sales", "", U("Ablé"), "E-1", 0);
    // The hours are powers of two, so a sum tells which records went into it. Able gets 1, Ablé
    // gets 2 + 8 = 10, and a wrongly matched "Able " would turn 01:00 into 05:00.
    Record("ABLE", "e-1", "Time accumulated", 1.0f, "SALES", "", "JO");     // Able
    Record(U("ablé"), "E-1", "Time accumulated", 2.0f, "Sales", "", "Jo");  // Ablé
    Record("Able ", "E-1", "Time accumulated", 4.0f, "Sales", "", "Jo");    // nobody
    Record(U("ABLÉ"), "E-1", "Time accumulated", 8.0f, "sales", "", "jo");  // Ablé
    Record("Able", "E-1", "Time accumulated", 16.0f, "Sales", "", "Jo ");   // nobody

    ReportRun run(services);
    ASSERT_EQ(GlobalTimeBankStatistics(run, db.Db(), Inputs()), "");
    const ReportGrid& grid = run.Grid();
    // Title row, department heading and two employees: the records that match nobody add no row of
    // their own.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(RowCells(grid, 2).mid(0, 2), QStringList({"Able, Jo", " 01:00"}));
    EXPECT_EQ(RowCells(grid, 3).mid(0, 2), QStringList({U("Ablé, Jo"), " 10:00"}));
}
