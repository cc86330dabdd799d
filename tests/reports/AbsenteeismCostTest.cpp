// The absenteeism cost reports computed with no window: cell for cell under pinned regional formats,
// their reasons in the order they are checked, and their failures.
#include <gtest/gtest.h>

#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProcedures.h"
#include "reports/ReportRun.h"
#include "reports/generators/AbsenteeismCost.h"
#include "reports/generators/ReportInputs.h"
#include "reports/generators/TimeBankStatistics.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"

namespace {

// Shared by the fiscal year row in the database and by the inputs of the reports, so the two agree
// on the period.
const qint32 kStart = DateSerial(2026, 1, 1);
const qint32 kEnd = DateSerial(2026, 12, 31);
// One space longer than kNoneOfOne. The global and individual reports put an extra space before
// the time, as in "  7.50" against " 7.75" in the cost of one category.
const QString kNone = QStringLiteral("     ---- ");      // a category row's time without records
const QString kNoneOfOne = QStringLiteral("    ---- ");  // an employee row's, in the cost of one category
// A third of an hour costs 3.333... at a rate of 10. Three of them show as $3.33 each but must add
// up to $10.00, which a sum of rounded amounts, $9.99, would miss.
const float kTwentyMinutes = 20.0f / 60.0f;
// One locale with a decimal point and one with a decimal comma; a test moves between them by
// replacing the locale of the fake platform.
const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);
const QLocale kCanadaFrench(QLocale::French, QLocale::Canada);

// The main window's progress line, noted.
class ProgressWatch : public StandInCalendar {
public:
    // Grows over all the runs of a test, so a test that compares the whole list does it before
    // starting another run.
    QStringList progress;
    void ShowProgress(const QString& text) override { progress << text; }
};

