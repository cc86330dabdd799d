// tolvane-bench-categories: the categories window's writes on the generated year: a
// standard category created with its entitlement rows, an individual category turned standard with a
// rename (its rows rewritten, the missing ones added), and the look-up behind choosing a category;
// the entitlements window's reads (the walk's opening, a move) and its save for one employee.
// Each run puts the year back outside the timing.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "BenchDataGenerator.h"
#include "categories/CategoryStore.h"
#include "categories/EntitlementStore.h"
#include "core/Database.h"
#include "core/ProgramState.h"

namespace {

// The benchmarks share this one instance. Members are destroyed in reverse order, so db must stay
// below dir: the database is then released before QTemporaryDir deletes the folder its file lies
// in.
struct Subject {
    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<Database> db;
};

// Built empty on the first call, which main makes. Until main has set db, the benchmarks have
// nothing to work on: they dereference it unchecked.
Subject& TheSubject() {
    static Subject s;
    return s;
}

// The year as text, the form in which the statements below bind it to FiscalYear.
QString Year() {
    return QString::number(BenchDataGenerator::kLastYear);
}

// The hours are given as text, as the entry holds them; whatever isn't set here keeps the default
// of CategoryRules::Entry.
CategoryRules::Entry StandardEntry(const QString& name) {
    CategoryRules::Entry e;
    e.name = name;
    e.kind = CategoryRules::Kind::Standard;
    e.hoursText = QStringLiteral("40");
    e.carryYes = true;
    return e;
}

// Clears the category and its entitlement rows with two separate statements. A name that isn't
// there deletes nothing and raises no error, so this may also run before the name was ever
// created.
void Remove(Database& db, const QString& name) {
    db.Execute(QStringLiteral("DELETE FROM Categories WHERE FiscalYear = ? AND Category = ?"), {Year(), name});
    db.Execute(QStringLiteral("DELETE FROM EmployeeCategories WHERE FiscalYear = ? AND Category = ?"), {Year(), name});
}

// Each pass needs the name to be absent when the timer runs, so the category just created is
// removed again with the timer paused.
void BM_CreateStandardCategory(benchmark::State& state) {
    Database& db = *TheSubject().db;
    int rows = 0;
    try {
        for (auto _ : state) {
            CategoryStore::CreateCategory(db, Year(), StandardEntry(QStringLiteral("Bench seminars")));
            state.PauseTiming();
            // Counted before Remove, after which it would be 0; the counter reports the last pass.
            rows = CategoryStore::CountEntitlementRows(db, Year(), QStringLiteral("Bench seminars"));
            Remove(db, QStringLiteral("Bench seminars"));
            state.ResumeTiming();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CreateStandardCategory)->Unit(benchmark::kMillisecond);

// An individual category with rows for every second employee, made standard under a new name.
void BM_IndividualToStandardWithRename(benchmark::State& state) {
    Database& db = *TheSubject().db;
    const QString before = QStringLiteral("Bench courses");
    const QString after = QStringLiteral("Bench training");
    int rows = 0;
    try {
        for (auto _ : state) {
            // The edit consumes its own starting point: it renames the old category away. So each
            // pass first drops the renamed one left by the pass before, then builds the individual
            // one afresh.
            state.PauseTiming();
            Remove(db, after);
            // 'N/A' in UserDefinedName means no name of its own, so the category is shown under
            // Category.
            db.Execute(QStringLiteral("INSERT INTO Categories (FiscalYear, Category, UserDefinedName, "
                                      "RequireMonitoring) VALUES (?, ?, 'N/A', 1)"),
                       {Year(), before});
            // Only employees with an even rowid get a row, at 20 hours against the 40 of
            // StandardEntry, so the edit has rows both to rewrite and to add. The category name is
            // bound first because its placeholder stands in the SELECT list, ahead of the year's.
            db.Execute(QStringLiteral("INSERT INTO EmployeeCategories (FiscalYear, Department, FamilyName, "
                                      "FirstName, EmployeeID, Category, AnnualEntitlement, TotalEntitlement) "
                                      "SELECT FiscalYear, Department, FamilyName, FirstName, EmployeeID, ?, 20, 20 "
                                      "FROM Employees WHERE FiscalYear = ? AND Active <> 0 AND rowid % 2 = 0"),
                       {before, Year()});
            // Read untimed, so the figure covers the plan and the edit alone. The result is
            // dereferenced unchecked, which relies on the insert just above.
            const CategoryRules::StoredCategory stored = *CategoryStore::FindCategory(db, Year(), before);
            state.ResumeTiming();
            const CategoryRules::EditPlan plan = CategoryRules::PlanEdit(stored, before, StandardEntry(after), true);
            const CategoryStore::EditOutcome o = CategoryStore::EditCategory(db, Year(), before, false, false, plan);
            // SkipWithError only marks the run as failed and doesn't leave the loop, hence the
            // break.
            if (o.failedStep != CategoryStore::EditStep::None || !o.outcome.Done()) {
                state.SkipWithError(o.engineText.toStdString().c_str());
                break;
            }
        }
        // The last pass leaves its result in place, so it can be counted here; the Remove at the
        // start of the next run clears it.
        rows = CategoryStore::CountEntitlementRows(db, Year(), after);
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_IndividualToStandardWithRename)->Unit(benchmark::kMillisecond);

// The list is read once, before the timing, and must not be empty; only the look-up by shown name
// is measured.
void BM_ChooseCategory(benchmark::State& state) {
    Database& db = *TheSubject().db;
    const std::vector<CategoryRules::StoredCategory> all = CategoryStore::ReadCategories(db, Year());
    const QString name = all.back().ShownName();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CategoryStore::FindCategory(db, Year(), name));
    }
}
BENCHMARK(BM_ChooseCategory)->Unit(benchmark::kMicrosecond);

// One active employee of the year, as stored.
EntitlementStore::Identity AnEmployee(Database& db) {
    // OFFSET 250 passes over 250 rows and takes the 251st active employee by rowid, the same one
    // on each call. The year must hold that many, since front() needs a row.
    const DatabaseRow r = db.Query(QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID FROM "
                                                  "Employees WHERE FiscalYear = ? AND Active <> 0 ORDER BY rowid "
                                                  "LIMIT 1 OFFSET 250"),
                                   {Year()})
                              .rows.front();
    return {r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()};
}

// Both reads are timed: the list of monitored categories and the employee's row for the first of
// them.
void BM_OpenEntitlementWalk(benchmark::State& state) {
    Database& db = *TheSubject().db;
    const EntitlementStore::Identity who = AnEmployee(db);
    for (auto _ : state) {
        const auto categories = EntitlementStore::ReadMonitoredCategories(db, Year());
        benchmark::DoNotOptimize(EntitlementStore::FindRow(db, Year(), who, categories.front().shownName));
    }
}
BENCHMARK(BM_OpenEntitlementWalk)->Unit(benchmark::kMicrosecond);

void BM_NextEntitlementCategory(benchmark::State& state) {
    Database& db = *TheSubject().db;
    const EntitlementStore::Identity who = AnEmployee(db);
    const auto categories = EntitlementStore::ReadMonitoredCategories(db, Year());
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps round the list: with three categories the passes read 0, 1, 2, 0 and so
        // on. Only the row's read is timed, the list being already at hand.
        benchmark::DoNotOptimize(
            EntitlementStore::FindRow(db, Year(), who, categories[i++ % categories.size()].shownName));
    }
}
BENCHMARK(BM_NextEntitlementCategory)->Unit(benchmark::kMicrosecond);

