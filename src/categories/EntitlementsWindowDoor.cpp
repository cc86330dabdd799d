/*
 * Runs the entitlements window modally for one request and turns its outcome into the door's
 * result. The request goes into the program state before the window is constructed.
 */
#include "categories/EntitlementsWindowDoor.h"

#include "categories/EmployeeCategories.h"
#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "ui/WindowsToolkit.h"

EntitlementResult EntitlementsWindowDoor::ShowEntitlements(const EntitlementRequest& request) {
    ProgramState& g = G();
    g.gsEntitlementDepartment = request.department;
    g.gsEntitlementFamilyName = request.familyName;
    g.gsEntitlementFirstName = request.firstName;
    g.gsEntitlementEmployeeID = request.employeeId;
    g.gsEntitlementCategory = request.category;
    const auto empty = [&g] {
        g.gsEntitlementDepartment.clear();
        g.gsEntitlementFamilyName.clear();
        g.gsEntitlementFirstName.clear();
        g.gsEntitlementEmployeeID.clear();
        g.gsEntitlementCategory.clear();
    };
    // Declared before the window, so the window is destroyed first and the values are still there
    // throughout its life. The early return below empties them too.
    const ScopeExit emptyAfter(empty);

    EmployeeCategories window(mServices, request, mServices.DialogParent());
    if (!window.ShouldShow()) {
        return {};
    }
    Modal::Exec(window);
    EntitlementResult result = window.Result();
    if (request.category.isEmpty()) {
        // Cleared before the saved test, so a walk leaves giEntitlementSaved and
        // gsngEntitlementTotal untouched.
        result = {};  // the walk reports nothing
    }
    if (result.saved) {
        g.giEntitlementSaved = -1;
        g.gsngEntitlementTotal = result.total;
    }
    return result;
}
