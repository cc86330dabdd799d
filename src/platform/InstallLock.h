#pragma once

#include <sys/types.h>
#include <QString>
#include <memory>
#include <optional>

// The lock that lets one installation at a time put a new version into a program folder: several
// instances started from the folder may accept the same version, and each would otherwise write
// NewVersn.exe and rename it over the program while another is doing the same. It is an exclusive
// flock on the folder's lock file, so it belongs to one open of the file (a second open, in this
// process or another, does not get it) and ends with the process however that ends.
class InstallLock {
public:
    // The lock of the folder; nothing when another holds it or the lock file cannot be opened. It
    // never waits.
    static std::unique_ptr<InstallLock> Take(const QString& programFolder);
    ~InstallLock();
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;

    // Which file a path names: an installation renames a new file over the program, so the path then
    // names another file than the one a run started from. Nothing when the path names no file.
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static std::optional<FileIdentity> IdentityOf(const QString& path);

private:
    explicit InstallLock(int fd) : mFd(fd) {}
    int mFd;
};
