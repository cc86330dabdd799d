/*
 * Carries the installation's settings between the ini file and memory. Load fills a new Settings
 * from the file, and WriteDefaultsIfMissing either creates the file or adds one missing key to it.
 * Both ways of writing go through ReplaceOwnerOnly, which has a callback fill a temporary file and
 * then puts that file in place of the old one. AppSettings and ProgramFolder each hold one value
 * for the whole process; Load does not store its result there, so the caller has to.
 */
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <functional>

#include "core/Passwords.h"

namespace {
constexpr int kInitialPasswordLength = 10;
const QString kAllowPlainFtpKey = QStringLiteral("Update/AllowPlainFtp");
}  // namespace

Settings& AppSettings() {
    static Settings s;
    return s;
}

QString& ProgramFolder() {
    static QString folder;
    return folder;
}

Settings Settings::Load(const QString& programFolder) {
    Settings s;
    const QString path = QDir(programFolder).filePath(FileName());
    if (!QFile::exists(path)) {
        return s;
    }
    QSettings ini(path, QSettings::IniFormat);
    s.databaseKey = ini.value("Database/Key").toString();
    // The second argument is the struct's own default, so a missing key leaves the field as it
    // was; keys read without one become empty.
    s.administratorId = ini.value("Security/AdministratorID", s.administratorId).toString();
    s.initialAdministratorPassword = ini.value("Security/InitialAdministratorPassword").toString();
    // The default covers a missing key only: a value that is not a number makes toInt() give 0,
    // which means no pause.
    s.startUpPauseMs = ini.value("Pacing/StartUpPauseMs", s.startUpPauseMs).toInt();
    s.cloneRowPauseMs = ini.value("Pacing/CloneRowPauseMs", s.cloneRowPauseMs).toInt();
    s.userIdPauseMs = ini.value("Pacing/UserIdPauseMs", s.userIdPauseMs).toInt();
    s.missingUserIdsPauseMs = ini.value("Pacing/MissingUserIdsPauseMs", s.missingUserIdsPauseMs).toInt();
    s.closingPauseMs = ini.value("Pacing/ClosingPauseMs", s.closingPauseMs).toInt();
    s.archivePauseMs = ini.value("Pacing/ArchivePauseMs", s.archivePauseMs).toInt();
    s.updateHost = ini.value("Update/Host").toString();
    s.updateLogin = ini.value("Update/Login").toString();
    s.updatePassword = ini.value("Update/Password").toString();
    s.updatePublicKey = ini.value("Update/PublicKey").toString();
    // Spaces and letter case don't matter, so " yes " turns it on; a missing key, "1" or "true"
    // leaves it off.
    s.updateAllowPlainFtp =
        ini.value(kAllowPlainFtpKey).toString().trimmed().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    s.updateDeadlineMs = ini.value("Update/DeadlineMs", s.updateDeadlineMs).toInt();
    s.updateDownloadQuestionMs = ini.value("Update/DownloadQuestionMs", s.updateDownloadQuestionMs).toInt();
    s.updateExpansionQuestionMs = ini.value("Update/ExpansionQuestionMs", s.updateExpansionQuestionMs).toInt();
    s.supportAddress = ini.value("Support/Address").toString();
    return s;
}

