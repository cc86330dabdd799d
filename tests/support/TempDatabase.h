#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/Database.h"

// A fresh program folder in a temporary directory with a new database made from the shipped
// schema, opened and installed as the program state's database. The program state, the
// settings (pauses 0) and the program folder are reset for the test.
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();

    static QString Key() { return QStringLiteral("test-key"); }
    QString Folder() const { return mDir.path(); }
    QString Path() const;
    Database& Db() { return *mDb; }
    std::shared_ptr<Database> Shared() { return mDb; }

    // Runs one query and returns the first column of its first row (invalid when no row).
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    // Every row of every table, one line each ("Table: value | value ..."), in a fixed order: equal
    // before and after an action when it wrote nothing.
    QStringList Contents();
    // PRAGMA integrity_check says "ok".
    bool IntegrityOk();
    // The names of the indexes a database holds besides the engine's own, in name order.
    static QStringList IndexNames(Database& db);

private:
    QTemporaryDir mDir;
    std::shared_ptr<Database> mDb;
};
