/*
 * Runs a command that blocks in a modal loop and looks at its report window from within that loop.
 * A timer started beforehand finds the visible window, fills in the result and clicks Exit, which
 * lets the command return.
 */
#include "support/ReportWindowWatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "core/ProgramState.h"
#include "reports/Reports.h"
#include "support/WindowDriver.h"

ShownReport ShowReportAndExit(QWidget& mainWindow, const std::function<void()>& runCommand) {
    ShownReport seen;
    // Looks for the shown report window each time the modal loop runs; gone with this call.
    QTimer watch;
    // An interval of 0 fires on each pass of the event loop.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        Reports* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* r = qobject_cast<Reports*>(top); r != nullptr && r->isVisible()) {
                w = r;
            }
        }
        if (w == nullptr) {
            return;
        }
        // Stopped before the click, so the window is noted and clicked only once per call.
        watch.stop();
        seen.shown = true;
        seen.mainEnabled = mainWindow.isEnabled();
        seen.reportEnabled = w->isEnabled();
        seen.reportIsModal = w->isModal() || w->windowModality() != Qt::NonModal;
        seen.title = w->findChild<QLineEdit*>("txtTitle")->text();
        seen.hours = G().gsngHoursPerWorkingDay;
        Click(*w, QStringLiteral("cmdExit"));
    });
    watch.start();
    runCommand();
    return seen;
}
