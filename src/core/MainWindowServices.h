#pragma once

#include <QString>

class Cursor;
class CategoriesDoor;
class EntitlementsDoor;
class YearEndClosing;
class QWidget;

// The zoomed month as the monthly reports take it: its first and last day and its title as shown.
struct ZoomedMonthBounds {
    qint32 firstDate = 0;  // 0 in the year view
    qint32 lastDate = 0;
    QString caption;
};

// What dialogs, menu commands, report generators and the logic library may ask of the main window.
// They get this interface, never the main window itself, so each can be tested with a stand-in
// (tests/support/StandInCalendar.h). Every entry is pure: a main window that forgets one does not
// compile.
class MainWindowServices {
public:
    virtual ~MainWindowServices();

    // ---- Progress and pointer ----
    // The progress line (txtProgress): shown with a text, hidden again at the end.
    virtual void ShowProgress(const QString& text) = 0;
    virtual void HideProgress() = 0;
    // The progress line's height in twips: 465 at rest; the update shows it 780 high, maintenance 920.
    virtual void SetProgressHeight(int twips) = 0;
    // The hourglass mouse pointer while a long step runs; false puts the normal pointer back.
    virtual void SetBusyPointer(bool busy) = 0;
    // Commands disable the main window while they work and enable it again at every end. Enabled
    // again, its menus are those the menu rules give for the user, the year and the selection.
    virtual void SetMainWindowEnabled(bool enabled) = 0;

    // ---- Selection reloads ----
    // Lists of the selection boxes, reloaded from the database for the shown fiscal year.
    virtual void LoadDepartments() = 0;
    virtual void LoadEmployees() = 0;
    virtual void LoadCategories() = 0;
    virtual void LoadEmployeeInfo() = 0;
    virtual void LoadHolidays() = 0;
    virtual void LoadAttendanceRecords() = 0;
    // Texts and menus recomputed from the program state.
    virtual void LoadCaptionsAndTitles() = 0;
    virtual void LoadToolTipText() = 0;
    virtual void UpdateMenuProperties() = 0;
    // Applies the stored background and foreground colours to the main window.
    virtual void SetColors() = 0;
    // After a switch to another database: the department and employee boxes enabled again, then the
    // department, category and employee boxes refilled for the shown year (a restricted user's own
    // department and employee fixed in them, disabled; empty boxes with no year shown), with the
    // holidays and tool tips.
    virtual void ReloadSelectionLists() = 0;
    // The year total reads "   -------" (no fiscal year shown).
    virtual void ShowNoYearTotal() = 0;

    // ---- The year shown ----
    // Finds the fiscal year holding glSelectedDate (or builds the unnamed span) and sets the title.
    virtual void IdentifyFiscalYear() = 0;
    // Moves the calendar to the fiscal year that holds glSelectedDate, or to the nearest existing one.
    virtual void LoadOnlyExistingFiscalYear() = 0;
    virtual void LoadCalendarDates() = 0;
    // Empties the date cells and resets the category selection, the employee selection where the
    // user may change it, and the record buttons.
    virtual void ClearCalendar() = 0;
    // The year buttons: the next or previous year with everything that depends on it reloaded.
    virtual void cmdNEXT_YEAR_Click() = 0;
    virtual void cmdPREVIOUS_YEAR_Click() = 0;

    // ---- The window ----
    // The main window's database cursor on the program's database (rebound when the database changes).
    virtual Cursor& datTolvane() = 0;
    // The width in twips of a text in the main window's current font.
    virtual int TextWidthTwips(const QString& text) const = 0;
    // Hides the date popup picZoomOnDate.
    virtual void HideDateZoom() = 0;
    // The month zoomed into (also while a week of it is shown); 0, 0 and "" in the year view.
    virtual ZoomedMonthBounds ZoomedMonth() const = 0;
    // The caption a menu item shows now, without its access-key mark (reports take their titles from
    // it); empty for an unknown name.
    virtual QString MenuCaption(const QString& name) const = 0;
    // Sets a menu item's caption (the security item reads "Activate" or "Deactivate").
    virtual void SetMenuCaption(const QString& name, const QString& caption) = 0;
    // The resource path of one of the main window's pictures by its control name (imgUPDATE_HOLIDAYS ...).
    virtual QString IconPath(const QString& controlName) const = 0;
    // The resource path of the icon of a standard category (1 vacation, 2 sick, 3 doctor, 4 personal time),
    // lent to the message box as its alternate picture.
    virtual QString CategoryIconPath(int standardCategory) const = 0;
    // The widget dialogs open over (placement and modality); nullptr for none.
    virtual QWidget* DialogParent() = 0;
    // One of the selection boxes by its control name (cboDEPARTMENTS, cboEMPLOYEES, cboCATEGORIES), for
    // a help topic to paint while its text shows; nullptr for an unknown name.
    virtual QWidget* SelectionBoxWidget(const QString& controlName) = 0;
    // Ends the program: the main window unloads without its question (a restart on another
    // database, a fatal failure of a connection).
    virtual void UnloadMainWindow() = 0;

    // ---- Doors of other windows, installed on the main window ----
    // The closing of a fiscal year, run from the fiscal-year window.
    virtual YearEndClosing& YearEndClosingDoor() = 0;
    // The categories window and one employee's entitlements.
    virtual CategoriesDoor& Categories() = 0;
    virtual EntitlementsDoor& Entitlements() = 0;

    // ---- Typed names ----
    // The department and category boxes' typed marks and names: the File menu's items hand a pending
    // name to their window and clear its mark. The boxes' texts as shown, and how many rows the
    // department box's list holds (none: no department exists yet).
    virtual qint16& miDepartmentTyped() = 0;
    virtual QString& msDepartmentTyped() = 0;
    virtual qint16& miCategoryTyped() = 0;
    virtual QString& msCategoryTyped() = 0;
    virtual QString DepartmentBoxText() const = 0;
    virtual QString CategoryBoxText() const = 0;
    virtual int DepartmentListCount() const = 0;
    // After the employees changed: the entitlements item and the create-records command wait until an
    // employee is selected again.
    virtual void DisableEmployeeCommands() = 0;

    // ---- Flags ----
    // Main-window flags other windows set or read.
    virtual qint16& miStopProcess() = 0;
    virtual qint16& miExitAllProcedures() = 0;
    virtual qint16& miOperationInProgress() = 0;
    virtual qint16& miSkipIdentifyFiscalYear() = 0;
    virtual qint16& miKeepEmployee() = 0;
    // The first day of the zoomed month; 0 in the year view.
    virtual qint32 mlZoomFirstDate() const = 0;
};
