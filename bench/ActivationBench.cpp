// tolvane-bench-activation: the final write of an activation on every employee (500 by default): the
// administrator's row, RestrictWithPassword and an account per employee in one transaction, their
// hashes computed beforehand as the paced steps compute them. Each run removes what it wrote,
// outside the timing. The figure keeps its name from the 500-employee organisation it began on.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "BenchDataGenerator.h"
#include "core/Database.h"
#include "core/Passwords.h"
#include "security/SecurityActivation.h"
#include "security/UserIds.h"

namespace {

struct Subject {
    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<Database> db;
    std::vector<PendingAccount> accounts;
};

Subject& TheSubject() {
    static Subject s;
    return s;
}

void BM_FinalWriteOf500Accounts(benchmark::State& state) {
    Subject& s = TheSubject();
    Database& db = *s.db;
    const AdministratorRow admin = PrepareAdministratorRow();
    try {
        for (auto _ : state) {
            Transaction t(db);
            StoreAdministratorRow(db, admin);
            WriteAccounts(db, s.accounts);
            t.Commit();
            state.PauseTiming();
            db.Execute(QStringLiteral("DELETE FROM Security WHERE Username <> '%%%%%'"));
            state.ResumeTiming();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = static_cast<double>(s.accounts.size() + 1);
}
BENCHMARK(BM_FinalWriteOf500Accounts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Subject& s = TheSubject();
    s.dir = std::make_unique<QTemporaryDir>();
    BenchDataGenerator::Sizes sizes = BenchDataGenerator::BenchSizes();
    sizes.years = 1;
    sizes.recordsPerEmployee = 0;
    s.db = BenchDataGenerator::OpenCopy(s.dir->path(), sizes);
    s.db->Execute(QStringLiteral("DELETE FROM Security WHERE Username <> '%%%%%'"));
    // One real hash serves every account: the write stores it and never looks inside.
    const QString hash = HashPassword(DrawInitialPassword());
    const auto employees = s.db->Query(
        QStringLiteral("SELECT FamilyName, FirstName, EmployeeID, Department FROM Employees WHERE Active <> 0 "
                       "GROUP BY FamilyName, FirstName, EmployeeID, Department"));
    for (const auto& row : employees.rows) {
        PendingAccount a;
        a.familyName = row[0].toString();
        a.firstName = row[1].toString();
        a.employeeId = row[2].toString();
        a.department = row[3].toString();
        a.userId = QStringLiteral("U%1").arg(s.accounts.size());
        a.password = QStringLiteral("ABCD");
        a.hash = hash;
        a.lastLogIn = QStringLiteral("2026-01-05 10:00:00");
        s.accounts.push_back(a);
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    s.db.reset();
    return 0;
}
