// tolvane-bench-startup: the start-up's own work without its pause, on the generated
// database: open and verify the file, read the configuration and the first-run facts, check a log-in.
// Google Benchmark's own options apply. Nothing here asserts a time.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchDataGenerator.h"
#include "core/Cursor.h"
#include "core/Database.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "security/LogIn.h"
#include "startup/StartUp.h"

namespace {

const QString kUser = QStringLiteral("BENCHUSER");
const QString kPassword = QStringLiteral("BENCHPASS1");

QString& DatabasePath() {
    static QString path;
    return path;
}

// The first-run facts and the configuration, as the start-up reads them.
void ReadStartUpFacts(Cursor& cursor) {
    ReadConfiguration(&cursor);
    LookForActiveFiscalYear(&cursor);
    LookForDefaultCategories(&cursor);
}

// The generated database, opened and verified as the start-up does; a refusal ends the benchmark.
std::shared_ptr<Database> OpenOrSkip(benchmark::State& state) {
    std::shared_ptr<Database> db = OpenVerifiedDatabase(DatabasePath());
    if (!db) {
        state.SkipWithError("the database does not open");
    }
    return db;
}

// The bench's user logs in; a refusal ends the benchmark.
bool LogInOrSkip(Cursor& cursor, benchmark::State& state) {
    G().gsUsername = kUser;
    G().gsPassword = kPassword;
    if (!ValidatePassword(cursor, kPictureWarning)) {
        state.SkipWithError("the log-in was refused");
        return false;
    }
    return true;
}

void BM_StartUpWithoutPause(benchmark::State& state) {
    for (auto _ : state) {
        G().Reset();
        std::shared_ptr<Database> db = OpenOrSkip(state);
        if (!db) {
            return;
        }
        Cursor cursor(db);
        ReadStartUpFacts(cursor);
        if (!LogInOrSkip(cursor, state)) {
            return;
        }
        benchmark::DoNotOptimize(G().giInitialConfiguration);
    }
}
BENCHMARK(BM_StartUpWithoutPause)->Unit(benchmark::kMillisecond);

void BM_ConfigurationAndFirstRunFacts(benchmark::State& state) {
    std::shared_ptr<Database> db = OpenOrSkip(state);
    if (!db) {
        return;
    }
    Cursor cursor(db);
    for (auto _ : state) {
        G().Reset();
        ReadStartUpFacts(cursor);
        benchmark::DoNotOptimize(G().giInitialConfiguration);
    }
}
BENCHMARK(BM_ConfigurationAndFirstRunFacts)->Unit(benchmark::kMicrosecond);

// The password check dominates a log-in: its cost is the hash's, chosen to stay quick.
void BM_LogInCheck(benchmark::State& state) {
    std::shared_ptr<Database> db = OpenOrSkip(state);
    if (!db) {
        return;
    }
    Cursor cursor(db);
    for (auto _ : state) {
        if (!LogInOrSkip(cursor, state)) {
            return;
        }
    }
}
BENCHMARK(BM_LogInCheck)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    if (!temp.isValid()) {
        std::fputs("tolvane-bench-startup: cannot make a temporary folder\n", stderr);
        return 1;
    }
    try {
        AppSettings().databaseKey = BenchDataGenerator::DefaultKey();
        // A configured installation with security on and one user to log in.
        std::shared_ptr<Database> db = BenchDataGenerator::OpenGivenOrGenerated(temp.path());
        DatabasePath() = db->Path();
        db->Execute(QStringLiteral("UPDATE Configuration SET Language = ?, RestrictWithPassword = ?"),
                    {QStringLiteral("English"), QStringLiteral("Yes")});
        db->Execute(QStringLiteral("INSERT INTO Security (Username, Password, FamilyName, FirstName, EmployeeID,"
                                   " Department, LastLogIn) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {kUser, HashPassword(kPassword), QStringLiteral("Bench"), QStringLiteral("User"),
                     QStringLiteral("B-1"), QStringLiteral("Bench"), QString()});
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "tolvane-bench-startup: %s: %s (%d)\n", qPrintable(e.Operation()), qPrintable(e.Text()),
                     e.Code());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
