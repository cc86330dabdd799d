#include "core/FilePermissions.h"

#include <sys/stat.h>
#include <QFile>
#include <QTextStream>
#include <cerrno>

namespace {

constexpr unsigned kPermissionBits = 0777;
constexpr unsigned kNewFileBits = 0666;
constexpr unsigned kOwnerReadWrite = S_IRUSR | S_IWUSR;

// The umask as the kernel reports it, without changing it: umask(2) can only be read by setting it,
// and another thread creating a file in between would get the wrong mode.
std::optional<unsigned> UmaskFromProc() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    QTextStream in(&status);
    QString line;
    while (in.readLineInto(&line)) {
        if (line.startsWith(QLatin1String("Umask:"))) {
            bool ok = false;
            const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) {
                return mask & kPermissionBits;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

unsigned NewFilePermissions() {
    std::optional<unsigned> mask = UmaskFromProc();
    if (!mask) {
        // A kernel without the field: read it by setting it, the strictest mask meanwhile, so that a file
        // another thread creates in that moment is too private rather than too open.
        const mode_t old = ::umask(077);
        ::umask(old);
        mask = static_cast<unsigned>(old) & kPermissionBits;
    }
    return kNewFileBits & ~*mask;
}

std::optional<unsigned> CopiedFilePermissions(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return (static_cast<unsigned>(st.st_mode) & kPermissionBits) | kOwnerReadWrite;
}

int SetFilePermissions(int fd, unsigned mode) {
    if (::fchmod(fd, static_cast<mode_t>(mode)) == 0) {
        return 0;
    }
    const int error = errno;
    // The owner of a file may always change its bits where the file system keeps them: a refusal to
    // the owner means that it keeps none.
    return error == EPERM || error == EOPNOTSUPP ? 0 : error;
}
