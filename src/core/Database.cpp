#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "core/Database.h"

#include "core/HelpTexts.h"
#include "core/MessageDoor.h"
#include "core/TextCollation.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

namespace {

int CollateTolvane(void*, int lenA, const void* a, int lenB, const void* b) {
    return TextCollation::CompareUtf8(static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB);
}

QString EngineText(sqlite3* db, int code) {
    if (db != nullptr) {
        return QString::fromUtf8(sqlite3_errmsg(db));
    }
    return QString::fromUtf8(sqlite3_errstr(code));
}

// Binds one value to the statement's mark n (from 1); returns the engine's result.
int BindOne(sqlite3_stmt* st, int n, const QVariant& v) {
    if (v.isNull() || !v.isValid()) {
        return sqlite3_bind_null(st, n);
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            return sqlite3_bind_int(st, n, v.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(st, n, v.toLongLong());
        case QMetaType::Float:
            // Single-precision values are stored as the double of the float, so they read back exactly.
            return sqlite3_bind_double(st, n, static_cast<double>(v.toFloat()));
        case QMetaType::Double:
            return sqlite3_bind_double(st, n, v.toDouble());
        default: {
            const QByteArray u = v.toString().toUtf8();
            return sqlite3_bind_text(st, n, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        }
    }
}

// Binds every value in order. A count that differs from the statement's marks would leave a mark
// Null (or drop a value) and turn a fault into "nothing found", so it fails, as does any bind.
void BindAll(sqlite3_stmt* st, const QVariantList& params) {
    const int marks = sqlite3_bind_parameter_count(st);
    if (marks != params.size()) {
        throw DatabaseError(
            QStringLiteral("Binding the values of a query"), SQLITE_RANGE,
            QStringLiteral("Parameters in the statement: %1; values given: %2.").arg(marks).arg(params.size()));
    }
    for (int i = 0; i < params.size(); ++i) {
        const int rc = BindOne(st, i + 1, params[i]);
        if (rc != SQLITE_OK) {
            throw DatabaseError(QStringLiteral("Binding value %1 of a query").arg(i + 1), rc,
                                QString::fromUtf8(sqlite3_errstr(rc)));
        }
    }
}

QVariant ColumnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                              sqlite3_column_bytes(st, i)));
        case SQLITE_BLOB:
            return QVariant(
                QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
        default:
            return QVariant();
    }
}

// The values of one statement's rows, column by column. A text the same column held in the row
// before shares that row's storage: a year's rows repeat their department, names and category from
// row to row, and each would otherwise be decoded and held again, tens of thousands of times.
class RowReader {
public:
    explicit RowReader(sqlite3_stmt* st) : mSt(st), mLastTexts(static_cast<size_t>(sqlite3_column_count(st))) {}

    // Column i's value; `previous` is the value it held in the row before, or null before the first.
    QVariant Value(int i, const QVariant* previous) {
        LastText& last = mLastTexts[static_cast<size_t>(i)];
        if (sqlite3_column_type(mSt, i) != SQLITE_TEXT) {
            last.known = false;
            return ColumnValue(mSt, i);
        }
        const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(mSt, i));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(mSt, i));
        if (previous && last.known && last.bytes.size() == size && std::memcmp(last.bytes.data(), bytes, size) == 0) {
            return *previous;
        }
        last.bytes.assign(bytes, size);
        last.known = true;
        return QVariant(QString::fromUtf8(bytes, static_cast<qsizetype>(size)));
    }

private:
    struct LastText {
        std::string bytes;  // the text's bytes as the engine gave them
        bool known = false;
    };
    sqlite3_stmt* mSt;
    std::vector<LastText> mLastTexts;
};

// Statements that cannot run inside a transaction of Execute's own: the engine counts a BEGIN
// IMMEDIATE as a write, and VACUUM rewrites the file under a lock of its own.
enum class StatementKind { TransactionControl, Vacuum, Other };

