#pragma once

#include <QString>
#include <optional>

// The permission bits (rwx for owner, group and others) of the files the program makes for the user:
// a backup, a moved or an additional database, a printed PDF. Such a file is written under a private
// temporary name and takes these bits only once it is whole, just before it gets its own name, so that
// nobody else reads it half-written and everybody the user would let read it can once it is there.

// The bits a file the user creates now gets: 0666 without the bits of the process's umask, as any
// program that creates a file would leave it.
unsigned NewFilePermissions();

// The permission bits of the file at path (links followed); nothing when it cannot be looked at.
// The owner's read and write bits are always among them: the copy that takes them belongs to the
// user, who must still be able to open it for writing.
std::optional<unsigned> CopiedFilePermissions(const QString& path);

// Sets the permission bits of the open file fd; 0 or the errno. A file system that keeps no such
// bits (a FAT memory stick, a share mounted without them) refuses the change: there the file has the
// permissions the mount gives every file, which is what it would have had anyway, so that is no
// failure.
int SetFilePermissions(int fd, unsigned mode);