// Calls the report procedures directly with a ReportRun, the database and a set of inputs. A
// procedure returns an empty text once its grid is filled, the reason when there is nothing to
// report, and throws DatabaseError when a read fails. The helpers below write rows for fiscal year
// 2026, the year that Inputs() asks for.
class AbsenteeismCostReport : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Rows::FiscalYear(db.Db(), "2026", kStart, kEnd);
    }

    // The selected employee is Jane Doe, E-1, of Sales. The individual report depends on these
    // fields matching an employee row, while the global ones go through the employees they find.
    // The flag changes the language of the texts and the caption, not the number formats.
    ReportInputs Inputs(bool english = true) const {
        ReportInputs in;
        in.fiscalYear = QStringLiteral("2026");
        in.startDate = kStart;
        in.endDate = kEnd;
        in.today = DateSerial(2026, 6, 15);
        in.english = english;
        in.department = QStringLiteral("Sales");
        in.familyName = QStringLiteral("Doe");
        in.firstName = QStringLiteral("Jane");
        in.employeeID = QStringLiteral("E-1");
        // Turns hours into days in the time-bank statistics, where 20 hours become 2 days and 5
        // hours. The cost reports show plain decimal hours.
        in.hoursPerWorkingDay = 7.5f;
        in.letterXWidthTwips = 100;
        in.reportCaption =
            english ? U("Global absenteism cost report") : U("Rapport global des coûts de l'absentéisme");
        return in;
    }

    // With "N/A" as the shown name a category appears under its key. Any other name replaces the
    // key both on the report's rows and in the records that count: Personal shown as Errands is
    // matched by records saying Errands. Clearing absence or setting timeBank keeps the category
    // out of the global and individual reports.
    void Category(const QString& key, const QString& shown = "N/A", bool absence = true, bool timeBank = false) {
        Rows::CategoryRow c;
        c.year = "2026";
        c.category = key;
        c.userDefinedName = shown;
        c.absence = absence;
        c.systemRestricted = timeBank;
        Rows::Category(db.Db(), c);
    }

    // Department and group together make the block an employee is listed in: Sales with Day shift
    // is headed "SALES ... Day shift". A rate of 0 or active set to false keeps the employee out
    // of the global reports.
    void Employee(const QString& department, const QString& group, const QString& family, const QString& first,
                  const QString& id, double rate, bool active = true) {
        Rows::EmployeeRow e;
        e.year = "2026";
        e.department = department;
        e.groupName = group;
        e.familyName = family;
        e.firstName = first;
        e.employeeId = id;
        e.hourlyRate = rate;
        e.active = active;
        Rows::Employee(db.Db(), e);
    }

    // The time counted is the hours times the multiplicator, so 2 hours at 0 count as nothing.
    // Department, names, number and category are plain text that must match the employee and the
    // category; nothing here checks that such rows exist.
    void Record(const QString& department, const QString& family, const QString& first, const QString& id,
                const QString& category, float hours, float multiplicator = 1.0f) {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = department;
        r.familyName = family;
        r.firstName = first;
        r.employeeId = id;
        r.category = category;
        // Day numbers count days, so this is 11 January 2026, well within the fiscal year.
        r.date = kStart + 10;
        r.timeEntered = hours;
        r.multiplicator = multiplicator;
        r.justified = false;  // excused or not, every record counts
        Rows::Record(db.Db(), r);
    }

    // A merged row holds its text in every cell it covers, so a heading over four columns comes
    // back as four equal strings, and a total line as its label three times and then the amount.
    static QStringList RowCells(const ReportGrid& grid, int r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c) {
            cells << grid.CellAt(r, c).text;
        }
        return cells;
    }

    // A total line: the label over three columns, 300 twips, 8 pt bold black; the amount bold italic.
    static void ExpectTotalLine(const ReportGrid& grid, int r, const QString& label, const QString& amount) {
        SCOPED_TRACE(r);
        EXPECT_EQ(RowCells(grid, r), QStringList({label, label, label, amount}));
        EXPECT_EQ(grid.KindForPrinting(r), ReportRowKind::Total);
        EXPECT_EQ(grid.KindForExport(r), ReportRowKind::Total);
        EXPECT_EQ(grid.RowHeight(r), 300);
        // The merge stops before the last column, which leaves the amount in a cell of its own
        // with its own style.
        EXPECT_EQ(grid.MergedSpan(r, 0), 3);
        EXPECT_EQ(grid.CellAt(r, 0).fontSize, 8);
        EXPECT_TRUE(grid.CellAt(r, 0).bold);
        EXPECT_FALSE(grid.CellAt(r, 0).italic);
        EXPECT_EQ(grid.EffectiveForeColor(r, 0), 0);
        EXPECT_TRUE(grid.CellAt(r, 3).bold);
        EXPECT_TRUE(grid.CellAt(r, 3).italic);
        EXPECT_EQ(grid.CellAt(r, 3).fontSize, 0) << "the grid's default size";
    }

    TempDatabase db;
    FakePlatform platform;
    ProgressWatch services;
};

}  // namespace

TEST(CostTimeText, ZeroTextAndDecimalHoursUnderBothLocales) {
    FakePlatform platform;
    struct Case {
        // A reference is enough, since both locales are constants of the file and outlive the
        // array.
        const QLocale& locale;
        double hours;
        const char* expected;
    };
    const Case cases[] = {
        {kUnitedStates, 0.0, "    ---- "},   {kUnitedStates, 7.75, " 7.75"},      {kUnitedStates, 1.0 / 3, " 0.33"},
        {kUnitedStates, 1234.5, " 1234.50"}, {kUnitedStates, 0.001, " 0.00"},  // not zero: a number
        {kCanadaFrench, 7.5, " 7,50"},       {kCanadaFrench, 1234.5, " 1234,50"},
    };
    // The dashes stand for exactly zero; 0.001 still prints as " 0.00". Thousands are not grouped,
    // so 1234.5 gives " 1234.50", and the decimal sign follows the locale.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        // Replaced between calls with nothing else rebuilt, so the text has to be made from the
        // locale in force at the time of the call.
        platform.formats->locale = c.locale;
        EXPECT_EQ(CostTimeText(c.hours), U(c.expected));
    }
}

