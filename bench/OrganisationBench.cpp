// tolvane-bench-organisation: the departments and employees windows and the typed names on the generated
// organisation (by default 500 employees, 20 departments of 25, 25 records per employee and year),
// offscreen: opening the window, a pick, a typed-name check, the records check of a department over
// the year's dates, and the commit of a department's rename with two of its groups exchanged, which
// carries its employees, their entitlement rows and their Security rows; opening the employees
// window on all employees, a pick, creating an employee with his standard entitlement rows, and
// moving the busiest employee with his records and entitlement rows to another department. Each
// write is undone outside the timing.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "BenchDataGenerator.h"
#include "calendar/CalendarVariables.h"
#include "calendar/TypedNameCheck.h"
#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "core/SelectionBox.h"
#include "organisation/DepartmentStore.h"
#include "organisation/Departments.h"
#include "organisation/EmployeeStore.h"
#include "organisation/Employees.h"
#include "support/StandInCalendar.h"

namespace {

// main fills this before a benchmark runs, and the benchmarks share it. Members are destroyed in
// reverse order, so dir, declared first, goes last: the temporary directory is removed only after
// this struct has let go of the database whose copy lies in it.
struct Subject {
    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<Database> db;
    QString department;  // the largest department with at least two groups
    QString group1, group2;
};

// Built on first call and kept to the end of the process. Each benchmark gets the same object by
// reference, so a write that is not undone would carry over into the next benchmark.
Subject& TheSubject() {
    static Subject s;
    return s;
}

// The window is a local of the loop body, so its destruction falls inside the timing too: the
// figure is for opening and closing together.
void BM_OpenDepartmentsWindow(benchmark::State& state) {
    StandInCalendar services;
    for (auto _ : state) {
        Departments window(services);
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_OpenDepartmentsWindow)->Unit(benchmark::kMillisecond);

// The window is built once, outside the timing. From the second round on the index is already
// current and setCurrentIndex changes nothing. Qt sends activated only for a user's choice, not
// for an index set by code, so the emit is what makes every round a pick.
void BM_PickDepartment(benchmark::State& state) {
    StandInCalendar services;
    Departments window(services);
    auto* box = window.findChild<QComboBox*>(QStringLiteral("cboDEPARTMENTS"));
    const int index = box->findText(TheSubject().department);
    for (auto _ : state) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
}
BENCHMARK(BM_PickDepartment)->Unit(benchmark::kMillisecond);

// Answers the check's calls to its host with nothing, so that no menu item, menu update or error
// report adds to the time of the check itself.
class QuietHost : public TypedNameHost {
public:
    void RunDepartmentsItem() override {}
    void RunCategoriesItem() override {}
    void UpdateMenuProperties() override {}
    void ReportError(const QString&, const QString&, int, const QString&) override {}
};

void BM_TypedDepartmentCheck(benchmark::State& state) {
    QuietHost host;
    CalendarVariables v;
    SelectionBoxModel departments, categories;
    TypedNameCheck check(host, v, departments, categories);
    // The name in small letters: a stored "Sales" would be typed as "sales", so the check meets a
    // text that differs in case from the stored one.
    const QString typed = TheSubject().department.toLower();
    for (auto _ : state) {
        // Typed anew each round, so that each check starts from the same text whatever the one
        // before left in the model.
        departments.Type(typed);
        check.cboDEPARTMENTS_LostFocus();
    }
}
BENCHMARK(BM_TypedDepartmentCheck)->Unit(benchmark::kMillisecond);

void BM_RecordsCheck(benchmark::State& state) {
    const ProgramState& g = G();
    int records = 0;
    for (auto _ : state) {
        records = DepartmentStore::CountRecords(*TheSubject().db, TheSubject().department, g.glFiscalYearStartDate,
                                                g.glFiscalYearEndDate);
    }
    // The count of the last round, reported beside the time to show how many records it stands
    // for.
    state.counters["records"] = records;
}
BENCHMARK(BM_RecordsCheck)->Unit(benchmark::kMillisecond);

void BM_CommitRenameWithGroupSwap(benchmark::State& state) {
    Subject& s = TheSubject();
    Database& db = *s.db;
    // Read once, before the loop: the new row is made from it, and the way back writes it again
    // unchanged.
    const std::optional<DepartmentRules::Department> stored =
        DepartmentStore::LoadDepartment(db, G().gsFiscalYear, s.department);
    if (!stored) {
        state.SkipWithError("no department");
        return;
    }
    DepartmentStore::Edit there;
    there.fiscalYear = G().gsFiscalYear;
    there.oldName = s.department;
    there.newRow = *stored;
    there.newRow.name = s.department + QStringLiteral(" renamed");
    // The row's groups and the rename list must tell the same story. With groups A and B the new
    // row holds B, A and the renames say A to B and B to A. Each new name is also an old one, so
    // renaming one group after the other by name alone would merge the two.
    std::swap(there.newRow.groups[0], there.newRow.groups[1]);
    there.renames = {{s.group1, s.group2}, {s.group2, s.group1}};
    there.administratorId = QStringLiteral("ADMIN");
    // The way back keeps the same renames, since an exchange is its own inverse: A became B, and B
    // to A restores it. Only the old name, now the one with " renamed", and the row to write
    // differ.
    DepartmentStore::Edit back = there;
    back.oldName = there.newRow.name;
    back.newRow = *stored;
    const int employees = DepartmentStore::CountEmployees(db, G().gsFiscalYear, s.department);
    try {
        for (auto _ : state) {
            DepartmentStore::CommitEdit(db, there);
            state.PauseTiming();
            // Has to follow each commit: the next round looks for the department under its first
            // name again. A DatabaseError from either commit leaves the loop and marks the
            // benchmark as skipped with its text.
            DepartmentStore::CommitEdit(db, back);
            state.ResumeTiming();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["employees"] = employees;
}
BENCHMARK(BM_CommitRenameWithGroupSwap)->Unit(benchmark::kMillisecond);

void BM_OpenEmployeesWindow(benchmark::State& state) {
    StandInCalendar services;
    G().gsDepartment.clear();  // every employee listed
    int listed = 0;
    for (auto _ : state) {
        Employees window(services);
        listed = window.findChild<QComboBox*>(QStringLiteral("cboFAMILY_NAME"))->count();
    }
    state.counters["employees"] = listed;
}
BENCHMARK(BM_OpenEmployeesWindow)->Unit(benchmark::kMillisecond);

void BM_PickEmployee(benchmark::State& state) {
    StandInCalendar services;
    // Set before the window is built, because the employees it lists depend on the department held
    // here. Index 0 below is then an employee of the largest department.
    G().gsDepartment = TheSubject().department;
    Employees window(services);
    auto* box = window.findChild<QComboBox*>(QStringLiteral("cboFAMILY_NAME"));
    for (auto _ : state) {
        box->setCurrentIndex(0);
        emit box->activated(0);
    }
    // Back to no department, so that this pick leaves no selection behind in the global state.
    G().gsDepartment.clear();
}
BENCHMARK(BM_PickEmployee)->Unit(benchmark::kMillisecond);

void BM_CreateEmployee(benchmark::State& state) {
    Database& db = *TheSubject().db;
    EmployeeStore::NewEmployee e;
    // In the order family name, first name, employee ID, department, the same as in the move
    // below.
    e.identity = {QStringLiteral("Benchmark"), QStringLiteral("Bea"), QStringLiteral("B-1"), TheSubject().department};
    e.hoursPerWorkingDay = 7.5f;
    e.days = {false, true, true, true, true, true, false};
    int rows = 0;
    try {
        for (auto _ : state) {
            rows = EmployeeStore::CreateEmployee(db, G().gsFiscalYear, e);
            state.PauseTiming();
            // Removes the employee again, so that every round creates him afresh and does not meet
            // his rows from the round before.
            EmployeeStore::RemoveEmployee(db, G().gsFiscalYear, e.identity, QStringLiteral("ADMIN"));
            state.ResumeTiming();
        }
    } catch (const DatabaseError& err) {
        state.SkipWithError(err.what());
    }
    state.counters["entitlementRows"] = rows;
}
BENCHMARK(BM_CreateEmployee)->Unit(benchmark::kMillisecond);

void BM_MoveEmployeeToAnotherDepartment(benchmark::State& state) {
    Subject& s = TheSubject();
    Database& db = *s.db;
    const QString year = G().gsFiscalYear;
    // The employee of the department with the most records of the year.
    const DatabaseResult busiest = db.Query(
        QStringLiteral("SELECT FamilyName, FirstName, EmployeeID, count(*) FROM AttendanceRecords WHERE FiscalYear = ? "
                       "AND Department = ? GROUP BY FamilyName, FirstName, EmployeeID ORDER BY count(*) DESC LIMIT 1"),
        {year, s.department});
    // Without an ORDER BY, whichever other department the database gives first will do; it only
    // has to differ from the employee's own.
    const DatabaseResult other =
        db.Query(QStringLiteral("SELECT Department FROM Departments WHERE FiscalYear = ? AND Department <> ? LIMIT 1"),
                 {year, s.department});
    if (busiest.rows.empty() || other.rows.empty()) {
        state.SkipWithError("no employee");
        return;
    }
    // A reference into busiest, which lives to the end of the function; the record count in its
    // fourth column is still needed after the loop.
    const DatabaseRow& b = busiest.rows.front();
    EmployeeStore::Edit there;
    there.old = {b[0].toString(), b[1].toString(), b[2].toString(), s.department};
    there.updated.identity = there.old;
    there.updated.identity.department = other.rows.front()[0].toString();
    there.updated.hoursPerWorkingDay = 7.5f;
    there.updated.days = {false, true, true, true, true, true, false};
    there.administratorId = QStringLiteral("ADMIN");
    // Both ways carry the same hours and days and differ only in their identities: there goes from
    // the old department to the other one, back from the other to the old.
    EmployeeStore::Edit back = there;
    back.old = there.updated.identity;
    back.updated.identity = there.old;
    try {
        for (auto _ : state) {
            EmployeeStore::CommitEdit(db, year, there);
            state.PauseTiming();
            EmployeeStore::CommitEdit(db, year, back);
            state.ResumeTiming();
        }
    } catch (const DatabaseError& err) {
        state.SkipWithError(err.what());
    }
    state.counters["records"] = b[3].toInt();
}
BENCHMARK(BM_MoveEmployeeToAnotherDepartment)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which chooses its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Subject& s = TheSubject();
    s.dir = std::make_unique<QTemporaryDir>();
    BenchDataGenerator::Sizes sizes = BenchDataGenerator::BenchSizes();
    sizes.years = 2;
    s.db = BenchDataGenerator::OpenCopy(s.dir->path(), sizes);

    ProgramState& g = G();
    // The windows and G() work on the same database object as the benchmarks. The pointer is
    // shared, so the database now has two holders.
    g.goDatabase = s.db;
    g.gsLanguage = QStringLiteral("English");
    g.gsFiscalYear = QString::number(BenchDataGenerator::kLastYear);
    g.glFiscalYearStartDate = DayNumber(QDate(BenchDataGenerator::kLastYear, 1, 1));
    g.glFiscalYearEndDate = DayNumber(QDate(BenchDataGenerator::kLastYear, 12, 31));
    g.giFiscalYearActive = -1;

    // The department with the most employees among those with two groups or more; every employee of
    // it gets a user account, so the commit carries Security rows too.
    const DatabaseResult largest = s.db->Query(
        QStringLiteral("SELECT d.Department, d.Group1, d.Group2 FROM Departments d JOIN Employees e ON "
                       "e.FiscalYear = d.FiscalYear AND e.Department = d.Department WHERE d.FiscalYear = ? AND "
                       "coalesce(d.Group2, '') <> '' GROUP BY d.Department ORDER BY count(*) DESC LIMIT 1"),
        {g.gsFiscalYear});
    // Without a department that has employees and a second group, the group exchange has nothing
    // to work on, so the program ends with 1 before a benchmark runs.
    if (largest.rows.empty()) {
        return 1;
    }
    s.department = largest.rows.front()[0].toString();
    s.group1 = largest.rows.front()[1].toString();
    s.group2 = largest.rows.front()[2].toString();
    // Needs s.department, so it follows the query above, and it runs once, outside every timing.
    // The user name comes from the employee's rowid, so row 12 gives U12 and no two are alike. The
    // department is written in capitals here, unlike in Employees.
    s.db->Execute(QStringLiteral("INSERT INTO Security (Username, Password, FamilyName, FirstName, EmployeeID, "
                                 "Department) SELECT 'U' || rowid, '', FamilyName, FirstName, EmployeeID, "
                                 "upper(Department) FROM Employees WHERE FiscalYear = ? AND Department = ?"),
                  {g.gsFiscalYear, s.department});

    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // Both holders let go here, while the application object still exists. The temporary directory
    // stays until the static Subject is destroyed, after main.
    g.goDatabase.reset();
    s.db.reset();
    return 0;
}
