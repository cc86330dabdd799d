/*
 * Decides whether the logged-in user may run administrator commands, and tells him when he may
 * not.
 */
#include "security/SecurityRights.h"

#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"

bool IsOrdinaryUser() {
    // The comparison is exact as to case: with an administratorId of ADMIN, a gsUsername of Admin
    // is an ordinary user while security is on.
    return G().giRestrictWithPassword == -1 && G().gsUsername != AppSettings().administratorId;
}

bool RefuseRestrictedUser(MainWindowServices& /*services*/) {
    if (!IsOrdinaryUser()) {
        return false;
    }
    ShowMessageBox(Tr2(QStringLiteral("This action is restricted to the system administrator!"),
                       QString::fromUtf8("L'administrateur du système est la seule personne autorisée à effectuer "
                                         "cette opération!")),
                   Tr2(QStringLiteral("Action not authorized!..."), QString::fromUtf8("Opération refusée!...")), 0,
                   kPictureAshamed);
    return true;
}
