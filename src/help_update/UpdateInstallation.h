#pragma once

#include <QByteArray>
#include <QString>

class ProcessLauncher;

// Putting a downloaded, verified version in place. The program folder and the program's path are
// parameters (the path recorded at start-up: once the file is replaced, the system reports the
// running one as deleted), so tests install into a folder of their own.
namespace UpdateInstallation {

// What the download verified, kept in memory until the hand-over checks it again.
struct VerifiedVersion {
    QString version;
    QByteArray signatureFile;
};

// Writes the verified program as NewVersn.exe in the folder, whole (a temporary name renamed after
// the write) and executable (0755). False when it could not be written; nothing is left then.
bool WriteNewVersion(const QString& programFolder, const QByteArray& program);

enum class Outcome {
    Installed,      // the new program is in place and was started
    NotInstalled,   // refused or failed before the replacement: the old program is in place
    RestartFailed,  // the new program is in place but could not be started
};

struct Result {
    Outcome outcome = Outcome::NotInstalled;
    QString error;  // what failed, for the message; empty when installed
};

// The hand-over: NewVersn.exe is verified again against the kept signature (the bytes installed are
// the bytes verified), the running program is copied to OldTolvane.exe, NewVersn.exe is renamed over
// the program (same folder: atomic) and the program is started again through the launcher. The
// caller holds the folder's install lock from the writing of NewVersn.exe until this returns.
Result Install(const QString& programFolder, const QString& programPath, const VerifiedVersion& verified,
               const QByteArray& publicKey, ProcessLauncher& launcher);

}  // namespace UpdateInstallation
