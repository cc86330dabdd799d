#pragma once

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <memory>

#include "support/StandInCalendar.h"

class Calendar;
class Database;
class QWidget;

// The main window as a report command sees it in a benchmark: a real widget to be the report
// window's parent, the menu items' captions as the menus show them, and the width of "x" in the main
// window's font (the columns' widths follow it), with nothing else done.
class BenchMainWindow : public StandInCalendar {
public:
    QMainWindow window;
    int TextWidthTwips(const QString& text) const override { return 105 * static_cast<int>(text.size()); }
    QString MenuCaption(const QString& name) const override { return captions.value(name); }
    QWidget* DialogParent() override { return &window; }
    QHash<QString, QString> captions;
};

// The program's one stand-in main window, made at the first call. It is a widget: main releases it
// before the application goes, not the program's exit.
BenchMainWindow& TheBenchMainWindow();
void ReleaseBenchMainWindow();

// The program state a report reads, for the latest open fiscal year of db: the database, the year and
// its dates, English, no security. Returns the year, or "" when db has none.
QString PrepareReportState(const std::shared_ptr<Database>& db);

// Where the time of one report command went, in milliseconds.
struct CommandTimes {
    double shown = 0;   // from the command to its report window shown with its grid painted
    double mapped = 0;  // from the command to its report window shown, before its first paint
    double closed = 0;  // from the command to its return, after Exit
    bool windowShown = false;
};

// The real main window as the user has it before choosing a report: today pinned inside the last
// generated year, loaded on the database of the program state, shown and exposed, and the category
// named chosen from its list as the user chooses it ("" chooses none). Made at the first call, on the
// program state as it then is; main releases it before the application goes.
Calendar& TheBenchCalendar(const QString& category = QString());
void ReleaseBenchCalendar();

// Chooses the menu item named menuItem of the main window, as its shortcut or the keyboard does,
// and, once its report window has shown and painted its grid, clicks Exit. The first figure is
// what the user waits for: the progress line is the window's own and is drawn as the user sees it.
CommandTimes RunReportCommand(Calendar& calendar, const QString& menuItem);

// The process's current and peak resident sizes, in MB (VmRSS and VmHWM of /proc/self/status).
double ResidentMegabytes();
double PeakResidentMegabytes();
// Gives freed memory back to the system and makes the current size the peak (clear_refs 5), so a
// benchmark's own peak can be read after it. Returns the size it starts from, in MB.
double RestartPeakResident();
