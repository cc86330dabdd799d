// The main window's report procedures: the working storage, the merged rows, abandoning a report,
// and the report window that every generator fills.

#include "calendar/Calendar.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProcedures.h"
#include "reports/Reports.h"
#include "reports/ReportsMenu.h"

void Calendar::AddMergedRow() {
    ::AddMergedRow(ReportsWindow().Grid(), ws.merged);
}

void Calendar::CannotGenerateReport() {
    ::CannotGenerateReport(*this, ws.msCannotGenerateReason);
}

void Calendar::ResetVariables() {
    ws.ResetVariables();
}

Reports& Calendar::ReportsWindow() {
    return ::ReportsWindow(this);
}
