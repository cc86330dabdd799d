// tolvane-bench-reports: the report model and the report window, offscreen, on a report the size of
// a global year-to-date report of the 500-employee organisation: 20 department headings, and per
// employee a heading and 16 category rows (8 columns, about 8,500 rows).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "reports/ReportGrid.h"
#include "reports/Reports.h"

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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
