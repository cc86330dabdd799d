#include "core/DatabaseCopier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Database.h"
#include "core/FilePermissions.h"

namespace {

// The engine's number for a damaged file, which a copy that fails its check is.
constexpr int kCorruptCopy = 11;

std::function<void(CopyStep)>& FaultHook() {
    static std::function<void(CopyStep)> hook;
    return hook;
}

[[noreturn]] void FailWithErrno(const QString& operation, int error) {
    throw DatabaseError(operation, error, QString::fromLocal8Bit(std::strerror(error)));
}

const QLatin1String kTemporaryPrefix(".Tolvane-copy-");
const QLatin1String kJournalSuffix("-journal");
// mkstemp's six characters, drawn from letters and digits.
constexpr int kUniqueLength = 6;
// New names tried when another run's clean-up takes the file between its making and its lock.
constexpr int kTemporaryAttempts = 5;

// Whether name is one the copier gives its temporary files.
bool IsTemporaryName(const QString& name) {
    if (!name.startsWith(kTemporaryPrefix) || name.size() != kTemporaryPrefix.size() + kUniqueLength) {
        return false;
    }
    for (qsizetype i = kTemporaryPrefix.size(); i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) {
            return false;
        }
    }
    return true;
}

// Takes a lock of the given type on the file's first byte without waiting; returns 0 or the errno.
int LockFirstByte(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

// Whether path still names the file open as fd (not removed or replaced meanwhile).
bool NamesFile(const QByteArray& path, int fd) {
    struct stat named {};
    struct stat open {};
    return ::lstat(path.constData(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

bool IsRegularFile(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes one temporary copy that no run holds, with its journal; a held one, or one that is not a
// whole-page file, stays.
void RemoveUnheldCopy(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat st {};
    // A copy's file holds whole pages, or nothing yet. A shared lock is refused while a running copy
    // holds its write lock; it also keeps a new run from taking this file for its own while it is
    // being removed.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size % Database::kPageSize == 0 &&
        LockFirstByte(fd, F_RDLCK) == 0 && NamesFile(name, fd)) {
        ::unlink(name.constData());
        const QByteArray journal = name + QByteArray(kJournalSuffix.data(), kJournalSuffix.size());
        if (IsRegularFile(journal)) {
            ::unlink(journal.constData());
        }
    }
    ::close(fd);
}

}  // namespace

DatabaseCopier::DatabaseCopier(Database& source, QString key) : mSource(source), mKey(std::move(key)) {}

DatabaseCopier::~DatabaseCopier() {
    ReleaseLock();
    if (!mPlaced) {
        RemoveTemporary();
    }
    CloseLockFile();
}

void DatabaseCopier::SetFaultHook(std::function<void(CopyStep)> hook) {
    FaultHook() = std::move(hook);
}

void DatabaseCopier::Fault(CopyStep step) {
    if (FaultHook()) {
        FaultHook()(step);
    }
}

void DatabaseCopier::CloseLockFile() {
    if (mLockFd >= 0) {
        ::close(mLockFd);
        mLockFd = -1;
    }
}

void DatabaseCopier::RemoveTemporary() {
    if (!mTemporary.isEmpty()) {
        // A failed write can leave the engine's journal beside the file: it goes too. The lock is let
        // go last, so no other run's clean-up meets the file unheld.
        ::unlink(QFile::encodeName(mTemporary).constData());
        ::unlink(QFile::encodeName(mTemporary + kJournalSuffix).constData());
        mTemporary.clear();
    }
    CloseLockFile();
}

void DatabaseCopier::RemoveLeftovers(const QString& folder) {
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({kTemporaryPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (IsTemporaryName(name)) {
            RemoveUnheldCopy(dir.filePath(name));
        } else if (name.endsWith(kJournalSuffix) && IsTemporaryName(name.chopped(kJournalSuffix.size()))) {
            // A journal outlives its copy only when a run was killed while deleting them: a running copy's
            // journal always has its copy beside it.
            const QByteArray copy = QFile::encodeName(dir.filePath(name.chopped(kJournalSuffix.size())));
            struct stat st {};
            if (::lstat(copy.constData(), &st) != 0 && errno == ENOENT) {
                ::unlink(QFile::encodeName(dir.filePath(name)).constData());
            }
        }
    }
}

void DatabaseCopier::CreateTemporary(const QString& targetPath) {
    mTarget = targetPath;
    Fault(CopyStep::Temporary);
    if (QFileInfo(targetPath).isDir()) {
        FailWithErrno(QStringLiteral("Creating the temporary copy"), EISDIR);
    }
    const QString folder = QFileInfo(targetPath).absolutePath();
    RemoveLeftovers(folder);
    // Hidden, unique and created exclusively: no other run's file is ever taken over, and nothing
    // looks for it under the target's name while it is incomplete.
    for (int attempt = 1;; ++attempt) {
        QByteArray pattern = QFile::encodeName(folder + QLatin1Char('/') + kTemporaryPrefix + QStringLiteral("XXXXXX"));
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            FailWithErrno(QStringLiteral("Creating the temporary copy"), errno);
        }
        const int locked = LockFirstByte(fd, F_WRLCK);
        // A file system without such locks: the copy goes on unheld, and no run there can tell a
        // leftover from it, so none is removed.
        const bool unsupported = locked == EINVAL || locked == ENOLCK || locked == EOPNOTSUPP;
        if ((locked == 0 || unsupported) && NamesFile(pattern, fd)) {
            mLockFd = fd;
            mTemporary = QFile::decodeName(pattern);
            return;
        }
        // Another run's clean-up met the new file before its lock and is removing it: a new name.
        ::close(fd);
        if (attempt == kTemporaryAttempts) {
            FailWithErrno(QStringLiteral("Creating the temporary copy"), locked != 0 ? locked : ENOENT);
        }
    }
}

void DatabaseCopier::LockSource() {
    Fault(CopyStep::Lock);
    // The lock must sit on a connection of its own: a backup step answers BUSY when its own source
    // connection holds the write transaction.
    std::shared_ptr<Database> lock = Database::Open(mSource.Path(), mKey);
    lock->Execute(QStringLiteral("BEGIN IMMEDIATE"));
    mLock = std::move(lock);
}

void DatabaseCopier::ReleaseLock() {
    if (!mLock) {
        return;
    }
    try {
        mLock->Execute(QStringLiteral("ROLLBACK"));
    } catch (const std::exception&) {
        // Closing the connection below ends its transaction all the same.
    }
    mLock.reset();
}

void DatabaseCopier::Copy(const std::function<void()>& betweenChunks) {
    mSource.CopyInto(mTemporary, mKey, [&] {
        Fault(CopyStep::Chunk);
        betweenChunks();
    });
}

std::shared_ptr<Database> DatabaseCopier::OpenCopy() {
    Fault(CopyStep::Check);
    return Database::Open(mTemporary, mKey);
}

void DatabaseCopier::CheckIntegrity(Database& db) {
    const DatabaseResult r = db.Query(QStringLiteral("PRAGMA integrity_check"));
    const QString verdict = r.rows.empty() ? QString() : r.rows.front().front().toString();
    if (r.rows.size() != 1 || verdict != QLatin1String("ok")) {
        throw DatabaseError(QStringLiteral("Checking the copy"), kCorruptCopy,
                            QStringLiteral("The copy failed its integrity check: %1").arg(verdict));
    }
}

std::shared_ptr<Database> DatabaseCopier::OpenAndCheck() {
    std::shared_ptr<Database> copy = OpenCopy();
    CheckIntegrity(*copy);
    return copy;
}

void DatabaseCopier::SetFinalPermissions() {
    unsigned mode = NewFilePermissions();
    if (mKeepSourcePermissions) {
        const std::optional<unsigned> source = CopiedFilePermissions(mSource.Path());
        if (!source) {
            FailWithErrno(QStringLiteral("Reading the permissions of the database"), errno);
        }
        mode = *source;
    }
    // On the open descriptor, not the name: the file that was checked is the one that gets the mode.
    if (const int error = SetFilePermissions(mLockFd, mode); error != 0) {
        FailWithErrno(QStringLiteral("Setting the permissions of the copy"), error);
    }
}

void DatabaseCopier::PlaceReplacing() {
    Fault(CopyStep::Place);
    SetFinalPermissions();
    // rename(2) replaces an existing target in one step: the old file stays whole until the new one is.
    if (::rename(QFile::encodeName(mTemporary).constData(), QFile::encodeName(mTarget).constData()) != 0) {
        FailWithErrno(QStringLiteral("Placing the copy"), errno);
    }
    mPlaced = true;
    CloseLockFile();
}

void DatabaseCopier::PlaceNew() {
    Fault(CopyStep::Place);
    SetFinalPermissions();
    // A hard link fails on an existing name in one step, where a test for the name and a rename would
    // leave a moment for another file to appear between them.
    const QByteArray from = QFile::encodeName(mTemporary);
    const QByteArray to = QFile::encodeName(mTarget);
    if (::link(from.constData(), to.constData()) != 0) {
        const int error = errno;
        // A file system without hard links: QFile's rename, which also refuses an existing name.
        if ((error != EPERM && error != EOPNOTSUPP) || !QFile::rename(mTemporary, mTarget)) {
            FailWithErrno(QStringLiteral("Placing the copy"), error == EPERM || error == EOPNOTSUPP ? EEXIST : error);
        }
        mPlaced = true;
        CloseLockFile();
        return;
    }
    mPlaced = true;
    ::unlink(from.constData());
    CloseLockFile();
}

bool IsSameFile(const QString& a, const QString& b) {
    if (a.toUpper() == b.toUpper()) {
        return true;
    }
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && ca == cb) {
        return true;
    }
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0) {
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    return false;
}
