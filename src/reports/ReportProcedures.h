#pragma once

#include <QString>
#include <exception>

class MainWindowServices;

// Abandons the running report: puts the normal pointer back, hides the main window's progress line,
// enables the main window, then shows "Sorry!..." with the reason. It neither empties the working
// storage nor restores the hours per working day: its callers do both.
void CannotGenerateReport(MainWindowServices& services, const QString& reason);

// The reason a report's error path shows for a failure: its number, ": " and its description (the
// engine's code and text for a database or grid failure, 0 and the message for any other).
QString ReportFailureReason(const std::exception& failure);
