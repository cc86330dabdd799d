#pragma once

#include <QString>
#include <exception>

class MainWindowServices;

// Abandons the running report: puts the normal pointer back, hides the main window's progress line,
// enables the main window, then shows "Sorry!..." with the reason. It neither empties the working
// storage nor restores the hours per working day: its callers do both.
void CannotGenerateReport(MainWindowServices& services, const QString& reason);

// The reason a report's error path shows for a failure: its number, ": " and its description (the
// code and text of a ProgramError: the engine's, the grid's, the working storage's or the printer's;
// 0 and the message for any other).
QString ReportFailureReason(const std::exception& failure);