// Three categories of 20 minutes at 10.00, the user's own name at its key's place, an employee with a
// rate and no record, and what never reaches a figure: no rate, a deactivated employee, a record
// under another department or a category's former name, a time-bank or non-absence category.
TEST_F(AbsenteeismCostReport, GlobalReportCellForCell) {
    Category("Doctor");
    Category("Personal", "Errands");
    Category("Sick");
    Category("Training", "N/A", /*absence=*/false);
    Category("Time borrowed", "N/A", /*absence=*/true, /*timeBank=*/true);
    Employee("Sales", "", "Doe", "Jane", "E-1", 10.0);
    // The records say Errands, the shown name of Personal; the five hours under the key further
    // down must not be added to them.
    for (const char* category : {"Doctor", "Errands", "Sick"}) {
        Record("Sales", "Doe", "Jane", "E-1", category, kTwentyMinutes);
    }
    Record("Sales", "Doe", "Jane", "E-1", "Personal", 5.0f);       // the key, not the shown name
    Record("Accounts", "Doe", "Jane", "E-1", "Doctor", 5.0f);      // another department
    Record("Sales", "Doe", "Jane", "E-1", "Training", 5.0f);       // not an absence
    Record("Sales", "Doe", "Jane", "E-1", "Time borrowed", 5.0f);  // never priced here
    // The rate shows as $12.35 but the cost is worked out before rounding: 7.5 x 12.3456 = 92.592,
    // shown as $92.59. The rounded rate would give 92.625.
    Employee("Sales", "Day shift", U("O'Brien"), U("Zoé"), "E-2", 12.3456);
    Record("Sales", U("O'Brien"), U("Zoé"), "E-2", "Sick", 7.5f);
    Record("Sales", U("O'Brien"), U("Zoé"), "E-2", "Doctor", 2.0f, /*multiplicator=*/0.0f);  // a total of 0
    Employee("Sales", "Day shift", "Roy", "Marc", "E-3", 0);                                 // no rate
    Record("Sales", "Roy", "Marc", "E-3", "Sick", 8.0f);
    Employee("Sales", "Day shift", "Gone", "Old", "E-4", 30.0, /*active=*/false);
    Record("Sales", "Gone", "Old", "E-4", "Sick", 8.0f);

    ReportRun run(services);
    // An empty text means the report was made; with a reason instead, the grid checks below would
    // have nothing to look at.
    ASSERT_EQ(GlobalAbsenteeismCost(run, db.Db(), Inputs()), "");
    const ReportGrid& grid = run.Grid();
    ASSERT_EQ(grid.Cols(), 4);
    // 12.3456 read as a float; 7.5 h of it is 92.592001: the cent follows the unrounded product.
    const QString rate = "$12.35";
    // A block heading, then for each employee a heading, one row per counted category and a total.
    // Zoé's Doctor row has a record, but 2 hours times 0 is zero, so it reads like Errands, where
    // she has none. Marc, without a rate, and the deactivated employee leave no row at all.
    const std::vector<QStringList> expected = {
        {"SALES", "SALES", "SALES", "SALES"},
        {"Doe, Jane", "Doe, Jane", "Doe, Jane", "Doe, Jane"},
        {"Doctor", "  0.33", "$10.00", "$3.33"},
        {"Errands", "  0.33", "$10.00", "$3.33"},
        {"Sick", "  0.33", "$10.00", "$3.33"},
        {"TOTAL  -  JANE DOE :", "TOTAL  -  JANE DOE :", "TOTAL  -  JANE DOE :", "$10.00"},
        {"SALES ... Day shift", "SALES ... Day shift", "SALES ... Day shift", "SALES ... Day shift"},
        {U("O'Brien, Zoé"), U("O'Brien, Zoé"), U("O'Brien, Zoé"), U("O'Brien, Zoé")},
        {"Doctor", kNone, rate, "$0.00"},
        {"Errands", kNone, rate, "$0.00"},
        {"Sick", "  7.50", rate, "$92.59"},
        {U("TOTAL  -  ZOÉ O'BRIEN :"), U("TOTAL  -  ZOÉ O'BRIEN :"), U("TOTAL  -  ZOÉ O'BRIEN :"), "$92.59"},
    };
    // The extra row is the column header at row 0. The check must stop the test on a mismatch,
    // because the loop reads expected[r - 1] for every grid row.
    ASSERT_EQ(grid.Rows(), 1 + static_cast<int>(expected.size()));
    for (int r = 1; r < grid.Rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(RowCells(grid, r), expected[r - 1]);
    }
    ExpectTotalLine(grid, 6, "TOTAL  -  JANE DOE :", "$10.00");
    ExpectTotalLine(grid, 12, U("TOTAL  -  ZOÉ O'BRIEN :"), "$92.59");
    // Department headings 400 twips, 12 pt bold red; employee headings 300, 10 pt bold italic red.
    for (int r : {1, 7}) {
        EXPECT_EQ(grid.KindForPrinting(r), ReportRowKind::Heading) << r;
        EXPECT_EQ(grid.RowHeight(r), 400) << r;
        EXPECT_EQ(grid.CellAt(r, 0).fontSize, 12) << r;
        EXPECT_FALSE(grid.CellAt(r, 0).italic) << r;
    }
    for (int r : {2, 8}) {
        EXPECT_EQ(grid.KindForPrinting(r), ReportRowKind::Heading) << r;
        EXPECT_EQ(grid.RowHeight(r), 300) << r;
        EXPECT_EQ(grid.MergedSpan(r, 0), 4) << r;
        EXPECT_EQ(grid.CellAt(r, 0).fontSize, 10) << r;
        EXPECT_TRUE(grid.CellAt(r, 0).bold) << r;
        EXPECT_TRUE(grid.CellAt(r, 0).italic) << r;
        EXPECT_EQ(grid.CellAt(r, 0).foreColor, ReportGrid::kHeadingColor) << r;
    }
    // Data rows: unmerged, unstyled, no alignment of their own.
    EXPECT_EQ(grid.KindForExport(3), ReportRowKind::Data);
    EXPECT_FALSE(grid.CellAt(3, 3).bold);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid.ColAlignment(c), 0) << c;
        EXPECT_EQ(grid.CellAt(0, c).alignment, 5) << c;
        EXPECT_TRUE(grid.CellAt(0, c).bold) << c;
    }
    EXPECT_EQ(RowCells(grid, 0), QStringList({"Category", "Total time recorded", "Hourly rate", "Total cost"}));
    EXPECT_EQ(grid.RowHeight(0), 700);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.ColWidth(0), 2600);
    EXPECT_EQ(grid.ColWidth(1), 2800);
    EXPECT_EQ(grid.ColWidth(2), 2800);
    EXPECT_EQ(grid.ColWidth(3), 2600);
    EXPECT_TRUE(grid.portrait);
    EXPECT_EQ(grid.title, "Global absenteism cost report");
    EXPECT_EQ(grid.subTitle, "Fiscal year 2026");
    // Two lines for four employees: the one without a rate and the deactivated one are left out
    // before their names are announced. The two spaces after "for" belong to this report's text;
    // the cost of one category has a single space.
    EXPECT_EQ(services.progress, QStringList({"Compiling absenteism cost for  Jane Doe...",
                                              U("Compiling absenteism cost for  Zoé O'Brien...")}));
}

