#pragma once

#include <QImage>
#include <memory>

// Sends the image of a window, as shown, to the default printer. Lives with the windows because it
// prints pictures; tests install a double that keeps what it was given.
class WindowPrinter {
public:
    virtual ~WindowPrinter() = default;
    // False when there is no printer or printing failed; the caller reports nothing.
    virtual bool PrintImage(const QImage& image) = 0;
};

namespace Platform {
WindowPrinter& TheWindowPrinter();
// Replaces the printer for the rest of the run.
void InstallWindowPrinter(std::unique_ptr<WindowPrinter> printer);
std::unique_ptr<WindowPrinter> MakeRealWindowPrinter();
}  // namespace Platform
