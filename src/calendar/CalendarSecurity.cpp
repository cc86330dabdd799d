// The Security menu: switching security on and off, and the list of users in the report window.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "calendar/Calendar.h"
#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/ProgramState.h"
#include "core/SecurityActivation.h"
#include "core/UserList.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProcedures.h"
#include "reports/Reports.h"

namespace {

QString ActivateCaption(bool securityOn) {
    if (securityOn) {
        return Tr2(QStringLiteral("Deactivate"), QString::fromUtf8("Désactiver"));
    }
    return Tr2(QStringLiteral("Activate"), QStringLiteral("Activer"));
}

}  // namespace

// The item's caption tells which way it goes: "Deactivate" / "Désactiver" while security is on.
void Calendar::mnuSecurityActivateDeactivate_Click() {
    v.miOperationInProgress = -1;
    struct Clear {
        qint16& flag;
        ~Clear() { flag = 0; }
    } clear{v.miOperationInProgress};
    QAction* item = MenuAction(QStringLiteral("mnuSecurityActivateDeactivate"));
    if (MenuCaption(QStringLiteral("mnuSecurityActivateDeactivate")).startsWith(QLatin1Char('D'))) {
        if (DeactivateSecurity(datTolvane().Db())) {
            item->setText(ActivateCaption(false));
        }
        return;
    }
    try {
        ActivateSecurity(datTolvane().Db(), *this);
    } catch (...) {
        // The menus follow whatever the activation left, also when it failed part-way.
        UpdateMenuProperties();
        throw;
    }
    item->setText(ActivateCaption(G().giRestrictWithPassword == -1));
    UpdateMenuProperties();
}

void Calendar::mnuSecurityUserAndPasswordsList_Click() {
    SetBusyPointer(true);
    SetMainWindowEnabled(false);
    // Whatever way the list ends, the main window is usable again.
    struct Restore {
        Calendar& c;
        ~Restore() {
            c.SetBusyPointer(false);
            c.SetMainWindowEnabled(true);
        }
    } restore{*this};

    Reports& report = ReportsWindow();
    try {
        FillListOfUsers(report.Grid(), datTolvane().Db(), IsEnglish(), TextWidthTwips(QStringLiteral("x")));
    } catch (const DatabaseError& e) {
        ws.msCannotGenerateReason = ReportFailureReason(e) + QStringLiteral("\r\n") + ListOfUsersQuery();
        CannotGenerateReport();
        ResetVariables();
        return;
    }
    SetBusyPointer(false);
    SetMainWindowEnabled(true);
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
