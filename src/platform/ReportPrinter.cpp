/*
 * Hands out report printers from one replaceable maker; while that is empty, callers get a printer
 * whose BeginJob returns nothing, just as a cancelled dialog does.
 */
#include "platform/ReportPrinter.h"

namespace {

class NoPrinter : public ReportPrinter {
public:
    std::unique_ptr<PageSink> BeginJob() override { return nullptr; }
};

Platform::ReportPrinterMaker& Maker() {
    static Platform::ReportPrinterMaker maker;
    return maker;
}

}  // namespace

namespace Platform {

std::unique_ptr<ReportPrinter> MakeReportPrinter() {
    if (Maker()) {
        return Maker()();
    }
    return std::make_unique<NoPrinter>();
}

void InstallReportPrinterMaker(ReportPrinterMaker maker) {
    Maker() = std::move(maker);
}

}  // namespace Platform
