#pragma once

#include <QString>
#include <functional>
#include <memory>

class Database;

// The steps of a copy, in the order a command runs them; a test's fault hook is called at each.
enum class CopyStep {
    Temporary,  // the temporary file made in the target's folder
    Lock,       // the source's write lock taken on a second connection
    Chunk,      // after each chunk of pages copied
    Check,      // the copy opened and checked
    Place,      // the copy renamed into place
};

// A whole copy of the open database into another folder, in the steps the maintenance commands show
// progress for. The copy goes into a new file under a unique hidden name in the target's folder,
// created exclusively; it is read from the open connection through the engine's online backup while
// a second connection holds BEGIN IMMEDIATE on the source, so other workstations' writes wait for
// the copy instead of falling between its pages. The copy is then opened as every database is and
// must pass the integrity check before it is renamed into place, so a file at the target is always
// whole: an interrupted copy leaves only its hidden temporary file (and perhaps its journal), which
// nothing reads and the next copy into that folder removes.
//
// While it works the copier holds a write lock on the first byte of its temporary file, through a
// descriptor of its own (an open-file-description lock: the engine's closing of its descriptors does
// not drop it, and the engine's own locks lie far past that byte). A temporary file whose lock no one
// holds is a killed run's.
//
// The temporary file is made private to its owner and stays so until it is placed: just before it takes
// the target's name it gets the permissions a file the user creates there would get (the umask's), or,
// for a moved database, the source file's (KeepSourcePermissions), so the copy reads for the same
// people as the file it stands for.
//
// Every failure throws DatabaseError with "{code}" and "{description}" of the engine or of the
// system (errno). The destructor releases the lock first, then deletes the temporary file and its
// journal unless it was placed.
class DatabaseCopier {
public:
    DatabaseCopier(Database& source, QString key);
    ~DatabaseCopier();
    DatabaseCopier(const DatabaseCopier&) = delete;
    DatabaseCopier& operator=(const DatabaseCopier&) = delete;

    // Makes the empty temporary file in the folder of targetPath, after removing the leftovers of
    // killed runs there; a folder at targetPath is refused.
    void CreateTemporary(const QString& targetPath);
    // Takes the source's write lock on a second connection; a lock refused within the busy timeout
    // throws. Held until ReleaseLock() or the destructor.
    void LockSource();
    // Copies the source into the temporary file; betweenChunks runs after each chunk.
    void Copy(const std::function<void()>& betweenChunks);
    // Opens the copy with the key and runs the integrity check. Returns the open copy, for a caller
    // that checks or changes more before placing it (it must let go of it before placing).
    std::shared_ptr<Database> OpenAndCheck();
    // Opens the copy with the key, unchecked, for a caller that changes it before checking it.
    std::shared_ptr<Database> OpenCopy();
    // The integrity check of an open database; a failure throws DatabaseError 11.
    static void CheckIntegrity(Database& db);
    // The placed copy takes the source file's permission bits instead of a new file's.
    void KeepSourcePermissions() { mKeepSourcePermissions = true; }
    // Renames the copy over the target, replacing a file there atomically.
    void PlaceReplacing();
    // Renames the copy to the target, refusing to replace an existing file.
    void PlaceNew();
    // Lets go of the source's write lock (a marker written on the source after this does not wait).
    void ReleaseLock();

    bool Placed() const { return mPlaced; }

    // Tests inject failures the machine cannot produce for root (a full disk, an unwritable folder):
    // the hook runs at each step and may throw. An empty hook removes it.
    static void SetFaultHook(std::function<void(CopyStep)> hook);

    // Deletes in folder the temporary copies that no running copy holds, each with its journal, and
    // the journals whose copy is gone. Only files under the copier's own hidden names are looked at;
    // a copy whose lock cannot be tested is left as it is. Failures are ignored: a leftover that
    // stays is removed by a later copy.
    static void RemoveLeftovers(const QString& folder);

private:
    void Fault(CopyStep step);
    void SetFinalPermissions();
    void RemoveTemporary();
    void CloseLockFile();

    Database& mSource;
    QString mKey;
    QString mTarget;
    QString mTemporary;
    bool mPlaced = false;
    bool mKeepSourcePermissions = false;
    // The descriptor holding the temporary file's lock; -1 when none is held.
    int mLockFd = -1;
    std::shared_ptr<Database> mLock;
};

// Whether two paths name the same file: equal when upper-cased, equal canonical paths (symbolic
// links followed), or the same device and inode (a hard link). A path that does not exist is only
// compared by its text.
bool IsSameFile(const QString& a, const QString& b);
