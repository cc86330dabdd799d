#include "platform/InstallLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "platform/UpdateFiles.h"

std::unique_ptr<InstallLock> InstallLock::Take(const QString& programFolder) {
    const QByteArray path =
        QFile::encodeName(QDir(programFolder).filePath(QString::fromLatin1(UpdateFiles::kInstallLockFile)));
    // Close-on-exec: the restarted program must not inherit the descriptor, or it would hold the
    // lock for its whole run. A lock file made by another user may be readable only; flock needs no
    // more on a local folder.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EACCES) {
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstallLock>(new InstallLock(fd));
}

InstallLock::~InstallLock() {
    ::close(mFd);  // ends the lock
}

std::optional<InstallLock::FileIdentity> InstallLock::IdentityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return FileIdentity{st.st_dev, st.st_ino};
}
