/*
 * A record cursor over a query result held in memory: SetTable or SetQuery stores the SQL, Refresh
 * runs it and keeps the rows, and the Move methods only shift a position within that copy. To
 * change data, Edit or AddNew opens a mode, SetField collects converted values in mPending, and
 * Update writes them in one statement. Moving or refreshing ends the mode without writing. Only a
 * table source can be changed, because its rows carry the rowid that UPDATE and DELETE need; a
 * query source is refused as read-only.
 */
#include "core/Cursor.h"

#include <cmath>

namespace {

const QString kRowIdColumn = QStringLiteral("_cursor_rowid_");

// One of the cursor's own refusals, with its number and text.
[[noreturn]] void Refuse(const QString& operation, int code, const char* text) {
    throw DatabaseError(operation, code, QString::fromLatin1(text));
}

QString ReadingField(const QString& name) {
    return QStringLiteral("Reading the field %1").arg(name);
}

QString ChangingField(const QString& name) {
    return QStringLiteral("Changing the field %1").arg(name);
}

const QString kEditing = QStringLiteral("Editing a record");
const QString kAdding = QStringLiteral("Adding a record");
const QString kUpdating = QStringLiteral("Updating a record");
const QString kDeleting = QStringLiteral("Deleting a record");

// True for a bare table name; anything else is not accepted as a table source.
bool IsPlainName(const QString& s) {
    if (s.isEmpty()) {
        return false;
    }
    for (QChar c : s) {
        if (!(c.isLetterOrNumber() || c == u'_')) {
            return false;
        }
    }
    return true;
}

}  // namespace

Cursor::Cursor(std::shared_ptr<Database> db) : mDb(std::move(db)) {}

void Cursor::SetTable(const QString& table, const QString& where, const QVariantList& params, const QString& orderBy) {
    // A table name becomes part of the SQL text and cannot be bound as a parameter, so it is held
    // to letters, digits and underscores.
    if (!IsPlainName(table)) {
        throw DatabaseError(QStringLiteral("Setting the source"), 1, QStringLiteral("Not a table name: %1").arg(table));
    }
    mDb->ColumnTypes(table);  // fails at once for an unknown table
    mTable = table;
    // The rowid is selected first, under its own alias; Refresh takes it from the front of each
    // row.
    mSql = QStringLiteral("SELECT rowid AS %1, * FROM %2").arg(kRowIdColumn, table);
    if (!where.isEmpty()) {
        mSql += QStringLiteral(" WHERE ") + where;
    }
    // The rowid ends every ordering, so rows that tie on orderBy keep the same order from one
    // Refresh to the next.
    mSql += QStringLiteral(" ORDER BY ") +
            (orderBy.isEmpty() ? QStringLiteral("rowid") : orderBy + QStringLiteral(", rowid"));
    mParams = params;
    // Setting a source runs no query for its rows. The cursor stands on nothing until Refresh.
    mRows.clear();
    mPos = -1;
    mMode = Mode::None;
}

void Cursor::SetQuery(const QString& sql, const QVariantList& params) {
    mTable.clear();
    mSql = sql;
    mParams = params;
    mRows.clear();
    mPos = -1;
    mMode = Mode::None;
}

void Cursor::Refresh() {
    mMode = Mode::None;
    mPending.clear();
    DatabaseResult r = mDb->Query(mSql, mParams);
    mColumns = r.columns;
    mRows = std::move(r.rows);
    mRowIds.clear();
    // mDeleted, mRows and, for a table, mRowIds run in parallel: mPos indexes all of them.
    mDeleted.assign(mRows.size(), false);
    if (!mTable.isEmpty()) {
        mRowIds.reserve(mRows.size());
        for (DatabaseRow& row : mRows) {
            mRowIds.push_back(row.front().toLongLong());
        }
    }
    mPos = mRows.empty() ? -1 : 0;
}

bool Cursor::MoveFirst() {
    mMode = Mode::None;
    mPos = mRows.empty() ? -1 : 0;
    return !EndOfFile();
}

void Cursor::MoveNext() {
    mMode = Mode::None;
    // Stops one past the last row: with three rows the position goes 0, 1, 2, 3 and stays at 3. On
    // an empty result it stays at -1.
    if (mPos >= 0 && mPos < static_cast<int>(mRows.size())) {
        ++mPos;
    }
}

