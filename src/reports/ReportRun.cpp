#include "reports/ReportRun.h"

#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "reports/ReportProcedures.h"

namespace {

constexpr int kTitleRowHeight = 700;

}  // namespace

ReportRun::ReportRun(MainWindowServices& services)
    : mServices(services), mStorage(std::make_unique<ReportWorkingStorage>()) {}

ReportRun::~ReportRun() = default;

ReportGrid ReportRun::TakeGrid() {
    ReportGrid finished = std::move(mGrid);
    mGrid = ReportGrid();
    return finished;
}

void ReportRun::AddMergedRow() {
    ::AddMergedRow(mGrid, mStorage->merged);
}

void ReportRun::CannotGenerateReport() {
    ::CannotGenerateReport(mServices, mStorage->msCannotGenerateReason);
}

void ReportRun::CannotGenerate(const QString& reason) {
    mStorage->msCannotGenerateReason = reason;
    CannotGenerateReport();
}

void ReportRun::ResetVariables() {
    mStorage->ResetVariables();
}

void ReportRun::Begin() {
    mServices.SetBusyPointer(true);
    mServices.SetMainWindowEnabled(false);
}

void ReportRun::PrepareGrid(const QStringList& titles) {
    mGrid.SetFixedCols(0);
    mGrid.SetFixedRows(0);
    mGrid.SetCols(1);
    mGrid.SetRows(1);
    mGrid.SetCols(static_cast<int>(titles.size()));
    mStorage->merged.miMergedColumns = static_cast<int>(titles.size());
    mGrid.AddItem(titles.join(QLatin1Char('\t')), 0);
    mGrid.SetRowHeight(0, kTitleRowHeight);
}

void ReportRun::SetColumnWidths(const std::vector<int>& factors, int letterXWidthTwips) {
    for (size_t c = 0; c < factors.size(); ++c) {
        mGrid.SetColWidth(static_cast<int>(c), factors[c] * letterXWidthTwips);
    }
}

void ReportRun::FinishGrid() {
    mGrid.SetFixedRows(1);
    mGrid.RemoveItem(mGrid.Rows() - 1);
}

void ReportRun::End() {
    G().gsngHoursPerWorkingDay = mServices.msngSavedHoursPerDay();
    ResetVariables();
    mServices.SetBusyPointer(false);
    mServices.HideProgress();
    mServices.SetMainWindowEnabled(true);
}

void ReportRun::EndWithoutData(const QString& reason) {
    CannotGenerate(reason);
    ResetVariables();
}

void ReportRun::EndWithFailure(const std::exception& failure) {
    CannotGenerate(ReportFailureReason(failure));
    End();
}
