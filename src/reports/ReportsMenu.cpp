#include "reports/ReportsMenu.h"

#include "core/Cursor.h"
#include "core/MainWindowServices.h"
#include "core/ScopeGuards.h"
#include "reports/ReportRun.h"
#include "reports/Reports.h"
#include "reports/generators/ListOfUsers.h"
#include "reports/generators/ReportInputs.h"
#include "security/SecurityRights.h"

void mnuSecurityUserAndPasswordsList_Click(MainWindowServices& services, QWidget* parent) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    ReportRun run(services);
    run.Begin();
    // Whatever way the list ends, the main window is usable again.
    ScopeExit restore([&services] {
        services.SetBusyPointer(false);
        services.SetMainWindowEnabled(true);
    });

    const QString reason = ListOfUsers(run, services.datTolvane().Db(), CurrentReportInputs(services));
    if (!reason.isEmpty()) {
        run.CannotGenerate(reason);
        return;
    }
    services.SetBusyPointer(false);
    services.SetMainWindowEnabled(true);
    Reports window(parent);
    window.ShowGrid(run.TakeGrid());
    window.ShowModal();
}
