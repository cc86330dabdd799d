#pragma once

#include <memory>

#include "platform/ReportPrinter.h"

// The report printer on Qt's printer dialog and a QPrinter that lives as long as the window, so the
// next print starts from the printer, paper, orientation or PDF file chosen last.
std::unique_ptr<ReportPrinter> MakeRealReportPrinter();
