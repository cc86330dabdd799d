/*
 * Carries the menu commands to the functions that do the work. The four Database commands first
 * call RefuseRestrictedUser and stop when it returns true. The connection command instead acts on
 * the outcome it gets back: unload the main window, go on to the password window, or do nothing.
 */
#include "maintenance/MaintenanceMenu.h"

#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "maintenance/AdditionalDatabase.h"
#include "maintenance/Archive.h"
#include "maintenance/BackUp.h"
#include "maintenance/ConnectToDatabase.h"
#include "maintenance/Relocate.h"
#include "security/SecurityMenu.h"
#include "security/SecurityRights.h"

void mnuDatabaseBackUp_Click(MainWindowServices& services, QWidget* /*parent*/) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    MakeBackUp(services);
}

void mnuFileConnectToDatabase_Click(MainWindowServices& services, QWidget* parent) {
    switch (ConnectToAnotherDatabase(services)) {
        case ConnectOutcome::Restart:
        case ConnectOutcome::Fatal:
            services.UnloadMainWindow();
            return;
        case ConnectOutcome::Reloaded:
            // The choice made at the log-in arrives as -1. It is cleared before the password
            // window opens, so that one tick opens the window once.
            if (G().giChangePassword == -1) {
                G().giChangePassword = 0;
                mnuSecurityChangePassword_Click(services, parent);
            }
            return;
        case ConnectOutcome::Stayed:
            return;
    }
}

void mnuDatabasePurge_Click(MainWindowServices& services, QWidget* /*parent*/) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    ArchiveOldRecords(services);
}

void mnuDatabaseRelocate_Click(MainWindowServices& services, QWidget* /*parent*/) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    RelocateDatabase(services);
}

void mnuDatabaseAdditionalDatabase_Click(MainWindowServices& services, QWidget* /*parent*/) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    MakeAdditionalDatabase(services);
}
