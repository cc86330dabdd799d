/*
 * Keeps a department's row, its staff and their accounts in step in the database. The reads take
 * their keys as arguments and hand back values, with nothing cached between calls. The writes
 * share one pattern: open a Transaction, let FiscalYearGuard::Require refuse a closed year, check
 * and write, then Commit; leaving before Commit keeps the tables as they were. CommitEdit takes
 * the longest path, from employees to their categories and accounts and last to the department's
 * own row. GroupColumns fixes the one column order that LoadDepartment reads and InsertRow fills.
 */
#include "organisation/DepartmentStore.h"

#include <algorithm>
#include <array>

#include "core/Database.h"
#include "core/FiscalYearGuard.h"
#include "core/TextCollation.h"

using DepartmentRules::Department;
using DepartmentRules::kGroups;

namespace DepartmentStore {

namespace {

// CommitEdit leaves out the accounts whose Username is exactly this text.
const QString kTemplateKey = QStringLiteral("%%%%%");

// Gives sixteen names, Group1 to Group8 and then MinimumGroup1 to MinimumGroup8. InsertRow binds
// its values in this order and LoadDepartment finds its columns by position, so a new order here
// must be followed in both.
QString GroupColumns() {
    QStringList c;
    for (int k = 1; k <= kGroups; ++k) {
        c << QStringLiteral("Group%1").arg(k);
    }
    for (int k = 1; k <= kGroups; ++k) {
        c << QStringLiteral("MinimumGroup%1").arg(k);
    }
    return c.join(QStringLiteral(", "));
}

DatabaseError NotFound(const QString& operation) {
    return DatabaseError(operation, DatabaseError::kNoCurrentRecord, QStringLiteral("No current record."));
}

// An employee's identity as the user accounts compare it: blanks around a value and case do not count.
using Identity = std::array<QString, 4>;
// Two identities match when all four folded texts are equal: the departments " Sales " and "SALES"
// both become "sales".
Identity Compared(const QString& family, const QString& first, const QString& id, const QString& department) {
    return {family.trimmed().toCaseFolded(), first.trimmed().toCaseFolded(), id.trimmed().toCaseFolded(),
            department.trimmed().toCaseFolded()};
}

// Binds 18 values: the year, the name, eight groups and eight minimums, with Active as a literal 1
// after them. It opens no transaction itself; both callers already hold one.
void InsertRow(Database& db, const QString& fiscalYear, const Department& row) {
    QString placeholders = QStringLiteral("?, ?");
    QVariantList params{fiscalYear, row.name};
    for (int k = 0; k < kGroups; ++k) {
        placeholders += QStringLiteral(", ?");
        // An empty position is stored as NULL, which LoadDepartment reads back as an empty string.
        params << (row.groups[k].isEmpty() ? QVariant() : QVariant(row.groups[k]));
    }
    for (int k = 0; k < kGroups; ++k) {
        placeholders += QStringLiteral(", ?");
        params << static_cast<int>(row.minimums[k]);
    }
    db.Execute(QStringLiteral("INSERT INTO Departments (FiscalYear, Department, %1, Active) VALUES (%2, 1)")
                   .arg(GroupColumns(), placeholders),
               params);
}

}  // namespace

std::vector<QString> ListDepartments(Database& db, const QString& fiscalYear) {
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT Department FROM Departments WHERE FiscalYear = ? ORDER BY rowid"), {fiscalYear});
    std::vector<QString> names;
    names.reserve(r.rows.size());
    for (const DatabaseRow& row : r.rows) {
        names.push_back(row[0].toString());
    }
    return names;
}

std::optional<Department> LoadDepartment(Database& db, const QString& fiscalYear, const QString& name) {
    const DatabaseResult r = db.Query(QStringLiteral("SELECT Department, %1 FROM Departments WHERE FiscalYear = ? AND "
                                                     "Department = ? COLLATE BINARY ORDER BY rowid LIMIT 1")
                                          .arg(GroupColumns()),
                                      {fiscalYear, name});
    if (r.rows.empty()) {
        return std::nullopt;
    }
    const DatabaseRow& row = r.rows.front();
    Department d;
    d.name = row[0].toString();
    for (int k = 0; k < kGroups; ++k) {
        // Column 0 is the name, so the groups sit at 1 to 8 and the minimums at 9 to 16: for k = 2
        // the group is column 3 and its minimum column 11. The minimum beside an empty group is
        // not read and stays 0.
        d.groups[k] = row[1 + k].toString();
        if (!d.groups[k].isEmpty()) {
            d.minimums[k] = static_cast<qint16>(row[1 + kGroups + k].toInt());
        }
    }
    return d;
}

int CountRecords(Database& db, const QString& department, qint32 from, qint32 to) {
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT count(*) FROM AttendanceRecords WHERE RecordDate BETWEEN ? AND ? AND Department = ?"),
        {from, to, department});
    return r.rows.empty() ? 0 : r.rows.front()[0].toInt();
}

int CountEmployees(Database& db, const QString& fiscalYear, const QString& department, const QString& groupName) {
    QString sql = QStringLiteral("SELECT count(*) FROM Employees WHERE FiscalYear = ? AND Department = ?");
    QVariantList params{fiscalYear, department};
    // An empty group name means no filter: the whole department is counted, not the employees
    // without a group.
    if (!groupName.isEmpty()) {
        sql += QStringLiteral(" AND GroupName = ?");
        params << groupName;
    }
    const DatabaseResult r = db.Query(sql, params);
    return r.rows.empty() ? 0 : r.rows.front()[0].toInt();
}

