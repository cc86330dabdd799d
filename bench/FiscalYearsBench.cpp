// tolvane-bench-fiscal-years: creating a fiscal year cloned from the generated year, with the row
// pacing set to 0, so the figure is the work itself (gathering the preceding year, writing the copies
// and the year's row in one transaction). Each run removes the year it made, outside the timing.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "BenchDataGenerator.h"
#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/Settings.h"
#include "fiscal_years/FiscalYearStore.h"

namespace {

struct Subject {
    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<Database> db;
};

Subject& TheSubject() {
    static Subject s;
    return s;
}

void BM_CreateClonedYear(benchmark::State& state) {
    Database& db = *TheSubject().db;
    const QString previous = QString::number(BenchDataGenerator::kLastYear);
    const QString next = QString::number(BenchDataGenerator::kLastYear + 1);
    const qint32 start = DayNumber(QDate(BenchDataGenerator::kLastYear + 1, 1, 1));
    const qint32 end = DayNumber(QDate(BenchDataGenerator::kLastYear + 1, 12, 31));
    int copied = 0;
    try {
        for (auto _ : state) {
            FiscalYearStore::YearCopy copy(previous, next);
            copy.Collect(db, {});
            FiscalYearStore::CreateFiscalYear(db, next, start, end, &copy);
            copied = copy.DepartmentCount() + copy.CategoryCount() + copy.EmployeeCount() + copy.EntitlementCount();
            state.PauseTiming();
            FiscalYearStore::RemoveFiscalYear(db, next);
            state.ResumeTiming();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = copied;
}
BENCHMARK(BM_CreateClonedYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AppSettings().cloneRowPauseMs = 0;
    Subject& s = TheSubject();
    s.dir = std::make_unique<QTemporaryDir>();
    BenchDataGenerator::Sizes sizes = BenchDataGenerator::BenchSizes();
    sizes.years = 1;
    sizes.recordsPerEmployee = 0;
    s.db = BenchDataGenerator::OpenCopy(s.dir->path(), sizes);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    s.db.reset();
    return 0;
}