namespace {

// The keys must match those in Load, or a value written here would be read back as its default.
bool WriteSettingsFile(const Settings& s, const QString& path) {
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue("Database/Key", s.databaseKey);
    ini.setValue("Security/AdministratorID", s.administratorId);
    ini.setValue("Security/InitialAdministratorPassword", s.initialAdministratorPassword);
    ini.setValue("Pacing/StartUpPauseMs", s.startUpPauseMs);
    ini.setValue("Pacing/CloneRowPauseMs", s.cloneRowPauseMs);
    ini.setValue("Pacing/UserIdPauseMs", s.userIdPauseMs);
    ini.setValue("Pacing/MissingUserIdsPauseMs", s.missingUserIdsPauseMs);
    ini.setValue("Pacing/ClosingPauseMs", s.closingPauseMs);
    ini.setValue("Pacing/ArchivePauseMs", s.archivePauseMs);
    ini.setValue("Update/Host", s.updateHost);
    ini.setValue("Update/Login", s.updateLogin);
    ini.setValue("Update/Password", s.updatePassword);
    ini.setValue("Update/PublicKey", s.updatePublicKey);
    ini.setValue(kAllowPlainFtpKey, s.updateAllowPlainFtp ? QStringLiteral("Yes") : QStringLiteral("No"));
    ini.setValue("Update/DeadlineMs", s.updateDeadlineMs);
    ini.setValue("Update/DownloadQuestionMs", s.updateDownloadQuestionMs);
    ini.setValue("Update/ExpansionQuestionMs", s.updateExpansionQuestionMs);
    ini.setValue("Support/Address", s.supportAddress);
    // Forces the write now, so that status() reports a failure to the caller before the file is
    // renamed.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

// Writes under a temporary name with owner-only rights, then renames, so the key is never readable
// by others and the file never appears half-written. `fill` writes the temporary file.
bool ReplaceOwnerOnly(const QString& path, const std::function<bool(const QString&)>& fill) {
    const QString temp = path + QStringLiteral(".new");
    // Clears a leftover from a run that was interrupted.
    QFile::remove(temp);
    {
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly)) {
            return false;
        }
        // The rights are narrowed while the file is still empty, before any secret goes in. The
        // block then closes the file, so that the callback can open it by name.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!fill(temp)) {
        QFile::remove(temp);
        return false;
    }
    // Set again because the callback may have replaced the file: QSettings can save through a new
    // file of its own.
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner);
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QFile::remove(path);
    return QFile::rename(temp, path);
}

bool WriteSettingsAtomically(const Settings& s, const QString& path) {
    return ReplaceOwnerOnly(path, [&s](const QString& temp) { return WriteSettingsFile(s, temp); });
}

// Adds "AllowPlainFtp=No" to the [Update] section of an existing file that lacks the key, so a site
// sees the choice it has. The file is edited as text: every other line, comment and spelling stays
// as the site wrote it (a rewrite through QSettings would reorder and drop them).
bool AddAllowPlainFtpIfMissing(const QString& path) {
    // Any value counts as present, even an empty one, and the file is then not rewritten.
    if (QSettings(path, QSettings::IniFormat).contains(kAllowPlainFtpKey)) {
        return true;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    QByteArray text = f.readAll();
    f.close();
    const QByteArray eol = text.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    // Closes an unfinished last line, so that text added after it starts on a line of its own.
    if (!text.isEmpty() && !text.endsWith('\n')) {
        text += eol;
    }
    qsizetype afterHeader = -1;
    for (qsizetype pos = 0; pos < text.size();) {
        const qsizetype end = text.indexOf('\n', pos);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        // Trimming drops the line end and outer spaces. For "[Update]\nHost=x\n" the header's line
        // end is at 8, so afterHeader is 9 and the new key goes in just before "Host=x".
        if (text.mid(pos, next - pos).trimmed() == "[Update]") {
            afterHeader = next;
            break;
        }
        pos = next;
    }
    const QByteArray line = "AllowPlainFtp=No" + eol;
    if (afterHeader >= 0) {
        text.insert(afterHeader, line);
    } else {
        // Without such a header, a new section goes at the end, set off by a blank line unless the
        // file was empty.
        text += (text.isEmpty() ? QByteArray() : eol) + "[Update]" + eol + line;
    }
    return ReplaceOwnerOnly(path, [&text](const QString& temp) {
        QFile out(temp);
        // A short write or a failed flush returns false, and ReplaceOwnerOnly then drops the
        // temporary file and keeps the old one.
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(text) == text.size() && out.flush();
    });
}

}  // namespace

bool Settings::WriteDefaultsIfMissing(const QString& programFolder, const QString& databaseKey) {
    const QString path = QDir(programFolder).filePath(FileName());
    if (QFile::exists(path)) {
        // The given databaseKey is not used here: an existing file keeps its own.
        return AddAllowPlainFtpIfMissing(path);
    }
    Settings s;
    s.databaseKey = databaseKey;
    s.initialAdministratorPassword = RandomPassword(kInitialPasswordLength);
    return WriteSettingsAtomically(s, path);
}
