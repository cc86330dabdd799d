#pragma once

#include "categories/EmployeeCategories.h"

// What a test may read of the entitlements window beside what the user sees: which category of
// the walk it shows, and whether the shown entitlement was changed. It reads only; a test changes
// the window through the driver, as the user does.
class EmployeeCategoriesProbe {
public:
    explicit EmployeeCategoriesProbe(const EmployeeCategories& window) : w(window) {}

    int ShownCategory() const { return w.miShownCategory; }
    bool EntitlementChanged() const { return w.miEntitlementChanged == -1; }

private:
    const EmployeeCategories& w;
};