// The program's language changes the texts; the regional formats stay the workstation's.
TEST_F(AbsenteeismCostReport, FrenchTextsAndTheDecimalComma) {
    // The record below is stored under Maladie, the shown name, and that is what links it to this
    // category.
    Category("Sick", U("Maladie"));
    Employee("Sales", "", "Doe", "Jane", "E-1", 10.0);
    Record("Sales", "Doe", "Jane", "E-1", U("Maladie"), 7.5f);

    ReportRun french(services);
    // The platform's locale has not been touched yet, so the decimal point and the leading dollar
    // sign must stay under French texts: 7.5 x 10.00 = $75.00.
    ASSERT_EQ(GlobalAbsenteeismCost(french, db.Db(), Inputs(/*english=*/false)), "");
    const ReportGrid& grid = french.Grid();
    EXPECT_EQ(RowCells(grid, 0),
              QStringList({U("Catégorie"), U("Total des heures enregistrées"), U("Taux horaire"), U("Coût total")}));
    EXPECT_EQ(RowCells(grid, 3), QStringList({U("Maladie"), "  7.50", "$10.00", "$75.00"}));
    ExpectTotalLine(grid, 4, "TOTAL  -  JANE DOE :", "$75.00");
    EXPECT_EQ(grid.title, U("Rapport global des coûts de l'absentéisme"));
    EXPECT_EQ(grid.subTitle, U("Année fiscale 2026"));
    // Compared here because the runs that follow add their own lines to the same list.
    EXPECT_EQ(services.progress, QStringList({U("Compilation du coût de l'absentéisme pour Jane Doe en cours.")}));

    // A decimal-comma workstation, in either language: the service's own currency form.
    platform.formats->locale = kCanadaFrench;
    // Both languages must give the same cells, as the number format depends on the workstation
    // alone.
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        ReportRun run(services);
        ASSERT_EQ(GlobalAbsenteeismCost(run, db.Db(), Inputs(english)), "");
        const QStringList cells = RowCells(run.Grid(), 3);
        EXPECT_EQ(cells[1], "  7,50");
        // The full currency text depends on Qt's locale data, down to the space before the sign,
        // so it is compared with what Qt itself produces. The two checks on how the cost starts
        // and ends pin the visible part, so the test does not merely compare Qt with Qt.
        EXPECT_EQ(cells[2], kCanadaFrench.toCurrencyString(10.0));
        EXPECT_EQ(cells[3], kCanadaFrench.toCurrencyString(75.0));
        EXPECT_TRUE(cells[3].startsWith("75,00")) << cells[3].toStdString();
        EXPECT_TRUE(cells[3].endsWith("$")) << cells[3].toStdString();
        // Row 4 is the total line, and column 3 its amount.
        EXPECT_EQ(run.Grid().CellAt(4, 3).text, kCanadaFrench.toCurrencyString(75.0));
    }
}

