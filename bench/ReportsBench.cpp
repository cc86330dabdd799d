// tolvane-bench-reports: the report model and the report window, offscreen, on a report the size of
// a global year-to-date report of the 500-employee organisation: 20 department headings, and per
// employee a heading and 16 category rows (8 columns, about 8,500 rows).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <tuple>

#include "reports/ReportGrid.h"
#include "reports/ReportPrinting.h"
#include "reports/Reports.h"
#include "support/RecordingPageSink.h"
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
    state.counters["rows"] = window.Grid().Rows();
    for (auto _ : state) {
        window.RefreshFromGrid();
    }
}
BENCHMARK(BM_ShowReportInWindow)->Unit(benchmark::kMillisecond);

// Printing's measures as the printer takes them: a PDF printer's font metrics, in twips.
class PrinterMeasures {
public:
    PrinterMeasures() { mPrinter.setOutputFormat(QPrinter::PdfFormat); }
    double Width(const PageFont& font, const QString& text) {
        return Metrics(font).horizontalAdvance(text) * 1440.0 / mPrinter.resolution();
    }
    double Height(const PageFont& font) { return Metrics(font).height() * 1440.0 / mPrinter.resolution(); }

private:
    // One set of metrics per font, as the printer sink keeps one for the font in effect.
    const QFontMetricsF& Metrics(const PageFont& f) {
        const auto key = std::make_tuple(f.name, f.size, f.bold, f.italic);
        auto found = mMetrics.find(key);
        if (found == mMetrics.end()) {
            found =
                mMetrics.emplace(key, QFontMetricsF(ProgramFont(f.name, f.size, f.bold, f.italic), &mPrinter)).first;
        }
        return found->second;
    }
    QPrinter mPrinter{QPrinter::HighResolution};
    std::map<std::tuple<QString, double, bool, bool>, QFontMetricsF> mMetrics;
};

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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
