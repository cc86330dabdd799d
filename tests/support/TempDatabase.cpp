/*
 * Builds a throwaway database for one test, installs it in the program's global state and lets the
 * test compare what it holds. The constructor fills settings, folder and connection in that order,
 * because the database file is created inside the folder and then opened. Scalar and Contents read
 * through the same shared connection that the program state gets.
 */
#include "support/TempDatabase.h"

#include <QDir>

#include "core/ProgramState.h"
#include "core/Settings.h"

TempDatabase::TempDatabase() {
    // The reset precedes the assignments to goDatabase and gsDatabasePath below, so it cannot undo
    // them.
    G().Reset();
    Settings s;
    s.databaseKey = Key();
    s.initialAdministratorPassword = QStringLiteral("INITIAL123");
    s.startUpPauseMs = s.cloneRowPauseMs = s.userIdPauseMs = s.missingUserIdsPauseMs = 0;
    s.closingPauseMs = s.archivePauseMs = 0;
    AppSettings() = s;
    ProgramFolder() = mDir.path();
    Database::CreateNew(Path(), Key());
    mDb = Database::Open(Path(), Key());
    G().goDatabase = mDb;
    G().gsDatabasePath = Path();
}

TempDatabase::~TempDatabase() {
    // A test may have installed another database meanwhile; that one is left in place.
    if (G().goDatabase == mDb) {
        G().goDatabase.reset();
    }
}

QString TempDatabase::Path() const {
    return QDir(mDir.path()).filePath(QStringLiteral("Tolvane.mdb"));
}

QVariant TempDatabase::Scalar(const QString& sql, const QVariantList& params) {
    const DatabaseResult r = mDb->Query(sql, params);
    if (r.rows.empty() || r.rows.front().empty()) {
        return QVariant();
    }
    return r.rows.front().front();
}

QStringList TempDatabase::Contents() {
    QStringList lines;
    const DatabaseResult tables =
        mDb->Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (const DatabaseRow& table : tables.rows) {
        const QString name = table.front().toString();
        QStringList rows;
        for (const DatabaseRow& row : mDb->Query(QStringLiteral("SELECT * FROM [%1]").arg(name)).rows) {
            QStringList values;
            for (const QVariant& value : row) {
                values << value.toString();
            }
            rows << name + QStringLiteral(": ") + values.join(QStringLiteral(" | "));
        }
        // The SELECT names no order, so the lines are sorted to make two snapshots comparable.
        rows.sort();
        lines << rows;
    }
    return lines;
}

bool TempDatabase::IntegrityOk() {
    return Scalar(QStringLiteral("PRAGMA integrity_check")).toString() == "ok";
}

QStringList TempDatabase::IndexNames(Database& db) {
    QStringList names;
    // SQLite leaves sql NULL for the indexes it makes itself for UNIQUE and PRIMARY KEY
    // constraints.
    for (const DatabaseRow& row :
         db.Query("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name").rows) {
        names << row.front().toString();
    }
    return names;
}
