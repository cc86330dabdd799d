#include "ui/RealReportPrinter.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/PrinterPageSink.h"
#include "ui/WindowsToolkit.h"

namespace {

class RealReportPrinter : public ReportPrinter {
public:
    std::unique_ptr<PageSink> BeginJob() override {
        QPrintDialog dialog(&mPrinter, QApplication::activeWindow());
        // Printing into a file is how a report becomes a PDF here; a page range, a selection or the
        // current page mean nothing for a report laid out as it prints.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        if (Modal::Exec(dialog) != QDialog::Accepted) {
            return nullptr;
        }
        return std::make_unique<PrinterPageSink>(mPrinter);
    }

private:
    QPrinter mPrinter{QPrinter::HighResolution};
};

}  // namespace

std::unique_ptr<ReportPrinter> MakeRealReportPrinter() {
    return std::make_unique<RealReportPrinter>();
}
