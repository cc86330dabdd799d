#pragma once

#include "categories/EntitlementsDoor.h"

class MainWindowServices;

// The entitlements window behind the main window's door. While the window is open the request is
// mirrored in the program state's gsEntitlement values, emptied again after; a saved result also
// leaves giEntitlementSaved -1 and gsngEntitlementTotal.
class EntitlementsWindowDoor : public EntitlementsDoor {
public:
    explicit EntitlementsWindowDoor(MainWindowServices& services) : mServices(services) {}
    EntitlementResult ShowEntitlements(const EntitlementRequest& request) override;

private:
    MainWindowServices& mServices;
};
