#pragma once

#include <functional>
#include <memory>

#include "platform/PageSink.h"

// The printer a report window prints on: the printer dialog, then one print job. Each window makes
// its own, so the next print starts from the last choice made in that window.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // Shows the printer dialog. Returns the job's sink, or nothing when the user cancels. Throws
    // PageSinkError when the chosen printer or file cannot be opened.
    virtual std::unique_ptr<PageSink> BeginJob() = 0;
};

namespace Platform {
using ReportPrinterMaker = std::function<std::unique_ptr<ReportPrinter>()>;
// A new printer for a window. Without an installed maker there is no printer: every dialog is
// cancelled.
std::unique_ptr<ReportPrinter> MakeReportPrinter();
// Replaces the maker for the rest of the run (the program installs the real printer, tests doubles).
void InstallReportPrinterMaker(ReportPrinterMaker maker);
}  // namespace Platform
