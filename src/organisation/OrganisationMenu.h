#pragma once

#include <QString>
#include <memory>

class MainWindowServices;
class QWidget;

// The File menu's upkeep items. Each orders its own guards (closed year, administrator only, no
// department, no fiscal year): the first that applies shows its refusal and the item stops with no
// window shown, no flag changed and a typed name still pending. The typed-name checks and the
// time-bank icons call these directly.

// The departments window, pre-filled once with a pending typed name; the main window's department
// list is reloaded when the window changed departments.
void mnuFileUpdateDepartments_Click(MainWindowServices& services, QWidget* parent);
// The categories window through its door, wide while the year has no time-bank categories, pre-filled
// once with a pending typed name; the category list, tool tips and menus are reloaded on a change.
void mnuFileUpdateCategories_Click(MainWindowServices& services, QWidget* parent);
// The employees window; on a change the main window's employee list is reloaded, the entitlements item
// and the create-records command wait for a new choice of employee, and the hand-over values are emptied.
void mnuFileUpdateEmployees_Click(MainWindowServices& services, QWidget* parent);
// The selected employee's entitlements through their door (nothing while no employee is selected): a
// monitored selected category puts the window on that category; the hand-over values are empty after.
void mnuFileUpdateEmployeeEntitlements_Click(MainWindowServices& services, QWidget* parent);

// How the File menu shows the departments window. The default shows the window itself; tests
// install a stand-in that records what it was handed.
class DepartmentsDoor {
public:
    virtual ~DepartmentsDoor() = default;
    // Shows the window modally with typedName (when not empty) in its department box.
    virtual void ShowDepartments(MainWindowServices& services, QWidget* parent, const QString& typedName) = 0;
};
// Installs a door for the rest of the run (nullptr: the window itself); returns the previous one.
std::unique_ptr<DepartmentsDoor> InstallDepartmentsDoor(std::unique_ptr<DepartmentsDoor> door);

// The same for the employees window.
class EmployeesDoor {
public:
    virtual ~EmployeesDoor() = default;
    virtual void ShowEmployees(MainWindowServices& services, QWidget* parent) = 0;
};
std::unique_ptr<EmployeesDoor> InstallEmployeesDoor(std::unique_ptr<EmployeesDoor> door);
