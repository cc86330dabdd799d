// tolvane-bench-year-end-closing: closing the generated year 2025 into 2026 (every employee, their
// carry-over entitlements and time banks) with the pauses at 0 and the banks transferred, beside the
// raw work it cannot do without: reading the year's carry-over rows, one grouped sum of its time-bank
// records, and one write transaction of the same rows. Each iteration works on a fresh copy of the
// generated file, made and opened outside the timing. Peak memory is the process's, printed at the end.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BenchDataGenerator.h"
#include "categories/TimeBank.h"
#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/YearEndClosingRules.h"
#include "fiscal_years/YearEndClosingStore.h"

namespace {

const QString kClosed = QString::number(BenchDataGenerator::kLastYear - 1);
const QString kFollowing = QString::number(BenchDataGenerator::kLastYear);

QString& Original() {
    static QString path;
    return path;
}

// A fresh copy of the generated file, opened; made while the timing is paused.
std::shared_ptr<Database> FreshCopy(const QTemporaryDir& dir, int n) {
    const QString path = dir.filePath(QStringLiteral("copy%1.mdb").arg(n));
    QFile::remove(path);
    QFile::copy(Original(), path);
    return Database::Open(path, BenchDataGenerator::DefaultKey());
}

void BM_CloseYear(benchmark::State& state) {
    QTemporaryDir dir;
    int n = 0;
    size_t carried = 0, banks = 0;
    try {
        for (auto _ : state) {
            state.PauseTiming();
            auto db = FreshCopy(dir, n++);
            state.ResumeTiming();

            YearEndClosingStore::Plan plan;
            plan.closedYear = kClosed;
            plan.followingYear = kFollowing;
            plan.followingStartDate = DayNumber(QDate(BenchDataGenerator::kLastYear, 1, 1));
            for (auto& c : YearEndClosingStore::CollectCarryOvers(*db, kClosed)) {
                if (c.balance != 0) {
                    plan.carryOvers.push_back(std::move(c));
                }
            }
            for (auto& b : YearEndClosingStore::CollectBanks(*db, kClosed)) {
                if (!YearEndClosingRules::IsZeroToTheMinute(b.bank)) {
                    plan.banks.push_back(std::move(b));
                }
            }
            plan.openingComment = YearEndClosingRules::OpeningComment(kClosed);
            plan.now = QDateTime::currentDateTime();
            if (YearEndClosingStore::WriteClosing(*db, plan) != YearEndClosingStore::Outcome::Closed) {
                state.SkipWithError("the closing was refused");
                return;
            }
            carried = plan.carryOvers.size();
            banks = plan.banks.size();

            state.PauseTiming();
            db.reset();
            state.ResumeTiming();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["entitlements"] = static_cast<double>(carried);
    state.counters["banks"] = static_cast<double>(banks);
}
BENCHMARK(BM_CloseYear)->Unit(benchmark::kMillisecond);

// The floor: the same reads and writes with nothing of the closing's own around them.
void BM_RawWork(benchmark::State& state) {
    QTemporaryDir dir;
    int n = 0;
    try {
        for (auto _ : state) {
            state.PauseTiming();
            auto db = FreshCopy(dir, n++);
            state.ResumeTiming();

            const DatabaseResult rows =
                db->Query(QStringLiteral("SELECT rowid, TotalEntitlement FROM EmployeeCategories WHERE FiscalYear = ? "
                                         "AND CarryOverAtYearEnd <> 0"),
                          {kClosed});
            const auto sums = TimeBank::TimeBankSumsByEmployee(*db, kClosed);
            {
                Transaction t(*db);
                for (const DatabaseRow& row : rows.rows) {
                    db->Execute(QStringLiteral("UPDATE EmployeeCategories SET CarriedForward = ?, TotalEntitlement = "
                                               "? WHERE rowid = ?"),
                                {row[1], row[1], row[0]});
                }
                for (const QString& name : TimeBank::EnglishNames().InOrder()) {
                    db->Execute(QStringLiteral("INSERT INTO Categories (FiscalYear, Category, SystemRestricted) "
                                               "VALUES (?, ?, 1)"),
                                {kFollowing, name});
                }
                for (const auto& s : sums) {
                    db->Execute(QStringLiteral("INSERT INTO AttendanceRecords (FiscalYear, Department, FamilyName, "
                                               "FirstName, EmployeeID, Category, TimeEntered, TotalTime) "
                                               "VALUES (?, ?, ?, ?, ?, 'Time accumulated', ?, ?)"),
                                {kFollowing, s.who.department, s.who.familyName, s.who.firstName, s.who.employeeId,
                                 s.sums.Available(), s.sums.Available()});
                }
                db->Execute(QStringLiteral("UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = ?"), {kClosed});
                t.Commit();
            }

            state.PauseTiming();
            db.reset();
            state.ResumeTiming();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_RawWork)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AppSettings().closingPauseMs = 0;
    G().gsLanguage = QStringLiteral("English");
    BenchDataGenerator::Sizes sizes = BenchDataGenerator::BenchSizes();
    sizes.years = 2;
    // Every iteration copies this file; it is never written itself.
    Original() = BenchDataGenerator::GivenOrCachedDatabase(sizes);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
