// tolvane-bench-reports: the report model and the report window, offscreen, on a report the size of
// a global year-to-date report of the 500-employee organisation: 20 department headings, and per
// employee a heading and 16 category rows (8 columns, about 8,500 rows), filled, shown, scrolled
// sideways and printed.
//
// Then the path a user waits for, on the generated organisation's latest open year: each report's
// menu item chosen on the real main window, its progress line drawn as on the user's screen, up to
// its report window shown with the grid painted (BM_ReportCommandToWindow/..., the figure), beside the report's
// generator alone filling its grid with no window (BM_ReportGenerator/...), and the window's share alone, the finished
// grid shown and painted in a new report window (BM_ReportWindow/...). The engine's share is the same report's raw read
// in tolvane-bench (year-to-date, time bank, cost) and tolvane-bench-lists (the lists, the extract). The goal at 2,000
// employees: every report under 0.5 s. The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default,
// departments of 25; BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "BenchDataGenerator.h"
#include "ReportCommand.h"
#include "core/Database.h"
#include "core/ProgramState.h"
#include "reports/ReportGrid.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportRun.h"
#include "reports/generators/AbsenteeismCost.h"
#include "reports/generators/AttendanceLists.h"
#include "reports/generators/RecordsExtract.h"
#include "reports/generators/ReportInputs.h"
#include "reports/generators/TimeBankStatistics.h"
#include "reports/generators/YearToDate.h"
#include "support/PrinterMeasures.h"
#include "support/RecordingPageSink.h"
#include "support/ReportsProbe.h"
#include "ui/PrinterPageSink.h"
#include "ui/WindowsToolkit.h"

