#pragma once

#include <QString>

// What a generator takes from the main window and the program state when its report starts, so it
// runs the same with no window: the shown fiscal year and its dates, today, the language, the
// selection, the zoomed month, and the width of the letter x in the main window's font that the column widths follow.
struct ReportInputs {
    QString fiscalYear;
    qint32 startDate = 0;  // day numbers
    qint32 endDate = 0;
    qint32 today = 0;
    bool english = true;
    QString department;
    QString groupName;
    QString familyName;
    QString firstName;
    QString employeeID;
    float hoursPerWorkingDay = 0;
    int letterXWidthTwips = 0;
    // The caption of the report's menu item as the main window shows it now: the report's title.
    QString reportCaption;
    // The category selected on the main window as its box shows it; "" while all are chosen.
    QString category;
    // The zoomed month: its first and last day (0 in the year view) and its title as the main window
    // shows it.
    qint32 zoomFirstDate = 0;
    qint32 zoomLastDate = 0;
    QString zoomedMonthCaption;
};

class MainWindowServices;

// The inputs as they stand now: the program state's year, dates and selection, the clock's today,
// and the main window's zoomed month and width of "x"; with a menu item's name, its caption as the
// report's title.
ReportInputs CurrentReportInputs(const MainWindowServices& services, const QString& menuItem = {});
