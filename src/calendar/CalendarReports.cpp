// The main window's report procedures: the working storage, the merged rows, abandoning a report,
// and the report window that every generator fills.

#include "calendar/Calendar.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProcedures.h"
#include "reports/Reports.h"

void Calendar::AddMergedRow() {
    ::AddMergedRow(ReportsWindow().Grid(), ws.merged);
}

void Calendar::CannotGenerateReport() {
    ::CannotGenerateReport(*this, ws.msCannotGenerateReason);
}

void Calendar::ResetVariables() {
    ws.ResetVariables();
}

// An unloaded window is deleted later rather than at once: the report that showed it may still be
// returning through it.
Reports& Calendar::ReportsWindow() {
    if (mReportsWindow && mReportsWindow->IsUnloaded()) {
        mReportsWindow->deleteLater();
        mReportsWindow = nullptr;
    }
    if (!mReportsWindow) {
        mReportsWindow = new Reports(this);
    }
    return *mReportsWindow;
}
