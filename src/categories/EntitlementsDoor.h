#pragma once

#include <QString>

// How the File menu, the employees window and the record window open one employee's entitlements.
// The main window holds the door in use (Calendar::SetEntitlementsDoor); app/main.cpp installs the
// real window; dialogs reach it through MainWindowServices.
struct EntitlementRequest {
    QString department, familyName, firstName, employeeId;  // the employee as stored
    QString category;                                       // shown name; empty: walk the monitored categories
    float hoursPerWorkingDay = 0;                           // 0: irregular hours, day boxes crossed out
    bool paintRed = false;                                  // the employees window and the entitlement check
};

struct EntitlementResult {
    bool saved = false;  // one category: its row was written
    float total = 0;     // that row's TotalEntitlement (0 after "No annual entitlement")
};

class EntitlementsDoor {
public:
    virtual ~EntitlementsDoor() = default;
    virtual EntitlementResult ShowEntitlements(const EntitlementRequest& request) = 0;
};

// Until the window is installed: returns at once, nothing saved.
class NoEntitlementsWindow : public EntitlementsDoor {
public:
    EntitlementResult ShowEntitlements(const EntitlementRequest&) override { return {}; }
};