// The selected employee's own row, active or not; no heading, no progress.
TEST_F(AbsenteeismCostReport, IndividualReport) {
    Category("Doctor");
    Category("Sick");
    // Deactivated on purpose: a global report would skip her, the individual one must not.
    Employee("Sales", "Day shift", "Doe", "Jane", "E-1", 10.0, /*active=*/false);
    Employee("Sales", "Day shift", "Roy", "Marc", "E-2", 20.0);
    Record("Sales", "Doe", "Jane", "E-1", "Sick", 4.0f);
    Record("Sales", "Roy", "Marc", "E-2", "Doctor", 4.0f);  // someone else's

    ReportInputs in = Inputs();
    // The report adds the employee to this caption, and the title checked below shows the result.
    in.reportCaption = QStringLiteral("Individual absenteism cost report");
    ReportRun run(services);
    ASSERT_EQ(IndividualAbsenteeismCost(run, db.Db(), in), "");
    const ReportGrid& grid = run.Grid();
    // The column header, two categories and the total, with no block or employee heading between
    // them.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(RowCells(grid, 1), QStringList({"Doctor", kNone, "$10.00", "$0.00"}));
    // 4 hours at 10.00 give $40.00, which is also the total, since the Doctor row adds nothing.
    EXPECT_EQ(RowCells(grid, 2), QStringList({"Sick", "  4.00", "$10.00", "$40.00"}));
    ExpectTotalLine(grid, 3, "TOTAL  -  JANE DOE :", "$40.00");
    EXPECT_EQ(grid.title, "Individual absenteism cost report  -  Jane Doe (SALES)");
    EXPECT_TRUE(grid.portrait);
    EXPECT_TRUE(services.progress.isEmpty());
}

