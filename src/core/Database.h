#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/DatabaseError.h"

struct sqlite3;
struct sqlite3_stmt;

// One row read from a statement: the values in column order.
using DatabaseRow = std::vector<QVariant>;

struct DatabaseResult {
    QStringList columns;
    std::vector<DatabaseRow> rows;
};

// A read value as QVariant's own conversions give it, read directly for the types a row holds
// (qlonglong, double, QString): the general conversion goes through the type registry, and a
// whole-year report converts hundreds of thousands of cells. Anything else takes QVariant's way.
inline double ValueAsDouble(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
            return *static_cast<const double*>(v.constData());
        case QMetaType::LongLong:
            return static_cast<double>(*static_cast<const qlonglong*>(v.constData()));
        default:
            return v.toDouble();
    }
}

inline float ValueAsFloat(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
            return static_cast<float>(*static_cast<const double*>(v.constData()));
        case QMetaType::LongLong:
            return static_cast<float>(*static_cast<const qlonglong*>(v.constData()));
        default:
            return v.toFloat();
    }
}

inline int ValueAsInt(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong ? static_cast<int>(*static_cast<const qlonglong*>(v.constData()))
                                             : v.toInt();
}

inline bool ValueAsBool(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong ? *static_cast<const qlonglong*>(v.constData()) != 0 : v.toBool();
}

// A text value without a copy where the row holds a text, else its conversion, kept in `spare`.
inline const QString& ValueAsText(const QVariant& v, QString& spare) {
    if (v.typeId() == QMetaType::QString) {
        return *static_cast<const QString*>(v.constData());
    }
    spare = v.toString();
    return spare;
}

// The one connection to the keyed database file. Opening derives the key (about 40 ms), so the
// program keeps one Database for the run and replaces it only by a verified new one.
class Database {
public:
    // Opens an existing file with its key and verifies it: the schema is readable, the schema
    // version is known and the Configuration table exists. Never creates a file.
    // Throws DatabaseOpenError telling "not found" from "not a database or wrong password".
    static std::shared_ptr<Database> Open(const QString& path, const QString& key);

    // Makes a new keyed file holding the shipped schema, template rows, configuration and help rows.
    // Fails when the file already exists. Only the tool that makes new databases calls this.
    static void CreateNew(const QString& path, const QString& key);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& Path() const { return mPath; }

    // Runs one statement with bound parameters and reads its whole result. The statement's ? marks and
    // params must match in number (else SQLITE_RANGE): a value left out is a fault, not a Null that
    // finds nothing.
    DatabaseResult Query(const QString& sql, const QVariantList& params = {});
    // The same read, handing each row to each as it is stepped and keeping none, so that a read of
    // tens of thousands of rows holds one at a time. The statement is finished before a failure of
    // each goes on.
    void ForEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const DatabaseRow&)>& each);
    // Runs one statement with bound parameters, matched in number as for Query; returns the number
    // of rows changed.
    int Execute(const QString& sql, const QVariantList& params = {});
    // Runs several statements of trusted text (the shipped schema).
    void ExecuteScript(const QString& sql);
    qint64 LastInsertRowId() const;

    using Columns = std::vector<std::pair<QString, QString>>;
    // Declared type of every column of a table, upper case, in column order (cached). The reference
    // stays valid for the connection's life: later lookups of other tables never move it.
    const Columns& ColumnTypes(const QString& table);

    bool InTransaction() const;

    // Begins a write transaction (BEGIN IMMEDIATE: a busy file waits here, not at the commit), then,
    // under the lock just taken, makes sure the open file is still the one its path names, so that no
    // write lands in a file another workstation has moved away and deleted. A moved file rolls the
    // begin back and throws DatabaseMovedError, nothing written. Every write goes through here: a
    // Transaction, and a single write that Execute makes outside one.
    void BeginWrite();
    // Whether the file the path names is no longer the one open here (moved, deleted or replaced):
    // one stat of the path against the identity of the open file.
    bool FileMoved() const;
    // Gives back the page cache's memory that no running statement holds: after a long read whose
    // pages will not be wanted again, so that what is built from them next does not sit on them.
    void ReleaseCacheMemory();
    // Sets the page cache's size in KiB; pages over it are given back at once. A size is a tuning
    // setting only: should the engine refuse it, the connection keeps the size it had.
    void SetPageCacheKiB(int kib) noexcept;
    // Benchmarks compare writes with and without the check of BeginWrite; the program never turns it off.
    void SetMoveCheck(bool on) { mMoveCheck = on; }

    // Copies this database page by page, through the engine's online backup, into the empty file at
    // emptyFile, which is keyed as every opening is (the key and the pinned cipher settings), so the
    // copy is never written in clear. betweenSteps runs after each chunk, the last included (the windows repaint); it
    // may throw to stop the copy. Every result code is checked: a failure throws DatabaseError with the engine's code
    // and text, and the file may then hold part of a copy (the caller deletes it).
    void CopyInto(const QString& emptyFile, const QString& key, const std::function<void()>& betweenSteps);

    // Indexes added to the shipped schema since a file was made keep this version: an earlier release
    // refuses a later version, but reads a file with an extra index as it reads any other.
    static constexpr int kSchemaVersion = 1;
    static constexpr int kBusyTimeoutMs = 8000;
    // The file's page size, pinned at every opening: every workstation, backup and archive reads it.
    static constexpr int kPageSize = 1024;
    // The connection's page cache, in KiB. A whole-year report reads a year's records and their index
    // pages; with the engine's default of 2 MB they are decrypted again at every report and a large sort
    // spills to temporary files (its memory is bounded by the cache), so the time grows faster than the
    // organisation. Bounded, because every workstation keeps it for the run.
    static constexpr int kPageCacheKiB = 48 * 1024;
    // Pages of kPageSize bytes copied between two repaints of a copy.
    static constexpr int kCopyPagesPerStep = 4096;

private:
    Database(sqlite3* handle, QString path);
    static sqlite3* OpenHandle(const QString& path, const QString& key, int flags);
    [[noreturn]] void Fail(const QString& operation) const;
    sqlite3_stmt* Prepare(const QString& sql, const QVariantList& params);
    DatabaseError LastError(const QString& operation) const;
    void RollBackQuietly();
    // Takes the identity (device and inode) of the file just opened, checked against the engine's own
    // open file, for FileMoved.
    void RecordFileIdentity();
    // Creates each index of the shipped schema that the file lacks (a file made by an earlier
    // release), each in a transaction of its own. A file this connection may only read, a file another
    // workstation is writing to and any failure leave the file as it is: the reads run without the
    // index, only slower, and a later opening tries again.
    void AddMissingIndexes();

    sqlite3* mDb;
    QString mPath;
    QByteArray mAbsolutePath;
    quint64 mDevice = 0;
    quint64 mInode = 0;
    bool mMoveCheck = true;
    // Table names compare without regard to case, as the engine compares them.
    struct NoCaseLess {
        bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    // A map, whose nodes stay put as it grows, so the references ColumnTypes hands out stay valid.
    std::map<QString, Columns, NoCaseLess> mColumnTypes;
};

// Holds a write transaction for a command that writes several rows: BeginWrite at once (a busy file
// waits here, not at the commit; a moved file is refused), COMMIT on Commit(), ROLLBACK on every other
// way out.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& mDb;
    bool mOpen = false;
};
