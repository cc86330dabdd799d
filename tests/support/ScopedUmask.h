#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>

#include <QFile>
#include <QString>

// Sets the process's umask for one test and gives the old one back at the end, whatever happens.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : mOld(::umask(mask)) {}
    ~ScopedUmask() { ::umask(mOld); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t mOld;
};

// The permission bits of the file at path (links not followed); nothing when it is not there.
inline std::optional<mode_t> PermissionBits(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return st.st_mode & 07777;
}
