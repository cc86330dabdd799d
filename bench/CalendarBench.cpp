// tolvane-bench-calendar: the main window's load and its year steps, offscreen, on the generated
// ten-year database, keyed with the shipped default key.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
// Today is pinned inside the last generated year, so the load shows a defined year.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BenchDataGenerator.h"
#include "calendar/Calendar.h"
#include "core/Database.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "ui/WindowsToolkit.h"

namespace {

class PinnedClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(BenchDataGenerator::kLastYear, 6, 15), QTime(9, 0)); }
    void Wait(int) override {}
};

void PrepareState(std::shared_ptr<Database> db) {
    G().Reset();
    G().goDatabase = db;
    G().gsDatabasePath = db->Path();
    G().gsLanguage = QStringLiteral("English");
}

void BM_MainWindowLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::shared_ptr<Database> db = G().goDatabase;
        PrepareState(db);
        state.ResumeTiming();
        auto w = std::make_unique<Calendar>();
        w->Form_Load();
        benchmark::DoNotOptimize(w.get());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowLoad)->Unit(benchmark::kMillisecond);

// One step forward and one back: the figure is for the pair.
void BM_YearStepForwardAndBack(benchmark::State& state) {
    PrepareState(G().goDatabase);
    Calendar w;
    w.Form_Load();
    for (auto _ : state) {
        static_cast<MainWindowServices&>(w).cmdNEXT_YEAR_Click();
        static_cast<MainWindowServices&>(w).cmdPREVIOUS_YEAR_Click();
    }
}
BENCHMARK(BM_YearStepForwardAndBack)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    Platform::InstallClock(std::make_unique<PinnedClock>());
    QTemporaryDir temp;
    try {
        AppSettings().databaseKey = BenchDataGenerator::DefaultKey();
        G().goDatabase = BenchDataGenerator::OpenGivenOrGenerated(temp.path());
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "tolvane-bench-calendar: %s: %s (%d)\n", qPrintable(e.Operation()), qPrintable(e.Text()),
                     e.Code());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    G().goDatabase.reset();
    return 0;
}
