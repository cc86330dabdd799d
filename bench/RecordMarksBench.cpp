// tolvane-bench-record-marks: the year view's marks and total for one employee and one category, and
// for a whole department with every category, on the generated database. One read per
// redraw, then the marks laid on the cell model; and the whole redraw of the main window, offscreen,
// switching between the two selections so that the cells' looks change every time.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "BenchDataGenerator.h"
#include "calendar/Calendar.h"
#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "views/RecordMarks.h"
#include "views/YearGrid.h"

namespace {

struct Subject {
    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<Database> db;
    RecordMarks::Selection employee;
    RecordMarks::Selection department;
};

Subject& TheSubject() {
    static Subject s;
    return s;
}

void Run(benchmark::State& state, const RecordMarks::Selection& selection) {
    YearGrid grid;
    grid.Lay(DayNumber(QDate(BenchDataGenerator::kLastYear, 1, 1)),
             DayNumber(QDate(BenchDataGenerator::kLastYear, 12, 31)));
    int marked = 0;
    try {
        for (auto _ : state) {
            const RecordMarks::Marks marks = RecordMarks::Read(*TheSubject().db, selection);
            marked = RecordMarks::Apply(grid, marks.dates);
            benchmark::DoNotOptimize(marks.total);
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["marked"] = marked;
}

void BM_MarksOfOneEmployeeAndCategory(benchmark::State& state) {
    Run(state, TheSubject().employee);
}
void BM_MarksOfADepartment(benchmark::State& state) {
    Run(state, TheSubject().department);
}
BENCHMARK(BM_MarksOfOneEmployeeAndCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarksOfADepartment)->Unit(benchmark::kMillisecond);

void Select(const RecordMarks::Selection& s) {
    ProgramState& g = G();
    g.gsDepartment = s.department;
    g.gsCategory = s.category;
    g.gsFamilyName = s.familyName;
    g.gsFirstName = s.firstName;
    g.gsEmployeeID = s.employeeId;
    g.gsngHoursPerWorkingDay = s.familyName.isEmpty() ? 0.0f : 7.5f;
}

// The figure is for the pair of redraws.
void BM_WindowRedrawEmployeeThenDepartment(benchmark::State& state) {
    Subject& s = TheSubject();
    ProgramState& g = G();
    g.Reset();
    g.goDatabase = s.db;
    g.gsLanguage = QStringLiteral("English");
    g.gsFiscalYear = s.employee.fiscalYear;
    g.glFiscalYearStartDate = DayNumber(QDate(BenchDataGenerator::kLastYear, 1, 1));
    g.glFiscalYearEndDate = DayNumber(QDate(BenchDataGenerator::kLastYear, 12, 31));
    Calendar w;
    static_cast<MainWindowServices&>(w).LoadCalendarDates();
    for (auto _ : state) {
        Select(s.employee);
        static_cast<MainWindowServices&>(w).LoadAttendanceRecords();
        Select(s.department);
        static_cast<MainWindowServices&>(w).LoadAttendanceRecords();
    }
}
BENCHMARK(BM_WindowRedrawEmployeeThenDepartment)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Subject& s = TheSubject();
    s.dir = std::make_unique<QTemporaryDir>();
    BenchDataGenerator::Sizes sizes = BenchDataGenerator::BenchSizes();
    sizes.years = 2;
    sizes.recordsPerEmployee = 60;
    s.db = BenchDataGenerator::OpenCopy(s.dir->path(), sizes);

    // The employee and category with the most records of the last year, and the largest department.
    const QString year = QString::number(BenchDataGenerator::kLastYear);
    const DatabaseResult busiest = s.db->Query(
        QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category FROM AttendanceRecords "
                       "WHERE FiscalYear = ? GROUP BY Department, FamilyName, FirstName, EmployeeID, Category "
                       "ORDER BY count(*) DESC LIMIT 1"),
        {year});
    const DatabaseResult largest =
        s.db->Query(QStringLiteral("SELECT Department FROM AttendanceRecords WHERE FiscalYear = ? GROUP BY Department "
                                   "ORDER BY count(*) DESC LIMIT 1"),
                    {year});
    if (busiest.rows.empty() || largest.rows.empty()) {
        return 1;
    }
    const DatabaseRow& b = busiest.rows.front();
    s.employee = {year, b[0].toString(), b[4].toString(), b[1].toString(), b[2].toString(), b[3].toString()};
    s.department = {year, largest.rows.front()[0].toString(), {}, {}, {}, {}};

    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    s.db.reset();
    return 0;
}
