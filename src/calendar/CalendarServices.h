#pragma once

#include <QString>
#include <memory>

class Cursor;
class QWidget;

// What the other windows may ask of the main window. Dialogs get this interface, never the
// Calendar itself, so each can be tested with a stand-in. The main window implements it.
//
// The later entries have a neutral default, so a stand-in overrides only what its test needs.
class CalendarServices {
public:
    virtual ~CalendarServices();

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

    // ---- The year shown ----
    // Finds the fiscal year holding glSelectedDate (or builds the unnamed span) and sets the title.
    virtual void IdentifyFiscalYear() {}
    // Empties the date cells and resets the category selection, the employee selection where the
    // user may change it, and the record buttons.
    virtual void ClearCalendar() {}
    // The year buttons: the next or previous year with everything that depends on it reloaded.
    virtual void cmdNEXT_YEAR_Click() {}
    virtual void cmdPREVIOUS_YEAR_Click() {}

    // ---- Loaders of the selection and the marks ----
    virtual void LoadEmployeeInfo() {}
    virtual void LoadHolidays() {}
    virtual void LoadAttendanceRecords() {}
    // Applies the stored background and foreground colours to the main window.
    virtual void SetColors() {}

    // ---- The window ----
    // The main window's database cursor on the program's database (rebound when the database changes).
    virtual Cursor& datTolvane();
    // The progress line's height in twips: 465 at rest; the update shows it 780 high, maintenance 920.
    virtual void SetProgressHeight(int /*twips*/) {}
    // Commands disable the main window while they work and enable it again at every end.
    virtual void SetMainWindowEnabled(bool /*enabled*/) {}
    // The hourglass mouse pointer while a long step runs; false puts the normal pointer back.
    virtual void SetBusyPointer(bool /*busy*/) {}
    // The width in twips of a text in the main window's current font.
    virtual int TextWidthTwips(const QString& /*text*/) const { return 0; }
    // Hides the date popup picZoomOnDate.
    virtual void HideDateZoom() {}
    // The caption a menu item shows now, without its access-key mark (reports take their titles from
    // it); empty for an unknown name.
    virtual QString MenuCaption(const QString& /*name*/) const { return {}; }
    // The resource path of one of the main window's pictures by its control name (imgUPDATE_HOLIDAYS ...).
    virtual QString IconPath(const QString& /*controlName*/) const { return {}; }
    // The widget dialogs open over (placement and modality); nullptr for none.
    virtual QWidget* DialogParent() { return nullptr; }

    // More main-window flags. A stand-in that does not override them keeps them here.
    virtual qint16& miExitAllProcedures() { return mStandIn.exitAllProcedures; }
    virtual qint16& miOperationInProgress() { return mStandIn.operationInProgress; }
    virtual qint16& miSkipIdentifyFiscalYear() { return mStandIn.skipIdentifyFiscalYear; }
    virtual qint16& miKeepEmployee() { return mStandIn.keepEmployee; }

private:
    struct StandInFlags {
        qint16 exitAllProcedures = 0;
        qint16 operationInProgress = 0;
        qint16 skipIdentifyFiscalYear = 0;
        qint16 keepEmployee = 0;
    };
    StandInFlags mStandIn;
    std::unique_ptr<Cursor> mStandInCursor;
    const void* mStandInDatabase = nullptr;
};
