#pragma once

#include <QString>

class Cursor;

// What the other windows may ask of the main window. Dialogs get this interface, never the
// Calendar itself, so each can be tested with a stand-in. The main window implements it.
class CalendarServices {
public:
    virtual ~CalendarServices() = default;

    // Lists of the selection boxes, reloaded from the database for the shown fiscal year.
    virtual void LoadDepartments() = 0;
    virtual void LoadEmployees() = 0;
    virtual void LoadCategories() = 0;

    // Texts and menus recomputed from the program state.
    virtual void LoadCaptionsAndTitles() = 0;
    virtual void LoadToolTipText() = 0;
    virtual void UpdateMenuProperties() = 0;

    // The progress line (txtProgress): shown with a text, hidden again at the end.
    virtual void ShowProgress(const QString& text) = 0;
    virtual void HideProgress() = 0;

    // Moves the calendar to the fiscal year that holds glSelectedDate, or to the nearest existing one.
    virtual void LoadOnlyExistingFiscalYear() = 0;
    virtual void LoadCalendarDates() = 0;

    // The resource path of the icon of a standard category (1 vacation, 2 sick, 3 doctor, 4 personal time),
    // lent to the message box as its alternate picture.
    virtual QString CategoryIconPath(int standardCategory) const = 0;

    // Main-window flags other windows set or read.
    virtual qint16& miStopProcess() = 0;
    virtual qint16& miNetworkDatabase() = 0;
    virtual qint16& miRestartConfiguration() = 0;
    virtual qint16& miDatabaseLocated() = 0;
};