// Reasons in the order they are checked, in both languages; the missing employee's row fails.
TEST_F(AbsenteeismCostReport, ReasonsInTheirOrder) {
    const QString noRate = U("«No employee hourly rate specified»");
    const QString noRateFrench = U("«Le tarif horaire d'aucun des employés n'est spécifié»");
    const QString noRateHim = U("«No hourly rate specified was specified for this employee!»");
    const QString noRateHimFrench = U("«Le tarif horaire de cet employé n'a pas été spécifié!»");
    const QString noCategory = U("«There are no categories of attendance defined in your database!»");
    const QString noCategoryFrench = U("«Il n'y a aucune catégorie d'absentéisme définie dans votre base de données!»");
    const QString sick = QStringLiteral("Sick");
    // Each call gets a new ReportRun, so a run that ended early can't leave anything in the grid
    // of the next. The returned text is the reason, or empty when the report was made.
    auto global = [&](bool english) {
        ReportRun run(services);
        return GlobalAbsenteeismCost(run, db.Db(), Inputs(english));
    };
    auto individual = [&](bool english) {
        ReportRun run(services);
        return IndividualAbsenteeismCost(run, db.Db(), Inputs(english));
    };
    auto ofCategory = [&](bool english) {
        ReportRun run(services);
        return GlobalAbsenteeismCostOfCategory(run, db.Db(), Inputs(english), sick);
    };

    // His row is missing: 3021 before anything else is looked at.
    try {
        individual(true);
        // Reached when the call returns normally; without this line a report that does not throw
        // would pass unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const DatabaseError& e) {
        // The failure reads as its number, a colon and its text, 3021 being the number for a
        // missing current record.
        EXPECT_EQ(ReportFailureReason(e), "3021: No current record.");
    }
    // No rate (0 or missing) and no category: the rate is checked first.
    Employee("Sales", "", "Doe", "Jane", "E-1", 0);
    // Has a rate but is deactivated, so the global reports must still find no usable rate.
    Employee("Sales", "", "Roy", "Marc", "E-2", 15.0, /*active=*/false);
    // Written in SQL because Employee() passes a rate in every call, and this row has to leave the
    // column out.
    db.Db().Execute(
        "INSERT INTO Employees (FiscalYear, Department, FamilyName, FirstName, EmployeeID, Active)"
        " VALUES ('2026', 'Sales', 'Unset', 'Rate', 'E-3', 1)");
    EXPECT_EQ(global(true), noRate);
    EXPECT_EQ(global(false), noRateFrench);
    EXPECT_EQ(ofCategory(true), noRate);
    EXPECT_EQ(ofCategory(false), noRateFrench);
    // The individual report looks at Jane's own rate and has its own sentence for it.
    EXPECT_EQ(individual(true), noRateHim);
    EXPECT_EQ(individual(false), noRateHimFrench);
    // A rate, but only a time-bank and a non-absence category.
    db.Db().Execute("UPDATE Employees SET HourlyRate = 10 WHERE FamilyName = 'Doe'");
    // These two rows are in the table but neither can be priced, so the reason must come from the
    // categories that count and not from an empty table.
    Category("Time borrowed", "N/A", /*absence=*/true, /*timeBank=*/true);
    Category("Training", "N/A", /*absence=*/false);
    EXPECT_EQ(global(true), noCategory);
    EXPECT_EQ(global(false), noCategoryFrench);
    EXPECT_EQ(individual(true), noCategory);
    EXPECT_EQ(individual(false), noCategoryFrench);
    // Sick has no row in Categories in this test, and the report is still made: it takes the
    // category's name as given.
    EXPECT_EQ(ofCategory(true), "") << "the cost of one category has no category reason";
}