void Cursor::MoveLast() {
    mMode = Mode::None;
    mPos = static_cast<int>(mRows.size()) - 1;
}

int Cursor::ColumnIndex(const QString& name) const {
    for (int i = 0; i < mColumns.size(); ++i) {
        if (mColumns[i].compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    // Refuse does not return, so no value is needed for a name that is not found.
    Refuse(ReadingField(name), DatabaseError::kItemNotFound, DatabaseError::kItemNotFoundText);
}

bool Cursor::HasCurrent() const {
    // A deleted row keeps its place, so the position alone does not prove there is a record. The
    // end is tested first because mDeleted may only be indexed with a valid position.
    return !EndOfFile() && !mDeleted[mPos];
}

void Cursor::RequireCurrent(const QString& operation) const {
    if (!HasCurrent()) {
        Refuse(operation, DatabaseError::kNoCurrentRecord, DatabaseError::kNoCurrentRecordText);
    }
}

QVariant Cursor::Field(const QString& name) const {
    // During a change the pending value wins. In Edit mode an untouched field falls through to the
    // row below; in AddNew mode there is no row yet, so it reads as null.
    if (mMode != Mode::None) {
        for (const auto& [col, v] : mPending) {
            if (col.compare(name, Qt::CaseInsensitive) == 0) {
                return v;
            }
        }
        if (mMode == Mode::AddNew) {
            return QVariant();
        }
    }
    // Before the first Refresh no columns are known, so the answer is "no current record" rather
    // than a complaint about the field's name.
    if (mColumns.isEmpty() && !mTable.isEmpty()) {
        Refuse(ReadingField(name), DatabaseError::kNoCurrentRecord, DatabaseError::kNoCurrentRecordText);
    }
    const int i = ColumnIndex(name);
    // Checked here rather than by RequireCurrent, so the common read builds no operation text.
    if (!HasCurrent()) {
        Refuse(ReadingField(name), DatabaseError::kNoCurrentRecord, DatabaseError::kNoCurrentRecordText);
    }
    return mRows[mPos][i];
}

QString Cursor::ColumnType(const QString& column) const {
    for (const auto& [name, type] : mDb->ColumnTypes(mTable)) {
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            return type;
        }
    }
    Refuse(ChangingField(column), DatabaseError::kItemNotFound, DatabaseError::kItemNotFoundText);
}

// Turns a value into the form its column stores, going by the declared type. Null stays null for
// every type; what cannot be read as a number is refused for a number column.
QVariant Cursor::Convert(const QString& column, const QVariant& value) const {
    if (value.isNull() || !value.isValid()) {
        return QVariant();
    }
    const QString type = ColumnType(column);
    const bool isText = type.contains(QStringLiteral("TEXT"));
    if (isText) {
        if (value.typeId() == QMetaType::QDateTime) {
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        return value.toString();
    }
    // A number column: booleans, numbers, or text that reads as a number.
    double d = 0;
    if (value.typeId() == QMetaType::Bool) {
        // True counts as -1 here. A YESNO column turns any non-zero number into 1, but other
        // number columns keep the -1.
        d = value.toBool() ? -1 : 0;
    } else if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        d = value.toString().trimmed().toDouble(&ok);
        if (!ok) {
            Refuse(ChangingField(column), DatabaseError::kConversionError, DatabaseError::kConversionErrorText);
        }
    } else {
        bool ok = false;
        d = value.toDouble(&ok);
        if (!ok) {
            Refuse(ChangingField(column), DatabaseError::kConversionError, DatabaseError::kConversionErrorText);
        }
    }
    if (type.startsWith(QStringLiteral("YESNO"))) {
        return QVariant(qlonglong(d != 0 ? 1 : 0));
    }
    if (type.startsWith(QStringLiteral("SINGLE"))) {
        // Passing through float drops the digits a single cannot hold, so 0.1 is stored as about
        // 0.100000001.
        return QVariant(static_cast<double>(static_cast<float>(d)));
    }
    if (type.startsWith(QStringLiteral("CURRENCY"))) {
        // Keeps four decimals: 2.34567 becomes 23456.7, rounds to 23457 and is stored as 2.3457.
        return QVariant(std::round(d * 10000.0) / 10000.0);
    }
    if (type.contains(QStringLiteral("INT"))) {
        // Whole-number columns round halves to the even number (nearbyint in the default rounding mode),
        // so 2.5 is stored as 2 and 3.5 as 4.
        return QVariant(static_cast<qlonglong>(std::nearbyint(d)));
    }
    return QVariant(d);
}

void Cursor::SetField(const QString& name, const QVariant& value) {
    if (mTable.isEmpty()) {
        Refuse(ChangingField(name), DatabaseError::kReadOnly, DatabaseError::kReadOnlyText);
    }
    if (mMode == Mode::None) {
        Refuse(ChangingField(name), DatabaseError::kUpdateWithoutEdit, DatabaseError::kUpdateWithoutEditText);
    }
    QString real;
    // Finds the column's declared spelling, whatever case the caller used. Setting the same field
    // twice in different cases then fills one entry, and Update can look the column up by exact
    // name.
    for (const auto& [col, type] : mDb->ColumnTypes(mTable)) {
        if (col.compare(name, Qt::CaseInsensitive) == 0) {
            real = col;
        }
    }
    if (real.isEmpty()) {
        Refuse(ChangingField(name), DatabaseError::kItemNotFound, DatabaseError::kItemNotFoundText);
    }
    mPending[real] = Convert(real, value);
}

void Cursor::Edit() {
    if (mTable.isEmpty()) {
        Refuse(kEditing, DatabaseError::kReadOnly, DatabaseError::kReadOnlyText);
    }
    RequireCurrent(kEditing);
    // A second Edit without Update discards the values set so far.
    mPending.clear();
    mMode = Mode::Edit;
}

// Needs no current record, so it also works on an empty table, and it leaves the position where it
// was.
void Cursor::AddNew() {
    if (mTable.isEmpty()) {
        Refuse(kAdding, DatabaseError::kReadOnly, DatabaseError::kReadOnlyText);
    }
    mPending.clear();
    mMode = Mode::AddNew;
}

void Cursor::CancelUpdate() {
    mPending.clear();
    mMode = Mode::None;
}

qint64 Cursor::Update() {
    if (mMode == Mode::None) {
        Refuse(kUpdating, DatabaseError::kUpdateWithoutEdit, DatabaseError::kUpdateWithoutEditText);
    }
    QStringList names;
    QVariantList values;
    // Names and values are gathered in one pass, so each mark in the SQL meets its own value.
    for (const auto& [col, v] : mPending) {
        names << col;
        values << v;
    }
    qint64 rowid = 0;
    if (mMode == Mode::AddNew) {
        QString sql;
        if (names.isEmpty()) {
            // An INSERT cannot have an empty column list, so a new record with no field set takes
            // the table's defaults.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(mTable);
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i) {
                marks << QStringLiteral("?");
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(mTable, names.join(u','), marks.join(u','));
        }
        mDb->Execute(sql, values);
        // The new row is not added to mRows; it shows up after the next Refresh.
        rowid = mDb->LastInsertRowId();
    } else {
        RequireCurrent(kUpdating);
        rowid = mRowIds[mPos];
        // An Edit with no field set writes nothing and still returns the row's rowid.
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString& n : names) {
                sets << n + QStringLiteral(" = ?");
            }
            // Added last, for the mark in the WHERE clause. Two changed fields A and B give "SET A
            // = ?,B = ? WHERE rowid = ?" with three values.
            values << rowid;
            mDb->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(mTable, sets.join(u',')), values);
            // The cursor's copy follows the stored row.
            for (const auto& [col, v] : mPending) {
                const int i = mColumns.indexOf(col);
                if (i >= 0) {
                    mRows[mPos][i] = v;
                }
            }
        }
    }
    // Reached only when the statement went through. If it throws, the mode and the pending values
    // remain, so the caller can try Update again or call CancelUpdate.
    mPending.clear();
    mMode = Mode::None;
    return rowid;
}

void Cursor::Delete() {
    if (mTable.isEmpty()) {
        Refuse(kDeleting, DatabaseError::kReadOnly, DatabaseError::kReadOnlyText);
    }
    RequireCurrent(kDeleting);
    mDb->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(mTable), {mRowIds[mPos]});
    // The row is only marked, not removed, so the other positions stay valid and MoveNext goes on
    // to the row after it. Until the cursor moves there is no current record.
    mDeleted[mPos] = true;
    mMode = Mode::None;
}