namespace {

constexpr int kDepartments = 20;
constexpr int kEmployeesPerDepartment = 25;
constexpr int kCategories = 16;
constexpr int kColumns = 8;

// Builds the report as a generator does: titles, then headings and data rows before the spare row.
void FillReport(ReportGrid& grid) {
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetRows(1);
    grid.SetCols(1);
    grid.SetCols(kColumns);
    grid.AddItem(QStringLiteral("Category\tEntitlement\tTaken\tBooked\tBalance\tA\tB\tC"), 0);
    grid.SetRowHeight(0, 700);
    for (int c = 0; c < kColumns; ++c) {
        grid.SetColWidth(c, 18 * 105);
    }
    MergedRowParameters p;
    p.miMergedColumns = kColumns;
    for (int d = 0; d < kDepartments; ++d) {
        p.msMergedRowText = QStringLiteral("DEPARTMENT %1").arg(d);
        p.miMergedFontSize = 12;
        p.miMergedBold = -1;
        p.miMergedItalic = 0;
        p.mlMergedForeColor = ReportGrid::kHeadingColor;
        p.miMergedRowHeight = 400;
        AddMergedRow(grid, p);
        for (int e = 0; e < kEmployeesPerDepartment; ++e) {
            p.msMergedRowText = QStringLiteral("Employee %1 of department %2").arg(e).arg(d);
            p.miMergedFontSize = 10;
            p.miMergedItalic = -1;
            p.miMergedRowHeight = 300;
            AddMergedRow(grid, p);
            for (int k = 0; k < kCategories; ++k) {
                grid.AddItem(
                    QStringLiteral("Category %1\t10 days 00:00\t2 days 03:30\t - \t7 days 04:30\t-\t-\t-").arg(k),
                    grid.Rows() - 1);
            }
        }
    }
    grid.SetFixedRows(1);
    grid.RemoveItem(grid.Rows() - 1);
}

void BM_FillReportModel(benchmark::State& state) {
    for (auto _ : state) {
        ReportGrid grid;
        FillReport(grid);
        benchmark::DoNotOptimize(grid.Rows());
    }
}
BENCHMARK(BM_FillReportModel)->Unit(benchmark::kMillisecond);

// The view filled once from the finished model, as the window does before it shows.
void BM_ShowReportInWindow(benchmark::State& state) {
    Reports window;
    ReportGrid grid;
    FillReport(grid);
    window.ShowGrid(std::move(grid));
    state.counters["rows"] = ReportsProbe(window).Grid().Rows();
    for (auto _ : state) {
        RefreshFromGridForBench(window);
    }
}
BENCHMARK(BM_ShowReportInWindow)->Unit(benchmark::kMillisecond);

// The shown report scrolled sideways by one step of its scroll bar, as a click on its arrow does,
// and painted: to the last column, then back to the first, and again.
void BM_ScrollReportWindowSideways(benchmark::State& state) {
    Reports window;
    ReportGrid grid;
    FillReport(grid);
    window.ShowGrid(std::move(grid));
    window.show();
    QApplication::processEvents();
    QScrollBar* bar = window.findChild<QTableView*>(QStringLiteral("flxgrdReport"))->horizontalScrollBar();
    if (bar->maximum() == bar->minimum()) {
        state.SkipWithError("the report does not scroll sideways");
        return;
    }
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() == bar->maximum()) {
            direction = -1;
        } else if (bar->value() == bar->minimum()) {
            direction = 1;
        }
        bar->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        QApplication::processEvents();
    }
    state.counters["steps"] = bar->maximum() - bar->minimum();
}
BENCHMARK(BM_ScrollReportWindowSideways)->Unit(benchmark::kMillisecond);

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The yardstick of the layout: every non-merged cell measured once with the real measurer.
void BM_MeasureEveryCellOnce(benchmark::State& state) {
    ReportGrid grid;
    FillReport(grid);
    PrinterMeasures measures;
    const PageFont font;
    for (auto _ : state) {
        double total = 0;
        for (int c = 0; c < grid.Cols(); ++c) {
            for (int r = 0; r < grid.Rows(); ++r) {
                if (!grid.RowAt(r).merged) {
                    total += measures.Width(font, grid.CellAt(r, c).text.toUpper());
                }
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MeasureEveryCellOnce)->Unit(benchmark::kMillisecond);

// The whole layout on the recording sink with the real measurer; goal: at most twice the yardstick
// above and under 1 s.
void BM_LayOutPrintedReport(benchmark::State& state) {
    ReportGrid grid;
    FillReport(grid);
    PrinterMeasures measures;
    int pages = 0;
    for (auto _ : state) {
        RecordingPageSink sink(12240, 15840);
        sink.SetMeasurers([&](const PageFont& f, const QString& t) { return measures.Width(f, t); },
                          [&](const PageFont& f, const QString&) { return measures.Height(f); });
        ReportPrinting(grid, grid.title, grid.subTitle, QStringLiteral("01-Jan-2026"), sink).PrintReport();
        pages = sink.endedPages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayOutPrintedReport)->Unit(benchmark::kMillisecond);

// Printing it into a PDF file offscreen; goal: under 150 MB peak (the process's, counter "peak MB").
void BM_PrintReportIntoPdf(benchmark::State& state) {
    ReportGrid grid;
    FillReport(grid);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    for (auto _ : state) {
        PrinterPageSink sink(printer);
        ReportPrinting(grid, grid.title, grid.subTitle, QStringLiteral("01-Jan-2026"), sink).PrintReport();
        sink.Finish();
    }
    state.counters["peak MB"] = PeakMegabytes();
}
BENCHMARK(BM_PrintReportIntoPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- From the command to the window shown ----

struct ReportCase {
    const char* name;
    const char* menuItem;  // whose caption the generator's title takes
    const char* caption;
    const char* command;  // the main window's menu item that runs the report
    QString (*generate)(ReportRun&, Database&, const ReportInputs&);
};

const ReportCase kReports[] = {
    {"GlobalYearToDate", "mnuReportsGlobalYTD", "Global year-to-date statistics", "mnuReportsGlobalYTD",
     &GlobalYearToDate},
    {"GlobalListAll", "mnuReportsGlobalListAll", "Global list of ALL attendance records", "mnuReportsGlobalListAll",
     [](ReportRun& run, Database& db, const ReportInputs& in) { return AttendanceList(run, db, in, GlobalListAll()); }},
    {"GlobalTimeBank", "mnuReportsGlobalTimeBankStats", "Global time bank statistics", "mnuReportsGlobalTimeBankStats",
     &GlobalTimeBankStatistics},
    {"SpecificCategoryAll", "mnuReportsSpecificCategoryALL", "List of one category for all employees",
     "mnuReportsSpecificCategoryALL",
     [](ReportRun& run, Database& db, const ReportInputs& in) {
         return AttendanceList(run, db, in, SpecificCategoryALL());
     }},
    {"GlobalAbsenteeismCost", "mnuReportsGlobalAbsenteismCost", "Global absenteeism cost",
     "mnuReportsGlobalAbsenteismCost", &GlobalAbsenteeismCost},
    // The extract's title begins with the global list's caption.
    {"ExtractAll", "mnuReportsGlobalListAll", "Global list of ALL attendance records", "mnuReportsExtractAll",
     &RecordsExtract},
};

// The real main window, its progress line drawn as on the user's screen (offscreen here).
void BM_ReportCommandToWindow(benchmark::State& state, const ReportCase& report) {
    Calendar& calendar = TheBenchCalendar();
    CommandTimes times;
    double mapped = 0;
    for (auto _ : state) {
        times = RunReportCommand(calendar, QString::fromLatin1(report.command));
        if (!times.windowShown) {
            state.SkipWithError("no report window showed");
            break;
        }
        state.SetIterationTime(times.shown / 1000.0);
        mapped += times.mapped;
    }
    state.counters["closed ms"] = times.closed;
    // Up to the window shown, before its grid paints: what a window system's map of it stands for.
    state.counters["mapped ms"] = benchmark::Counter(mapped, benchmark::Counter::kAvgIterations);
}

void BM_ReportGenerator(benchmark::State& state, const ReportCase& report) {
    BenchMainWindow& services = TheBenchMainWindow();
    int rows = 0;
    for (auto _ : state) {
        ReportRun run(services);
        const QString reason =
            report.generate(run, *G().goDatabase, CurrentReportInputs(services, QString::fromLatin1(report.menuItem)));
        if (!reason.isEmpty()) {
            state.SkipWithError(qPrintable(reason));
            break;
        }
        rows = run.Grid().Rows();
    }
    state.counters["rows"] = rows;
}

// The window's share alone: the report's finished grid handed to a new report window, shown and its
// grid painted, with the generator run once beforehand. Its growth with the rows is the window's own.
void BM_ReportWindow(benchmark::State& state, const ReportCase& report) {
    BenchMainWindow& services = TheBenchMainWindow();
    ReportRun run(services);
    const QString reason =
        report.generate(run, *G().goDatabase, CurrentReportInputs(services, QString::fromLatin1(report.menuItem)));
    if (!reason.isEmpty()) {
        state.SkipWithError(qPrintable(reason));
        return;
    }
    const ReportGrid& grid = run.Grid();
    for (auto _ : state) {
        ReportGrid copy = grid;
        QElapsedTimer clock;
        clock.start();
        {
            Reports window(&services.window);
            window.ShowGrid(std::move(copy));
            window.show();
            window.findChild<QTableView*>(QStringLiteral("flxgrdReport"))->viewport()->repaint();
            state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        }
    }
    state.counters["rows"] = grid.Rows();
}

void RegisterReportBenchmarks() {
    for (const ReportCase& report : kReports) {
        benchmark::RegisterBenchmark((std::string("BM_ReportGenerator/") + report.name).c_str(), BM_ReportGenerator,
                                     report)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_ReportCommandToWindow/") + report.name).c_str(),
                                     BM_ReportCommandToWindow, report)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark((std::string("BM_ReportWindow/") + report.name).c_str(), BM_ReportWindow, report)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        TheBenchMainWindow().captions.insert(QString::fromLatin1(report.menuItem), QString::fromLatin1(report.caption));
    }
}

// The organisation's latest open year, its largest category selected for the list of one category.
bool PrepareOrganisation(const QString& folder) {
    const std::shared_ptr<Database> db = BenchDataGenerator::OpenGivenOrGenerated(folder);
    const QString year = PrepareReportState(db);
    if (year.isEmpty()) {
        return false;
    }
    const DatabaseResult c = db->Query(QStringLiteral("SELECT Category FROM AttendanceRecords WHERE FiscalYear = ?"
                                                      " AND SystemRestricted = 0"
                                                      " GROUP BY Category ORDER BY count(*) DESC LIMIT 1"),
                                       {year});
    if (!c.rows.empty()) {
        G().gsCategory = c.rows[0][0].toString();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    QTemporaryDir folder;
    try {
        if (!PrepareOrganisation(folder.path())) {
            std::fputs("tolvane-bench-reports: the database has no fiscal year\n", stderr);
            return 1;
        }
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "tolvane-bench-reports: %s: %s (%d)\n", qPrintable(e.Operation()), qPrintable(e.Text()),
                     e.Code());
        return 1;
    }
    TheBenchMainWindow().window.show();
    TheBenchCalendar(G().gsCategory);
    RegisterReportBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseBenchCalendar();
    G().goDatabase.reset();
    ReleaseBenchMainWindow();
    return 0;
}
