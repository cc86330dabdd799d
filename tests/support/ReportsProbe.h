#pragma once

#include <QString>

#include "reports/ReportGrid.h"
#include "reports/Reports.h"

// What a test may read of the report window beside what the user sees: the model it shows (the
// user's edits of the titles included), whether Exit unloaded it, and the file the last export
// chose. It reads only; a test changes the window through the driver, as the user does. The tests
// include the window through this header.
class ReportsProbe {
public:
    explicit ReportsProbe(const Reports& window) : w(window) {}

    const ReportGrid& Grid() const { return w.mGrid; }
    bool IsUnloaded() const { return w.mbUnloaded; }
    const QString& ExportFileName() const { return w.msExportFileName; }

private:
    const Reports& w;
};

// The benchmark's way to fill the view again from the model the window holds, without the show
// around it, to time the fill alone.
inline void RefreshFromGridForBench(Reports& window) {
    window.RefreshFromGrid();
}
