#include "reports/ReportsMenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProcedures.h"
#include "reports/Reports.h"
#include "reports/UserList.h"
#include "security/SecurityRights.h"

// An unloaded window is deleted later rather than at once: the report that showed it may still be
// returning through it.
Reports& ReportsWindow(QWidget* parent) {
    static QPointer<Reports> window;
    if (window && window->IsUnloaded()) {
        window->deleteLater();
        window = nullptr;
    }
    if (!window) {
        window = new Reports(parent);
    }
    return *window;
}

void mnuSecurityUserAndPasswordsList_Click(MainWindowServices& services, QWidget* parent) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    services.SetBusyPointer(true);
    services.SetMainWindowEnabled(false);
    // Whatever way the list ends, the main window is usable again.
    ScopeExit restore([&services] {
        services.SetBusyPointer(false);
        services.SetMainWindowEnabled(true);
    });

    Reports& report = ReportsWindow(parent);
    try {
        FillListOfUsers(report.Grid(), services.datTolvane().Db(), IsEnglish(),
                        services.TextWidthTwips(QStringLiteral("x")));
    } catch (const DatabaseError& e) {
        CannotGenerateReport(services, ReportFailureReason(e) + QStringLiteral("\r\n") + ListOfUsersQuery());
        return;
    }
    services.SetBusyPointer(false);
    services.SetMainWindowEnabled(true);
    report.Grid().title = Tr2(QStringLiteral("List of employees and their corresponding User IDs and passwords"),
                              QString::fromUtf8("Liste des noms d'utilisateur et des mot-de-passe des employés"));
    report.txtSubTitle->hide();
    report.imgCustomizeTitles->hide();
    report.lblCustomizeTitles->hide();
    report.Grid().SetFixedRows(1);
    report.miPortrait = -1;
    const QPointer<Reports> shown(&report);
    report.ShowModal();
    if (shown) {
        shown->txtSubTitle->show();
        shown->imgCustomizeTitles->show();
        shown->lblCustomizeTitles->show();
    }
}
