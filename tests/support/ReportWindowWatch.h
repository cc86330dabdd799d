#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the report window showed while it was up, seen from inside its modal loop.
struct ShownReport {
    bool shown = false;
    bool mainEnabled = false;
    bool reportEnabled = false;
    bool reportIsModal = false;
    QString title;
    float hours = 0;  // gsngHoursPerWorkingDay while the window was shown
};

// Runs a report command and, once its report window shows, notes its state and that of the main
// window, then clicks Exit. A command that shows no window leaves `shown` false.
ShownReport ShowReportAndExit(QWidget& mainWindow, const std::function<void()>& runCommand);
