#include "maintenance/MaintenanceMenu.h"

#include "maintenance/BackUp.h"
#include "security/SecurityRights.h"

void mnuDatabaseBackUp_Click(MainWindowServices& services, QWidget* /*parent*/) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    MakeBackUp(services);
}
