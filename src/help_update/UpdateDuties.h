#pragma once

#include <QString>
#include <optional>

#include "core/CalendarDuties.h"
#include "help_update/UpdateInstallation.h"
#include "platform/InstallLock.h"
#include "platform/UpdateServer.h"

class ProcessLauncher;

// What the update needs of the installation: the server, its login and the maker's public key, the
// waits, and where the running program lives. The program path is the one recorded at start-up.
struct UpdateSetup {
    UpdateServerSettings server;
    QString publicKey;  // base64 of the 32-byte signing key
    int downloadQuestionMs = 120000;
    int expansionQuestionMs = 45000;
    QString programFolder;
    QString programPath;
    // The program file this run started from; when empty, the one the path names as the duties are
    // made.
    std::optional<InstallLock::FileIdentity> programIdentity;
};

// The weekly check for a newer version, its download and the hand-over to it. Transfers run on a
// worker thread while the main window, disabled, keeps repainting; the questions come while the
// transfer runs and a No stops it. Only a package whose signature holds is ever written, and only
// by the one instance that holds the folder's install lock, from the writing of NewVersn.exe to the
// end of the hand-over.
class UpdateDuties : public CalendarDuties {
public:
    UpdateDuties(UpdateServer& server, ProcessLauncher& launcher, UpdateSetup setup);

    void CheckForNewerVersion(MainWindowServices& calendar) override;
    void InstallNewVersion(MainWindowServices& calendar) override;

private:
    void DownloadNewVersion(MainWindowServices& calendar);
    void Interrupted(MainWindowServices& calendar);

    UpdateServer& mServer;
    ProcessLauncher& mLauncher;
    UpdateSetup mSetup;
    std::optional<UpdateInstallation::VerifiedVersion> mVerified;
    std::unique_ptr<InstallLock> mInstallLock;
};
