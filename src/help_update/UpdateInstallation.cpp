/*
 * Puts a verified program file in the place of the running one and starts it. Both files written
 * here go through one helper that commits a complete file or leaves the target as it was. The
 * hand-over relies on an earlier write of NewVersn.exe into the same folder and stops at the first
 * step that fails. Its outcome stays NotInstalled until the rename has succeeded.
 */
#include "help_update/UpdateInstallation.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "help_update/UpdatePackage.h"
#include "platform/Platform.h"

namespace UpdateInstallation {

namespace {

constexpr QFileDevice::Permissions kExecutable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

QString NewVersionPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("NewVersn.exe"));
}

// Writes a file whole under its final name, executable.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // A short write fails just like a refused open. Cancelling drops the temporary file, so a file
    // already under the final name keeps its content.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    // Set before the commit, so the file never appears under its final name without its execute
    // bits.
    if (!f.setPermissions(kExecutable)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace

bool WriteNewVersion(const QString& programFolder, const QByteArray& program) {
    return WriteWhole(NewVersionPath(programFolder), program);
}

Result Install(const QString& programFolder, const QString& programPath, const VerifiedVersion& verified,
               const QByteArray& publicKey, ProcessLauncher& launcher) {
    Result r;
    const QString newPath = NewVersionPath(programFolder);
    QFile newFile(newPath);
    if (!newFile.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("The new version NewVersn.exe cannot be read.");
        return r;
    }
    const QByteArray program = newFile.readAll();
    newFile.close();
    // The platform is that of this build, not one named by the package, so a signature made for
    // another platform fails here.
    if (!UpdatePackage::SignatureHolds(program, verified.signatureFile, verified.version,
                                       UpdatePackage::BuildPlatform(), publicKey)) {
        // Changed since it was verified: it is never installed, nor left for a later run.
        QFile::remove(newPath);
        r.error = QStringLiteral("The new version NewVersn.exe is not the one that was verified.");
        return r;
    }

    QFile running(programPath);
    if (!running.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("The program %1 cannot be read.").arg(programPath);
        return r;
    }
    // The backup is written from the bytes, not by renaming the program away, so the program path
    // stays occupied until the rename below.
    const QByteArray old = running.readAll();
    running.close();
    if (!WriteWhole(QDir(programFolder).filePath(QStringLiteral("OldTolvane.exe")), old)) {
        r.error = QStringLiteral("The copy of the program OldTolvane.exe cannot be written.");
        return r;
    }

    // rename() replaces the target in one step on the same file system (QFile::rename refuses an
    // existing target): at no moment is there no program to start.
    if (!QFile::exists(programPath) ||
        std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(programPath).constData()) != 0) {
        r.error = QStringLiteral("The new version cannot replace the program %1.").arg(programPath);
        return r;
    }

    // The new program is in place from here on, so a failed start has an outcome of its own.
    // Nothing is rolled back; the previous program remains as OldTolvane.exe.
    if (!launcher.RestartProgram()) {
        r.outcome = Outcome::RestartFailed;
        r.error = QStringLiteral("The new version is installed but could not be started.");
        return r;
    }
    r.outcome = Outcome::Installed;
    return r;
}

}  // namespace UpdateInstallation
