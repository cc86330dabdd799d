/*
 * Runs four File menu commands in one shape: stop if a guard applies, open a window through its
 * door, then bring shared state up to date. The departments and employees doors sit in replaceable
 * static slots here, while the services supply the other two. Three commands read a changed flag
 * once the door returns: -1 means reload, then the flag goes back to 0. A door must therefore
 * return only after its window is finished, or the change goes unnoticed.
 */
#include "organisation/OrganisationMenu.h"

#include "categories/CategoriesDoor.h"
#include "categories/EntitlementsDoor.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "organisation/Departments.h"
#include "organisation/Employees.h"
#include "organisation/UpkeepGuards.h"
#include "security/SecurityRights.h"
#include "ui/WindowsToolkit.h"

namespace {

class DepartmentsWindowDoor : public DepartmentsDoor {
public:
    void ShowDepartments(MainWindowServices& services, QWidget* parent, const QString& typedName) override {
        Departments window(services, parent);
        if (!typedName.isEmpty()) {
            window.PrefillDepartment(typedName);
        }
        Modal::Exec(window);
    }
};

// Built on the first call and returned by reference, so the installer can swap the door in place.
// The slot is never left null between calls, which is why the command uses it unchecked.
std::unique_ptr<DepartmentsDoor>& CurrentDepartmentsDoor() {
    static std::unique_ptr<DepartmentsDoor> door = std::make_unique<DepartmentsWindowDoor>();
    return door;
}

class EmployeesWindowDoor : public EmployeesDoor {
public:
    void ShowEmployees(MainWindowServices& services, QWidget* parent) override {
        Employees window(services, parent);
        Modal::Exec(window);
    }
};

std::unique_ptr<EmployeesDoor>& CurrentEmployeesDoor() {
    static std::unique_ptr<EmployeesDoor> door = std::make_unique<EmployeesWindowDoor>();
    return door;
}

// Shows the first refusal that applies; true when the item must stop.
bool Refused(const std::optional<UpkeepGuards::Notice>& notice) {
    if (!notice) {
        return false;
    }
    ShowMessageBox(Ask(notice->text, notice->title, notice->buttons, notice->picture).WithTimeOut(notice->seconds));
    return true;
}

// A pending typed name is handed over once: the mark is cleared as it goes.
QString TakeTypedName(qint16& mark, const QString& typedName, const QString& boxText) {
    // With any mark but -1, or an empty box, the mark stays as it was. With -1 and text in the
    // box, the caller's mark becomes 0 through the reference, so a second call returns an empty
    // string.
    if (mark != -1 || boxText.isEmpty()) {
        return {};
    }
    mark = 0;
    return typedName;
}

}  // namespace

std::unique_ptr<DepartmentsDoor> InstallDepartmentsDoor(std::unique_ptr<DepartmentsDoor> door) {
    // The move empties the slot and the next line refills it, with the default door when the
    // argument is null.
    std::unique_ptr<DepartmentsDoor> previous = std::move(CurrentDepartmentsDoor());
    CurrentDepartmentsDoor() = door ? std::move(door) : std::make_unique<DepartmentsWindowDoor>();
    return previous;
}

std::unique_ptr<EmployeesDoor> InstallEmployeesDoor(std::unique_ptr<EmployeesDoor> door) {
    std::unique_ptr<EmployeesDoor> previous = std::move(CurrentEmployeesDoor());
    CurrentEmployeesDoor() = door ? std::move(door) : std::make_unique<EmployeesWindowDoor>();
    return previous;
}

void mnuFileUpdateDepartments_Click(MainWindowServices& services, QWidget* parent) {
    if (Refused(UpkeepGuards::ClosedYear()) || RefuseRestrictedUser(services) ||
        Refused(UpkeepGuards::NoFiscalYear(30))) {
        return;
    }
    const QString typed =
        TakeTypedName(services.miDepartmentTyped(), services.msDepartmentTyped(), services.DepartmentBoxText());
    CurrentDepartmentsDoor()->ShowDepartments(services, parent, typed);
    if (G().giDepartmentsChanged == -1) {
        services.LoadDepartments();
        G().giDepartmentsChanged = 0;
    }
}

void mnuFileUpdateCategories_Click(MainWindowServices& services, QWidget* /*parent*/) {
    if (Refused(UpkeepGuards::ClosedYear()) || RefuseRestrictedUser(services) ||
        Refused(UpkeepGuards::NoFiscalYear(0))) {
        return;
    }
    const QString typed =
        TakeTypedName(services.miCategoryTyped(), services.msCategoryTyped(), services.CategoryBoxText());
    // The second argument is true for any flag value but -1: 0 passes true, -1 passes false.
    services.Categories().ShowCategories(typed, G().giTimeBankCategoriesExist != -1);
    if (G().giCategoriesChanged == -1) {
        services.LoadCategories();
        services.LoadToolTipText();
        services.UpdateMenuProperties();
        G().giCategoriesChanged = 0;
    }
}

void mnuFileUpdateEmployees_Click(MainWindowServices& services, QWidget* parent) {
    // With neither a department nor a fiscal year, the department refusal is the one shown.
    if (Refused(UpkeepGuards::ClosedYear()) || RefuseRestrictedUser(services) ||
        Refused(UpkeepGuards::NoDepartment(services.DepartmentListCount())) ||
        Refused(UpkeepGuards::NoFiscalYear(30))) {
        return;
    }
    CurrentEmployeesDoor()->ShowEmployees(services, parent);
    ProgramState& g = G();
    if (g.giEmployeesChanged == -1) {
        services.LoadEmployees();
        services.DisableEmployeeCommands();
        g.gsEntitlementDepartment.clear();
        g.gsEntitlementFamilyName.clear();
        g.gsEntitlementFirstName.clear();
        g.gsEntitlementEmployeeID.clear();
        g.gsEntitlementCategory.clear();
        g.giEmployeesChanged = 0;
    }
}

void mnuFileUpdateEmployeeEntitlements_Click(MainWindowServices& services, QWidget* /*parent*/) {
    ProgramState& g = G();
    // The item belongs to a selected employee; a shortcut or a direct call without one does nothing.
    if (g.gsFamilyName.isEmpty()) {
        return;
    }
    // Checked after the selection, so a call without an employee shows no refusal even in a closed
    // year.
    if (Refused(UpkeepGuards::ClosedYear()) || RefuseRestrictedUser(services)) {
        return;
    }
    EntitlementRequest request;
    request.department = g.gsDepartment;
    request.familyName = g.gsFamilyName;
    request.firstName = g.gsFirstName;
    request.employeeId = g.gsEmployeeID;
    // The category goes along only when it is set and the monitoring flag is -1; with the flag at
    // 0 the request carries an empty one.
    request.category = !g.gsCategory.isEmpty() && g.giRequireMonitoring == -1 ? g.gsCategory : QString();
    request.hoursPerWorkingDay = g.gsngHoursPerWorkingDay;
    request.paintRed = false;
    services.Entitlements().ShowEntitlements(request);
    // Emptied after every showing, whereas the employees command does so only on a change.
    g.gsEntitlementDepartment.clear();
    g.gsEntitlementFamilyName.clear();
    g.gsEntitlementFirstName.clear();
    g.gsEntitlementEmployeeID.clear();
    g.gsEntitlementCategory.clear();
}
