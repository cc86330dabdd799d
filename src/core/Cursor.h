#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <map>
#include <memory>
#include <vector>

#include "core/Database.h"

// A window's view of one table or query (datTolvane). Refresh reads the whole result into the
// cursor and finishes the statement, so no read lock outlives the handler. Rows of a table source
// can be edited, added and deleted; a query source is read-only.
//
// An empty result is ordinary: MoveFirst() leaves the cursor at end of file and returns false.
// Only reading or changing a field, editing, updating or deleting without a current row fails
// (DatabaseError::kNoCurrentRecord).
class Cursor {
public:
    explicit Cursor(std::shared_ptr<Database> db);

    // A table source: every column of the table, optionally filtered and ordered. where and orderBy
    // are program text; every value goes in params. Without orderBy, table order (rowid).
    void SetTable(const QString& table, const QString& where = {}, const QVariantList& params = {},
                  const QString& orderBy = {});
    // A read-only query source.
    void SetQuery(const QString& sql, const QVariantList& params = {});

    void Refresh();

    bool MoveFirst();
    void MoveNext();
    void MoveLast();
    bool EndOfFile() const { return mPos < 0 || mPos >= static_cast<int>(mRows.size()); }
    int RecordCount() const { return static_cast<int>(mRows.size()); }

    // The current row's value (Null as an invalid/null QVariant). Unknown field: DatabaseError.
    QVariant Field(const QString& name) const;
    QString Text(const QString& name) const { return Field(name).toString(); }
    float Single(const QString& name) const { return Field(name).toFloat(); }
    qint32 Long(const QString& name) const { return Field(name).toInt(); }
    // A Yes/No field as the program's flag: -1 for True, 0 for False.
    qint16 Flag(const QString& name) const { return Field(name).toLongLong() != 0 ? -1 : 0; }

    // Sets a field of the row being edited or added, converted to the column's type; text that is
    // not a number given to a number column fails.
    void SetField(const QString& name, const QVariant& value);

    void Edit();
    void AddNew();
    // Stores the edited or new row at once. Returns the rowid of the row written.
    qint64 Update();
    // Removes the current row at once; the position stays until the next move.
    void Delete();
    void CancelUpdate();

    Database& Db() { return *mDb; }

private:
    enum class Mode { None, Edit, AddNew };
    int ColumnIndex(const QString& name) const;
    bool HasCurrent() const;
    void RequireCurrent(const QString& operation) const;
    QVariant Convert(const QString& column, const QVariant& value) const;
    QString ColumnType(const QString& column) const;

    std::shared_ptr<Database> mDb;
    QString mTable;  // empty for a query source
    QString mSql;
    QVariantList mParams;
    QStringList mColumns;
    std::vector<DatabaseRow> mRows;
    std::vector<qint64> mRowIds;
    std::vector<bool> mDeleted;
    int mPos = -1;
    Mode mMode = Mode::None;
    std::map<QString, QVariant> mPending;  // column name (as in the table) -> value
};
