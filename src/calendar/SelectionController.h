#pragma once

#include <QString>

class Cursor;
class SelectionBox;
struct CalendarVariables;

// What the selection needs of the window around it. The window draws; the controller decides.
class SelectionHost {
public:
    virtual ~SelectionHost();
    // The window's database cursor.
    virtual Cursor& SelectionCursor() = 0;
    // The menu rules, applied to the window's menus.
    virtual void UpdateMenuProperties() {}
    // Redraws whichever view is shown (year, zoomed month or zoomed week) for the selection.
    virtual void RedrawView() {}
    // The File menu's entitlements item.
    virtual void SetEntitlementsMenuEnabled(bool /*enabled*/) {}
    // The busy pointer while a choice works.
    virtual void SetBusy(bool /*busy*/) {}
    // Puts the icon outline on the icon of that control name, or hides it (empty name).
    virtual void PlaceIconOutline(const QString& /*iconName*/) {}
    // Hides the date popup.
    virtual void HideDateZoom() {}
    // Shows the window's error message for a read that failed inside a loader that keeps going.
    virtual void ReportError(const QString& /*operationEnglish*/, const QString& /*operationFrench*/, int /*code*/,
                             const QString& /*description*/) {}
};

// The selection of department, employee and category: fills the three boxes for the shown fiscal
// year, turns a choice into the program state's selection, and loads the chosen employee's group,
// hours and working weekdays. It drives the boxes through SelectionBox, so the nested runs of the
// boxes' handlers (the employee box's repair, the department switch) happen here exactly as the
// window's do, and tests run them without a window.
//
// It installs the employee box's Change and Click handlers and the department and category boxes'
// Click handlers. The department and category boxes' Change handlers (typed names) are the window's.
class SelectionController {
public:
    SelectionController(SelectionHost& host, CalendarVariables& v, SelectionBox& departments, SelectionBox& employees,
                        SelectionBox& categories);

    void LoadDepartments();
    void LoadEmployees();
    void LoadCategories();
    void LoadEmployeeInfo();

    void cboDEPARTMENTS_Click();
    void cboEMPLOYEES_Change();
    void cboEMPLOYEES_Click();
    void cboCATEGORIES_Click();

    // The four category icons: the built-in category's shown name into the category box, then the
    // category choice. An empty name (the year lacks that category) empties the box's text and keeps
    // the selection.
    void ChooseIconCategory(const QString& shownName);

    // The pointer moved over the icon of that control name.
    void Icon_MouseMove(const QString& iconName);
    void HighlightSelectedIcon();

    // A user whom security fixes to himself: both boxes show his own department and entry and are
    // disabled; nothing is loaded into them.
    void FixSelectionToUser();

    // Clears the selected employee (identity, group, hours, weekdays).
    void ClearEmployee();
    static void ClearEmployee(CalendarVariables& vars);

    // "Family,  First ..... ID", and back.
    static QString EmployeeEntry(const QString& familyName, const QString& firstName, const QString& employeeId);
    struct EmployeeIdentity {
        QString familyName, firstName, employeeId;
    };
    static EmployeeIdentity SplitEmployeeEntry(const QString& entry);

    // The rows that stand for all entries, in the language in force.
    static QString AllDepartmentsText(bool english);
    static QString AllEmployeesText(bool english);
    static QString AllCategoriesText(bool english);

    // The control names of the ten icons of the top row.
    static bool IsIconName(const QString& name);

private:
    struct EmployeeRow {
        bool found = false;
        QString department, groupName;
        float hoursPerWorkingDay = 0;
        bool days[7] = {};
    };
    // The first row, in table order, of the selected employee in the shown year (exact names).
    EmployeeRow FindSelectedEmployee();
    void SetWorkingDays(const EmployeeRow& row);
    void RunViewRedraw() { mHost.RedrawView(); }

    SelectionHost& mHost;
    CalendarVariables& v;
    SelectionBox& mDepartments;
    SelectionBox& mEmployees;
    SelectionBox& mCategories;
};