StatementKind KindOf(const QString& sql) {
    const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (head == QLatin1String("VACUUM")) {
        return StatementKind::Vacuum;
    }
    static const QStringList control = {QStringLiteral("BEGIN"),     QStringLiteral("COMMIT"),
                                        QStringLiteral("END"),       QStringLiteral("ROLLBACK"),
                                        QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    return control.contains(head) ? StatementKind::TransactionControl : StatementKind::Other;
}

struct ShippedIndex {
    QString name;
    QString statement;
};

// The CREATE INDEX statements of the shipped schema, read once: the one list of the indexes a file
// should have, whether it was made by this release or by an earlier one.
const std::vector<ShippedIndex>& ShippedIndexes() {
    static const std::vector<ShippedIndex> indexes = [] {
        std::vector<ShippedIndex> found;
        QFile f(QStringLiteral(":/schema.sql"));
        if (!f.open(QIODevice::ReadOnly)) {
            return found;
        }
        QString schema = QString::fromUtf8(f.readAll());
        schema.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
        static const QRegularExpression createIndex(QStringLiteral("CREATE\\s+INDEX\\s+(\\w+)\\s+ON\\s+[^;]+;"));
        for (auto it = createIndex.globalMatch(schema); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            found.push_back({m.captured(1), m.captured(0)});
        }
        return found;
    }();
    return indexes;
}

}  // namespace

Database::Database(sqlite3* handle, QString path) : mDb(handle), mPath(std::move(path)) {}

Database::~Database() {
    sqlite3_close_v2(mDb);
}

