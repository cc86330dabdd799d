#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <vector>

#include "reports/ReportGrid.h"
#include "reports/ReportWorkingStorage.h"

class MainWindowServices;

// One run of a report, from its menu click to the closing of the report window: the working storage
// it fills, the grid it builds, and the main window it reports progress through. A generator fills
// the run with no window; the menu command then hands the finished grid to the report window. Each
// run starts from an empty storage and a fresh grid, so nothing of an abandoned report survives it.
class ReportRun {
public:
    explicit ReportRun(MainWindowServices& services);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    MainWindowServices& Services() { return mServices; }
    ReportWorkingStorage& ws() { return *mStorage; }
    const ReportWorkingStorage& ws() const { return *mStorage; }
    ReportGrid& Grid() { return mGrid; }
    const ReportGrid& Grid() const { return mGrid; }
    // The finished grid, for the report window to show; the run's own grid is empty afterwards.
    ReportGrid TakeGrid();

    // Appends a merged heading or total row before the spare last row, from ws().merged.
    void AddMergedRow();
    // Abandons the report with ws().msCannotGenerateReason (see the free CannotGenerateReport).
    void CannotGenerateReport();
    // Sets the reason, then abandons the report with it.
    void CannotGenerate(const QString& reason);
    // Empties the working storage.
    void ResetVariables();

    // ---- The frame every generator follows ----
    // The hourglass on, the main window disabled.
    void Begin();
    // Discards whatever the grid held and leaves the column titles as row 0, 700 twips high, above
    // the empty spare row; the merged rows span all the columns until the generator says otherwise.
    void PrepareGrid(const QStringList& titles);
    // Each column's width: its factor times the width of the letter x, in twips.
    void SetColumnWidths(const std::vector<int>& factors, int letterXWidthTwips);
    // The grid finished for showing: the title row fixed and the spare row removed.
    void FinishGrid();
    // After the report window has closed: the saved hours per working day back, the storage emptied,
    // the normal pointer, the progress line hidden and the main window enabled.
    void End();
    // The no-data path: the report abandoned with the reason, the storage emptied.
    void EndWithoutData(const QString& reason);
    // The error path: the failure's number and description as the reason, the storage emptied, and
    // the main window put back as End() does. Nothing of the grid is shown.
    void EndWithFailure(const std::exception& failure);

private:
    MainWindowServices& mServices;
    std::unique_ptr<ReportWorkingStorage> mStorage;
    ReportGrid mGrid;
};