void BM_SaveEntitlement(benchmark::State& state) {
    Database& db = *TheSubject().db;
    const EntitlementStore::Identity who = AnEmployee(db);
    const QString category = EntitlementStore::ReadMonitoredCategories(db, Year()).front().shownName;
    float hours = 0;
    for (auto _ : state) {
        // Each save carries other figures than the one before: the third pass writes {3, 0, 3}.
        hours += 1;
        if (EntitlementStore::SaveEntitlement(db, Year(), who, category, false, {hours, 0, hours}) !=
            EntitlementStore::SaveResult::Written) {
            state.SkipWithError("not written");
            break;
        }
    }
}
BENCHMARK(BM_SaveEntitlement)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Subject& s = TheSubject();
    s.dir = std::make_unique<QTemporaryDir>();
    BenchDataGenerator::Sizes sizes = BenchDataGenerator::BenchSizes();
    // One year without attendance records is enough, as these benchmarks work on categories,
    // employees and entitlements; the number of employees still comes from BenchSizes.
    sizes.years = 1;
    sizes.recordsPerEmployee = 0;
    // Must come before the benchmarks run, and opens a copy because they write to it.
    s.db = BenchDataGenerator::OpenCopy(s.dir->path(), sizes);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // Released here while app still exists; the static Subject itself outlives main, and the
    // folder goes with it.
    s.db.reset();
    return 0;
}