sqlite3* Database::OpenHandle(const QString& path, const QString& key, int flags) {
    sqlite3* db = nullptr;
    const QByteArray p = QFile::encodeName(path);
    // A connection is only ever used by the thread that opened it (the program's work off the event
    // loop never touches the database), so it needs no lock of its own: every column of every row
    // read would otherwise take and give back the connection's lock, two to three times.
    int rc = sqlite3_open_v2(p.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = EngineText(db, rc);
        sqlite3_close_v2(db);
        throw DatabaseOpenError(OpenFailure::Other, rc, text);
    }
    const QByteArray k = key.toUtf8();
    rc = sqlite3_key(db, k.constData(), static_cast<int>(k.size()));
    if (rc == SQLITE_OK) {
        // Pinned cipher settings, so that a later engine can open the file in compatibility mode.
        const QByteArray pinned = QByteArrayLiteral("PRAGMA kdf_iter = 64000; PRAGMA cipher_page_size = ") +
                                  QByteArray::number(kPageSize) + ';';
        rc = sqlite3_exec(db, pinned.constData(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_create_collation(db, "TOLVANE", SQLITE_UTF8, nullptr, &CollateTolvane);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "PRAGMA journal_mode = DELETE;", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        // A negative size counts KiB, whatever the page size.
        const QByteArray cache = QByteArrayLiteral("PRAGMA cache_size = -") + QByteArray::number(kPageCacheKiB) + ';';
        rc = sqlite3_exec(db, cache.constData(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const int ext = rc;
        const QString text = EngineText(db, rc);
        sqlite3_close_v2(db);
        const OpenFailure f =
            (ext == SQLITE_NOTADB || ext == SQLITE_CORRUPT) ? OpenFailure::NotADatabase : OpenFailure::Other;
        throw DatabaseOpenError(f, ext, text);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

std::shared_ptr<Database> Database::Open(const QString& path, const QString& key) {
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile()) {
        throw DatabaseOpenError(OpenFailure::NotFound, SQLITE_CANTOPEN, QStringLiteral("The file was not found."));
    }
    sqlite3* h = OpenHandle(path, key, SQLITE_OPEN_READWRITE);
    std::shared_ptr<Database> db(new Database(h, path));
    try {
        // The first read decides: a wrong key or a file that is no database fails here with 26,
        // a damaged one with 11; an empty file passes but has no schema.
        db->Query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        const DatabaseResult v = db->Query(QStringLiteral("PRAGMA user_version"));
        const int version = v.rows.empty() ? 0 : v.rows.front().front().toInt();
        if (version < 1 || version > kSchemaVersion) {
            throw DatabaseOpenError(OpenFailure::NotADatabase, SQLITE_NOTADB,
                                    QStringLiteral("The file is not a database of this program."));
        }
        db->Query(QStringLiteral("SELECT count(*) FROM Configuration"));
        db->RecordFileIdentity();
        db->AddMissingIndexes();
    } catch (const DatabaseOpenError&) {
        throw;
    } catch (const DatabaseError& e) {
        const int c = e.Code() & 0xff;
        const OpenFailure f = (c == SQLITE_NOTADB || c == SQLITE_CORRUPT || c == SQLITE_ERROR)
                                  ? OpenFailure::NotADatabase
                                  : OpenFailure::Other;
        throw DatabaseOpenError(f, e.Code(), e.Text());
    }
    return db;
}

void Database::CreateNew(const QString& path, const QString& key) {
    if (QFileInfo::exists(path)) {
        throw DatabaseError(QStringLiteral("Creating the database"), SQLITE_CANTOPEN,
                            QStringLiteral("The file already exists."));
    }
    auto readResource = [](const QString& name) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) {
            throw DatabaseError(QStringLiteral("Creating the database"), SQLITE_ERROR,
                                QStringLiteral("Missing resource %1").arg(name));
        }
        return QString::fromUtf8(f.readAll());
    };
    const QString schema = readResource(QStringLiteral(":/schema.sql"));
    const QString rows = readResource(QStringLiteral(":/template_rows.sql"));
    sqlite3* h = OpenHandle(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::unique_ptr<Database> db(new Database(h, path));
    try {
        db->RecordFileIdentity();
        db->ExecuteScript(QStringLiteral("BEGIN IMMEDIATE;") + schema + rows);
        // The two help rows, English first: "the first row" and "the last row" are table order.
        const QStringList& columns = HelpColumns();
        const QString insertHelp =
            QStringLiteral("INSERT INTO Help (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        for (const bool english : {true, false}) {
            QVariantList texts;
            for (const QString& column : columns) {
                texts << ShippedHelpText(column, english);
            }
            db->Execute(insertHelp, texts);
        }
        db->ExecuteScript(QStringLiteral("COMMIT;"));
    } catch (...) {
        db.reset();
        QFile::remove(path);
        throw;
    }
}

void Database::Fail(const QString& operation) const {
    throw LastError(operation);
}

DatabaseError Database::LastError(const QString& operation) const {
    return DatabaseError(operation, sqlite3_extended_errcode(mDb), QString::fromUtf8(sqlite3_errmsg(mDb)));
}

void Database::RollBackQuietly() {
    // A statement that failed may have ended the transaction itself (a full disk, an interrupt).
    if (sqlite3_get_autocommit(mDb) == 0) {
        sqlite3_exec(mDb, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
}

void Database::RecordFileIdentity() {
    mAbsolutePath = QFile::encodeName(QFileInfo(mPath).absoluteFilePath());
    struct stat st {};
    if (::stat(mAbsolutePath.constData(), &st) != 0) {
        const int error = errno;
        throw DatabaseOpenError(OpenFailure::Other, error, QString::fromLocal8Bit(std::strerror(error)));
    }
    mDevice = static_cast<quint64>(st.st_dev);
    mInode = static_cast<quint64>(st.st_ino);
    // The engine compares its open descriptor's identity with the path: a file replaced between its
    // opening and the stat above is not the one this identity names.
    int moved = 0;
    if (sqlite3_file_control(mDb, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
        throw DatabaseOpenError(OpenFailure::Other, SQLITE_READONLY_DBMOVED,
                                QStringLiteral("The file was replaced while it was being opened."));
    }
}

void Database::AddMissingIndexes() {
    if (sqlite3_db_readonly(mDb, "main") != 0) {
        return;
    }
    QSet<QString> present;
    for (const DatabaseRow& row : Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")).rows) {
        present.insert(row.front().toString().toLower());
    }
    // Never waiting for the lock: the opening of a file another workstation is writing to is not held up.
    sqlite3_busy_timeout(mDb, 0);
    for (const ShippedIndex& index : ShippedIndexes()) {
        if (present.contains(index.name.toLower())) {
            continue;
        }
        if (sqlite3_exec(mDb, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            break;
        }
        // Checked under the lock, as every write is: a file moved away is no longer the one to change.
        if (FileMoved() ||
            sqlite3_exec(mDb, index.statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(mDb, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            RollBackQuietly();
            break;
        }
    }
    sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
}

void Database::ReleaseCacheMemory() {
    sqlite3_db_release_memory(mDb);
}

void Database::SetPageCacheKiB(int kib) noexcept {
    // A negative size counts KiB, whatever the page size.
    const QByteArray cache = QByteArrayLiteral("PRAGMA cache_size = -") + QByteArray::number(kib) + ';';
    sqlite3_exec(mDb, cache.constData(), nullptr, nullptr, nullptr);
}

bool Database::FileMoved() const {
    struct stat st {};
    if (::stat(mAbsolutePath.constData(), &st) != 0) {
        return true;
    }
    return static_cast<quint64>(st.st_dev) != mDevice || static_cast<quint64>(st.st_ino) != mInode;
}

void Database::BeginWrite() {
    if (sqlite3_exec(mDb, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(QStringLiteral("Writing to the database"));
    }
    // Checked under the lock: a relocation holds the source's lock until its old file is deleted, so
    // the file seen here is the one the write goes to.
    if (mMoveCheck && FileMoved()) {
        RollBackQuietly();
        NoteDatabaseMoved();
        throw DatabaseMovedError(DatabaseMovedMessage().prompt);
    }
}

sqlite3_stmt* Database::Prepare(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(mDb, u.constData(), static_cast<int>(u.size()), &st, nullptr) != SQLITE_OK) {
        Fail(QStringLiteral("Preparing a query"));
    }
    try {
        BindAll(st, params);
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    return st;
}

DatabaseResult Database::Query(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = Prepare(sql, params);
    DatabaseResult r;
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        r.columns << QString::fromUtf8(sqlite3_column_name(st, i));
    }
    RowReader reader(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const DatabaseRow* previous = r.rows.empty() ? nullptr : &r.rows.back();
        DatabaseRow row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            row.push_back(reader.Value(i, previous ? &(*previous)[static_cast<size_t>(i)] : nullptr));
        }
        r.rows.push_back(std::move(row));
    }
    // The statement is finished at once: no read lock stays on the file while a window is shown.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        Fail(QStringLiteral("Reading the database"));
    }
    return r;
}

void Database::ForEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const DatabaseRow&)>& each) {
    sqlite3_stmt* st = Prepare(sql, params);
    const int n = sqlite3_column_count(st);
    DatabaseRow row(static_cast<size_t>(n));
    RowReader reader(st);
    bool first = true;
    int rc;
    try {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                QVariant& value = row[static_cast<size_t>(i)];
                value = reader.Value(i, first ? nullptr : &value);
            }
            first = false;
            each(row);
        }
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        Fail(QStringLiteral("Reading the database"));
    }
}

int Database::Execute(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = Prepare(sql, params);
    // A write outside a transaction gets one of its own, so that it passes the same check as every
    // other write; it costs what the engine's own implicit transaction costs.
    const StatementKind kind = KindOf(sql);
    const bool ownTransaction =
        kind == StatementKind::Other && sqlite3_stmt_readonly(st) == 0 && sqlite3_get_autocommit(mDb) != 0;
    const bool vacuum = kind == StatementKind::Vacuum;
    if (vacuum && mMoveCheck && FileMoved()) {
        sqlite3_finalize(st);
        NoteDatabaseMoved();
        throw DatabaseMovedError(DatabaseMovedMessage().prompt);
    }
    if (ownTransaction) {
        try {
            BeginWrite();
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
    }
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const DatabaseError e = LastError(QStringLiteral("Writing to the database"));
        if (ownTransaction) {
            RollBackQuietly();
        }
        throw e;
    }
    const int changed = sqlite3_changes(mDb);
    if (ownTransaction && sqlite3_exec(mDb, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const DatabaseError e = LastError(QStringLiteral("Writing to the database"));
        RollBackQuietly();
        throw e;
    }
    return changed;
}

void Database::ExecuteScript(const QString& sql) {
    char* err = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_exec(mDb, u.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString text = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        const int code = sqlite3_extended_errcode(mDb);
        if (!sqlite3_get_autocommit(mDb)) {
            sqlite3_exec(mDb, "ROLLBACK;", nullptr, nullptr, nullptr);
        }
        throw DatabaseError(QStringLiteral("Running a script"), code, text);
    }
}

qint64 Database::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(mDb);
}

void Database::CopyInto(const QString& emptyFile, const QString& key, const std::function<void()>& betweenSteps) {
    const QString operation = QStringLiteral("Copying the database");
    sqlite3* dest = OpenHandle(emptyFile, key, SQLITE_OPEN_READWRITE);
    auto failOn = [&](sqlite3* db, int rc) {
        const int code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
        const QString text = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : EngineText(nullptr, rc);
        return DatabaseError(operation, code != SQLITE_OK ? code : rc, text);
    };
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", mDb, "main");
    if (backup == nullptr) {
        const DatabaseError e = failOn(dest, SQLITE_ERROR);
        sqlite3_close_v2(dest);
        throw e;
    }
    int rc = SQLITE_OK;
    try {
        do {
            rc = sqlite3_backup_step(backup, kCopyPagesPerStep);
            if (rc == SQLITE_OK || rc == SQLITE_DONE) {
                betweenSteps();
            }
        } while (rc == SQLITE_OK);
    } catch (...) {
        sqlite3_backup_finish(backup);
        sqlite3_close_v2(dest);
        throw;
    }
    // A busy or locked step is a failure too: the copy must be whole, taken at one moment.
    const int finish = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finish != SQLITE_OK) {
        const DatabaseError e =
            rc != SQLITE_DONE ? DatabaseError(operation, rc, EngineText(nullptr, rc)) : failOn(dest, finish);
        sqlite3_close_v2(dest);
        throw e;
    }
    const int closed = sqlite3_close(dest);
    if (closed != SQLITE_OK) {
        const DatabaseError e = failOn(dest, closed);
        sqlite3_close_v2(dest);
        throw e;
    }
}

bool Database::InTransaction() const {
    return sqlite3_get_autocommit(mDb) == 0;
}

const Database::Columns& Database::ColumnTypes(const QString& table) {
    if (const auto found = mColumnTypes.find(table); found != mColumnTypes.end()) {
        return found->second;
    }
    // The table name cannot be bound; only names of real tables reach here, checked against the schema.
    const DatabaseResult t = Query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    if (t.rows.empty()) {
        throw DatabaseError(QStringLiteral("Reading the table %1").arg(table), SQLITE_ERROR,
                            QStringLiteral("no such table: %1").arg(table));
    }
    const QString real = t.rows.front().front().toString();
    const DatabaseResult info = Query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(real));
    Columns cols;
    for (const DatabaseRow& row : info.rows) {
        cols.emplace_back(row[1].toString(), row[2].toString().toUpper());
    }
    return mColumnTypes.emplace(real, std::move(cols)).first->second;
}

Transaction::Transaction(Database& db) : mDb(db) {
    mDb.BeginWrite();
    mOpen = true;
}

Transaction::~Transaction() {
    if (mOpen) {
        try {
            mDb.Execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // Nothing more can be done for a rollback that fails: the engine has already undone the work.
        }
    }
}

void Transaction::Commit() {
    mDb.Execute(QStringLiteral("COMMIT"));
    mOpen = false;
}
