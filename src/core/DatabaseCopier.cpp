#include "core/DatabaseCopier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Database.h"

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

}  // namespace

DatabaseCopier::DatabaseCopier(Database& source, QString key) : mSource(source), mKey(std::move(key)) {}

DatabaseCopier::~DatabaseCopier() {
    ReleaseLock();
    if (!mPlaced) {
        RemoveTemporary();
    }
}

void DatabaseCopier::SetFaultHook(std::function<void(CopyStep)> hook) {
    FaultHook() = std::move(hook);
}

void DatabaseCopier::Fault(CopyStep step) {
    if (FaultHook()) {
        FaultHook()(step);
    }
}

void DatabaseCopier::RemoveTemporary() {
    if (!mTemporary.isEmpty()) {
        ::unlink(QFile::encodeName(mTemporary).constData());
        mTemporary.clear();
    }
}

void DatabaseCopier::CreateTemporary(const QString& targetPath) {
    mTarget = targetPath;
    Fault(CopyStep::Temporary);
    if (QFileInfo(targetPath).isDir()) {
        FailWithErrno(QStringLiteral("Creating the temporary copy"), EISDIR);
    }
    // Hidden, unique and created exclusively: no other run's file is ever taken over, and nothing
    // looks for it under the target's name while it is incomplete.
    const QString folder = QFileInfo(targetPath).absolutePath();
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("/.Tolvane-copy-XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        FailWithErrno(QStringLiteral("Creating the temporary copy"), errno);
    }
    ::close(fd);
    mTemporary = QFile::decodeName(pattern);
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

void DatabaseCopier::PlaceReplacing() {
    Fault(CopyStep::Place);
    // rename(2) replaces an existing target in one step: the old file stays whole until the new one is.
    if (::rename(QFile::encodeName(mTemporary).constData(), QFile::encodeName(mTarget).constData()) != 0) {
        FailWithErrno(QStringLiteral("Placing the copy"), errno);
    }
    mPlaced = true;
}

void DatabaseCopier::PlaceNew() {
    Fault(CopyStep::Place);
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
        return;
    }
    mPlaced = true;
    ::unlink(from.constData());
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