// Blocks by department and group in the employees' order; each closed by its unrounded total.
TEST_F(AbsenteeismCostReport, CostOfOneCategoryByBlocks) {
    Category("Sick");
    // Inserted before Bob Able but expected after him, so the order of the blocks can't be the
    // order of insertion.
    Employee("Sales", "Day shift", "Baker", "Ann", "E-2", 10.0);
    Employee("Sales", "", "Able", "Bob", "E-1", 10.0);
    Employee("Sales", "Day shift", "Cole", "Cy", "E-3", 25.5);
    // The night shift has nobody else, so its heading and its total must be missing too, although
    // a record of 8 hours exists.
    Employee("Sales", "Night shift", "Dunn", "Di", "E-4", 0);  // no rate: not listed
    // Three thirds of an hour in one row: the time adds up to 1.00 and the cost to $10.00.
    for (int i = 0; i < 3; ++i) {
        Record("Sales", "Able", "Bob", "E-1", "Sick", kTwentyMinutes);
    }
    Record("Sales", "Baker", "Ann", "E-2", "Sick", 7.75f);
    Record("Sales", "Baker", "Ann", "E-2", "Doctor", 8.0f);  // another category
    Record("Sales", "Dunn", "Di", "E-4", "Sick", 8.0f);

    ReportInputs in = Inputs();
    in.reportCaption = QStringLiteral("Global absenteism cost - Selected category");
    ReportRun run(services);
    ASSERT_EQ(GlobalAbsenteeismCostOfCategory(run, db.Db(), in, QStringLiteral("Sick")), "");
    const ReportGrid& grid = run.Grid();
    // Each block is a heading, one row per employee and a total. Cy Cole has a rate but no record
    // and stays listed at $0.00, so the second total is 7.75 x 10.00 + 0 = $77.50.
    const std::vector<QStringList> expected = {
        {"SALES", "SALES", "SALES", "SALES"},
        {"Able, Bob", " 1.00", "$10.00", "$10.00"},
        {"TOTAL  -  SALES", "TOTAL  -  SALES", "TOTAL  -  SALES", "$10.00"},
        {"SALES ... Day shift", "SALES ... Day shift", "SALES ... Day shift", "SALES ... Day shift"},
        {"Baker, Ann", " 7.75", "$10.00", "$77.50"},
        {"Cole, Cy", kNoneOfOne, "$25.50", "$0.00"},
        {"TOTAL  -  SALES ... DAY SHIFT", "TOTAL  -  SALES ... DAY SHIFT", "TOTAL  -  SALES ... DAY SHIFT", "$77.50"},
    };
    ASSERT_EQ(grid.Rows(), 1 + static_cast<int>(expected.size())) << "no grand total";
    for (int r = 1; r < grid.Rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(RowCells(grid, r), expected[r - 1]);
    }
    // Totals put the group in capitals as well, DAY SHIFT, while the block heading keeps it as
    // entered.
    ExpectTotalLine(grid, 3, "TOTAL  -  SALES", "$10.00");
    ExpectTotalLine(grid, 7, "TOTAL  -  SALES ... DAY SHIFT", "$77.50");
    EXPECT_EQ(grid.RowHeight(4), 400);
    EXPECT_EQ(RowCells(grid, 0), QStringList({"Employee", "Total time recorded", "Hourly rate", "Total cost"}));
    EXPECT_EQ(grid.title, "Global absenteism cost - Selected category");
    EXPECT_EQ(services.progress.front(), "Compiling absenteism cost for Bob Able...");
    // Starts at row 0 so that the column titles are searched too.
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            EXPECT_FALSE(grid.CellAt(r, c).text.contains("Sick")) << "the category is named nowhere";
        }
    }
    // French: the titles change, the totals keep their label.
    ReportRun french(services);
    // Inputs(false) brings the caption of the other global report, so no title is compared here.
    ASSERT_EQ(GlobalAbsenteeismCostOfCategory(french, db.Db(), Inputs(false), QStringLiteral("Sick")), "");
    EXPECT_EQ(french.Grid().CellAt(0, 0).text, U("Employé"));
    EXPECT_EQ(french.Grid().CellAt(3, 0).text, "TOTAL  -  SALES");
}

// Records match as the database compares names: case folded, accents counting.
TEST_F(AbsenteeismCostReport, RecordsMatchAsTheDatabaseComparesNames) {
    // Entered before Doctor, yet Doctor is expected first on the report.
    Category("Sick");
    Category("Doctor");
    Employee("Sales", "", U("Bélanger"), U("Élise"), "E-1", 10.0);
    Employee("Sales", "", "Doe", "Jane", "E-2", 10.0);
    // Differs from the employee and category rows in the case of every text but the year, accented
    // letters included: É and é are the same letter here, E and É are not.
    Record("sales", U("BÉLANGER"), U("élise"), "e-1", "SICK", 1.0f);
    Record("Sales", U("Bélanger"), U("Élise"), "E-1", "Sick", 2.0f);
    Record("Sales", U("Belanger"), U("Élise"), "E-1", "Sick", 4.0f);    // another name: not hers
    Record("SALES", U("bélanger"), U("ÉLISE"), "E-1", "Doctor", 0.5f);  // one more spelling of hers
    // Has the category's case changed while the names are exact, so the folding of the category is
    // seen by itself.
    Record("Sales", "Doe", "Jane", "E-2", "doctor", 8.0f);

    ReportRun run(services);
    ASSERT_EQ(GlobalAbsenteeismCost(run, db.Db(), Inputs()), "");
    const ReportGrid& grid = run.Grid();
    // Rows 1 and 2 are the block and employee headings. Sick adds 1 and 2 hours to 3.00 and leaves
    // out the 4 hours of Belanger. Her total is row 5 and Jane's heading row 6, so Jane's
    // categories start at row 7.
    EXPECT_EQ(RowCells(grid, 3), QStringList({"Doctor", "  0.50", "$10.00", "$5.00"}));
    EXPECT_EQ(RowCells(grid, 4), QStringList({"Sick", "  3.00", "$10.00", "$30.00"}));
    EXPECT_EQ(RowCells(grid, 7), QStringList({"Doctor", "  8.00", "$10.00", "$80.00"}));
    EXPECT_EQ(RowCells(grid, 8), QStringList({"Sick", kNone, "$10.00", "$0.00"}));
}