void CreateDepartment(Database& db, const QString& fiscalYear, const Department& row) {
    Transaction t(db);
    FiscalYearGuard::Require(db, fiscalYear);
    InsertRow(db, fiscalYear, row);
    t.Commit();
}

Removal RemoveDepartment(Database& db, const QString& fiscalYear, const QString& name, qint32 from, qint32 to) {
    // The transaction holds the write lock from its start: no record or employee can arrive between
    // these counts and the delete.
    Transaction t(db);
    FiscalYearGuard::Require(db, fiscalYear);
    // The early returns below leave without Commit, with removed still false: 3 records give {3,
    // 0, false}, the employees not yet looked at.
    Removal removal;
    removal.records = CountRecords(db, name, from, to);
    if (removal.records > 0) {
        return removal;
    }
    removal.employees = CountEmployees(db, fiscalYear, name);
    if (removal.employees > 0) {
        return removal;
    }
    // Deleting by rowid takes one row, the first, even if the year held two rows of the same name.
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT rowid FROM Departments WHERE FiscalYear = ? AND Department = ? "
                                "COLLATE BINARY ORDER BY rowid LIMIT 1"),
                 {fiscalYear, name});
    if (r.rows.empty()) {
        return removal;
    }
    db.Execute(QStringLiteral("DELETE FROM Departments WHERE rowid = ?"), {r.rows.front()[0]});
    t.Commit();
    removal.removed = true;
    return removal;
}

void CommitEdit(Database& db, const Edit& edit) {
    Transaction t(db);
    FiscalYearGuard::Require(db, edit.fiscalYear);

    // Everyone's old group is read before anything is written: an employee moves once, to the new
    // name of the group he was in, even when the names are exchanged or chained.
    const DatabaseResult staff =
        db.Query(QStringLiteral("SELECT rowid, GroupName, FamilyName, FirstName, EmployeeID FROM Employees "
                                "WHERE FiscalYear = ? AND Department = ? ORDER BY rowid"),
                 {edit.fiscalYear, edit.oldName});
    for (const DatabaseRow& row : staff.rows) {
        const QString group = row[1].toString();
        if (group.isEmpty()) {
            continue;
        }
        const auto rename = std::find_if(edit.renames.begin(), edit.renames.end(),
                                         [&](const auto& r) { return TextCollation::Equal(r.first, group); });
        if (rename != edit.renames.end()) {
            db.Execute(QStringLiteral("UPDATE Employees SET GroupName = ? WHERE rowid = ?"), {rename->second, row[0]});
        }
    }

    // The comparison is exact, so a change of letter case alone, "Sales" to "SALES", also carries
    // the new name to employees, categories and accounts.
    if (edit.newRow.name != edit.oldName) {
        const QString newName = edit.newRow.name;
        for (const DatabaseRow& row : staff.rows) {
            db.Execute(QStringLiteral("UPDATE Employees SET Department = ? WHERE rowid = ?"), {newName, row[0]});
        }
        db.Execute(
            QStringLiteral("UPDATE EmployeeCategories SET Department = ? WHERE FiscalYear = ? AND Department = ?"),
            {newName, edit.fiscalYear, edit.oldName});

        // The accounts of the department's employees follow it, as account creation writes it.
        std::vector<Identity> moved;
        for (const DatabaseRow& row : staff.rows) {
            moved.push_back(Compared(row[2].toString(), row[3].toString(), row[4].toString(), edit.oldName));
        }
        // coalesce turns a NULL Username into '', which keeps such accounts in the search; a plain
        // <> on NULL would drop them.
        const DatabaseResult accounts =
            db.Query(QStringLiteral("SELECT rowid, FamilyName, FirstName, EmployeeID, Department FROM Security "
                                    "WHERE coalesce(Username, '') <> ? COLLATE BINARY AND "
                                    "coalesce(Username, '') <> ? COLLATE BINARY"),
                     {kTemplateKey, edit.administratorId});
        for (const DatabaseRow& row : accounts.rows) {
            const Identity id = Compared(row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString());
            if (std::find(moved.begin(), moved.end(), id) != moved.end()) {
                // Compared folds case, so the capitals written here do not keep a later rename
                // from finding this account.
                db.Execute(QStringLiteral("UPDATE Security SET Department = ? WHERE rowid = ?"),
                           {newName.toUpper(), row[0]});
            }
        }
    }

    const DatabaseResult found =
        db.Query(QStringLiteral("SELECT rowid FROM Departments WHERE FiscalYear = ? AND Department = ? "
                                "COLLATE BINARY ORDER BY rowid LIMIT 1"),
                 {edit.fiscalYear, edit.oldName});
    // Thrown after staff and accounts were updated, which is why those writes must share this
    // transaction: without Commit they go too.
    if (found.rows.empty()) {
        throw NotFound(QStringLiteral("Finding the department to edit"));
    }
    // The row is replaced, not updated, so its rowid may change, and with it the department's
    // place in ListDepartments, which sorts by rowid.
    db.Execute(QStringLiteral("DELETE FROM Departments WHERE rowid = ?"), {found.rows.front()[0]});
    InsertRow(db, edit.fiscalYear, edit.newRow);
    t.Commit();
}

}  // namespace DepartmentStore
