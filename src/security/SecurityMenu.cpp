/*
 * Runs the Security menu's commands: a click on the switch goes from the rights check to turning
 * security on or off and ends by bringing the caption in line, since the next click decides by
 * that caption.
 */
#include "security/SecurityMenu.h"

#include "core/Cursor.h"
#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "security/ChangePassword.h"
#include "security/SecurityActivation.h"
#include "security/SecurityRights.h"
#include "ui/WindowsToolkit.h"

namespace {

const QString kActivateItem = QStringLiteral("mnuSecurityActivateDeactivate");

QString ActivateCaption(bool securityOn) {
    if (securityOn) {
        return Tr2(QStringLiteral("Deactivate"), QString::fromUtf8("Désactiver"));
    }
    return Tr2(QStringLiteral("Activate"), QStringLiteral("Activer"));
}

}  // namespace

void mnuSecurityActivateDeactivate_Click(MainWindowServices& services, QWidget* /*parent*/) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    ScopedFlag<qint16> busy(services.miOperationInProgress(), -1, 0);
    // The letter serves both languages: Deactivate and Désactiver begin with D, Activate and
    // Activer with A. Captions reworded in ActivateCaption must keep this difference.
    if (services.MenuCaption(kActivateItem).startsWith(QLatin1Char('D'))) {
        if (DeactivateSecurity(services.datTolvane().Db())) {
            services.SetMenuCaption(kActivateItem, ActivateCaption(false));
        }
        return;
    }
    try {
        ActivateSecurity(services.datTolvane().Db(), services);
    } catch (...) {
        // The menus follow whatever the activation left, also when it failed part-way.
        services.UpdateMenuProperties();
        throw;
    }
    // ActivateSecurity hands back no result here, so the caption is taken from the flag.
    services.SetMenuCaption(kActivateItem, ActivateCaption(G().giRestrictWithPassword == -1));
    services.UpdateMenuProperties();
}

void mnuSecurityChangePassword_Click(MainWindowServices& /*services*/, QWidget* parent) {
    ChangePassword window(parent);
    window.SetUserID(G().gsUsername);
    Modal::Exec(window);
}