// A genuine failure of any read is a failure of the report, never a figure of 0.
TEST_F(AbsenteeismCostReport, AFailingReadThrowsInEveryReport) {
    // These rows would make a complete report, so the failures below come from the view alone.
    Category("Sick");
    Employee("Sales", "", "Doe", "Jane", "E-1", 10.0);
    Record("Sales", "Doe", "Jane", "E-1", "Sick", 7.5f);
    // A read that fails while it runs, not when it is prepared: the table shadowed by a temporary
    // view whose every row overflows.
    for (const char* table : {"Employees", "Categories", "AttendanceRecords"}) {
        SCOPED_TRACE(table);
        // SQLite looks a bare table name up in the temporary schema first, so the reports read the
        // view without any change to their queries. The select has to say main, or the view would
        // refer to itself.
        db.Db().Execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM main.%1"
                                       " WHERE abs(-9223372036854775807 - 1) > 0")
                            .arg(QLatin1String(table)));
        // One run for each report, so none of them starts from a grid that an earlier failure left
        // half filled.
        ReportRun a(services), b(services), c(services);
        EXPECT_THROW(GlobalAbsenteeismCost(a, db.Db(), Inputs()), DatabaseError);
        EXPECT_THROW(IndividualAbsenteeismCost(b, db.Db(), Inputs()), DatabaseError);
        // The cost of one category is not expected to fail here: it gave a result with no matching
        // category row in the test of the reasons.
        if (QLatin1String(table) != QLatin1String("Categories")) {
            EXPECT_THROW(GlobalAbsenteeismCostOfCategory(c, db.Db(), Inputs(), QStringLiteral("Sick")), DatabaseError);
        }
        // Removed before the next round, so each failure is caused by one table.
        db.Db().Execute(QStringLiteral("DROP VIEW temp.%1").arg(QLatin1String(table)));
    }
}

// The time-bank statistics format durations, not numbers: a decimal-comma workstation changes nothing.
TEST_F(AbsenteeismCostReport, TimeBankCellsIgnoreTheRegionalFormats) {
    // No hourly rate is given, as the time bank counts hours and prices nothing.
    Rows::EmployeeRow e;
    e.year = "2026";
    e.department = "Sales";
    e.familyName = "Doe";
    e.firstName = "Jane";
    e.employeeId = "E-1";
    Rows::Employee(db.Db(), e);
    Rows::RecordRow r;
    r.year = "2026";
    r.department = "Sales";
    r.familyName = "Doe";
    r.firstName = "Jane";
    r.employeeId = "E-1";
    r.category = "Time accumulated";
    r.date = kStart;
    // At 7.5 hours a working day, 20 hours are 2 days (15 hours) and 5 hours over, hence " 2 days
    // 05:00".
    r.timeEntered = 20.0f;
    r.systemRestricted = true;
    Rows::Record(db.Db(), r);
    // A QLocale built without arguments takes the current default, which is kept here to be put
    // back after the loop.
    const QLocale saved;
    QStringList seen;
    for (const QLocale& locale : {kUnitedStates, kCanadaFrench}) {
        // Both ways to a regional format are switched, Qt's default and the platform's own, so the
        // cell is shown to depend on neither.
        QLocale::setDefault(locale);
        platform.formats->locale = locale;
        ReportRun run(services);
        ASSERT_EQ(GlobalTimeBankStatistics(run, db.Db(), Inputs()), "");
        seen << run.Grid().CellAt(2, 1).text;
    }
    // The default locale belongs to the whole process, and tests that run later would otherwise
    // format under Canadian French.
    QLocale::setDefault(saved);
    EXPECT_EQ(seen, QStringList({" 2 days 05:00", " 2 days 05:00"}));
}
