// tolvane-bench-extract-memory: the memory the extract of every record of the latest open year
// takes, on its own in this process so that the high-water mark is the extract's: the generator
// alone filling its grid, and the menu command up to its report window shown with the grid painted
// (offscreen). Counters: "peak MB", the process's peak resident size (VmHWM) while the extract ran,
// and "rise MB", that peak less the resident size before it. Each benchmark gives freed memory back
// and restarts the peak first (clear_refs); for a figure untouched by the one before, run each alone
// with --benchmark_filter. The goal at 2,000 employees is a peak under 60 MB.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BenchDataGenerator.h"
#include "ReportCommand.h"
#include "core/Database.h"
#include "core/ProgramState.h"
#include "reports/ReportRun.h"
#include "reports/generators/RecordsExtract.h"
#include "reports/generators/ReportInputs.h"
#include "ui/WindowsToolkit.h"

namespace {

void BM_ExtractModelMemory(benchmark::State& state) {
    BenchMainWindow& services = TheBenchMainWindow();
    int rows = 0;
    double start = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start = RestartPeakResident();
        state.ResumeTiming();
        ReportRun run(services);
        const QString reason = RecordsExtract(run, *G().goDatabase,
                                              CurrentReportInputs(services, QStringLiteral("mnuReportsGlobalListAll")));
        if (!reason.isEmpty()) {
            state.SkipWithError(qPrintable(reason));
            break;
        }
        rows = run.Grid().Rows();
        peak = PeakResidentMegabytes();
    }
    state.counters["rows"] = rows;
    state.counters["peak MB"] = peak;
    state.counters["rise MB"] = peak - start;
}
BENCHMARK(BM_ExtractModelMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExtractCommandMemory(benchmark::State& state) {
    Calendar& calendar = TheBenchCalendar();
    CommandTimes times;
    double start = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start = RestartPeakResident();
        state.ResumeTiming();
        times = RunReportCommand(calendar, QStringLiteral("mnuReportsExtractAll"));
        peak = PeakResidentMegabytes();
        if (!times.windowShown) {
            state.SkipWithError("no report window showed");
            break;
        }
    }
    state.counters["shown ms"] = times.shown;
    state.counters["peak MB"] = peak;
    state.counters["rise MB"] = peak - start;
}
BENCHMARK(BM_ExtractCommandMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    QTemporaryDir temp;
    try {
        if (PrepareReportState(BenchDataGenerator::OpenGivenOrGenerated(temp.path())).isEmpty()) {
            std::fputs("tolvane-bench-extract-memory: the database has no fiscal year\n", stderr);
            return 1;
        }
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "tolvane-bench-extract-memory: %s: %s (%d)\n", qPrintable(e.Operation()),
                     qPrintable(e.Text()), e.Code());
        return 1;
    }
    TheBenchMainWindow().captions.insert(QStringLiteral("mnuReportsGlobalListAll"),
                                         QStringLiteral("Global list of ALL attendance records"));
    TheBenchMainWindow().window.show();
    // The main window the user has open, loaded before any figure: the rise is the extract's own.
    TheBenchCalendar();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseBenchCalendar();
    G().goDatabase.reset();
    ReleaseBenchMainWindow();
    return 0;
}
