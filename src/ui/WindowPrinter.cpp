/*
 * Prints a window's image on one page of the default printer, behind a single replaceable
 * WindowPrinter shared by the whole program. A null image, a missing printer or a job that cannot
 * begin or end yields false.
 */
#include "ui/WindowPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class RealWindowPrinter : public WindowPrinter {
public:
    bool PrintImage(const QImage& image) override {
        if (image.isNull()) {
            return false;
        }
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            return false;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        QPainter painter;
        if (!painter.begin(&printer)) {
            return false;
        }
        // The window's image, scaled to the page's width at most and kept in proportion.
        const QRect page = painter.viewport();
        QSize size = image.size();
        // An 800 x 600 image on a 4000 x 6000 page becomes 4000 x 3000.
        size.scale(page.size(), Qt::KeepAspectRatio);
        painter.setViewport(page.x(), page.y(), size.width(), size.height());
        // Makes one drawing unit one image pixel, so drawing at 0, 0 fills the viewport.
        painter.setWindow(image.rect());
        painter.drawImage(0, 0, image);
        return painter.end();
    }
};

std::unique_ptr<WindowPrinter>& Current() {
    static std::unique_ptr<WindowPrinter> printer = Platform::MakeRealWindowPrinter();
    return printer;
}

}  // namespace

namespace Platform {

WindowPrinter& TheWindowPrinter() {
    return *Current();
}
void InstallWindowPrinter(std::unique_ptr<WindowPrinter> printer) {
    // Destroys the previous printer, so references taken earlier end here; the new one must not be
    // null.
    Current() = std::move(printer);
}
std::unique_ptr<WindowPrinter> MakeRealWindowPrinter() {
    return std::make_unique<RealWindowPrinter>();
}

}  // namespace Platform
