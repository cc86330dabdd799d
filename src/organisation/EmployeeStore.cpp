/*
 * Turns operations on an employee into SQL against Employees, EmployeeCategories,
 * AttendanceRecords and Security. These tables are tied together by values (names, ID and
 * department, and outside Security the fiscal year), so a changed name or department has to be
 * carried from table to table here. Two comparisons are at work: kIdentityMatch finds rows exactly
 * in the database, while Folded compares trimmed text without letter case in memory, for Security
 * rows and for recognising the employee already loaded. Each writing function opens its
 * transaction, calls FiscalYearGuard::Require, does its work and commits last, so an exception on
 * the way leaves nothing committed.
 */
#include "organisation/EmployeeStore.h"

#include "core/Database.h"
#include "core/FiscalYearGuard.h"

namespace EmployeeStore {

namespace {

// The Username of a Security row that edits and removals must leave alone. It is bound as a value
// and compared with <>, not LIKE, so the percent signs are ordinary characters.
const QString kTemplateKey = QStringLiteral("%%%%%");
// A UserDefinedName holding this text counts as no name at all, just like an empty one; the
// category is then shown under its Category value.
const QString kNotApplicable = QStringLiteral("N/A");

// The employee's rows of the year, compared exactly. The first five terms compare as the indexes do
// (letter case aside), so the lookup uses them; the exact terms then keep only his own rows.
const QString kIdentityMatch = QStringLiteral(
    "FiscalYear = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ? AND Department = ? AND "
    "FiscalYear = ? COLLATE BINARY AND FamilyName = ? COLLATE BINARY AND FirstName = ? COLLATE BINARY AND "
    "EmployeeID = ? COLLATE BINARY AND Department = ? COLLATE BINARY");

// Gives the ten values for kIdentityMatch: the same five in the same order, once for the index
// terms and once for the exact terms. A change to the order there must be made here too, and a
// further condition must come after it with its value appended behind these ten.
QVariantList IdentityParams(const QString& fiscalYear, const Identity& e) {
    const QVariantList once{fiscalYear, e.familyName, e.firstName, e.employeeId, e.department};
    return once + once;
}

// Only builds the error; the caller has to throw it.
DatabaseError Gone(const QString& operation) {
    return DatabaseError(operation, DatabaseError::kNoCurrentRecord,
                         QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
}

// The first row of the employee in the year; throws when there is none.
QVariant FindRow(Database& db, const QString& fiscalYear, const Identity& e, const QString& operation) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT rowid FROM Employees WHERE %1 ORDER BY rowid LIMIT 1").arg(kIdentityMatch),
                 IdentityParams(fiscalYear, e));
    // Without this test a vanished employee would go unnoticed, since an UPDATE or DELETE that
    // matches no row succeeds in SQL.
    if (r.rows.empty()) {
        throw Gone(operation);
    }
    return r.rows.front()[0];
}

// The form in which two texts count as the same person's: " SMITH " and "Smith" both become
// "smith". Both sides of a comparison must go through it.
QString Folded(const QString& value) {
    return value.trimmed().toCaseFolded();
}

}  // namespace

// Inserts the employee first and then his entitlement rows under the same transaction, so he never
// exists with only part of them.
int CreateEmployee(Database& db, const QString& fiscalYear, const NewEmployee& e) {
    Transaction t(db);
    FiscalYearGuard::Require(db, fiscalYear);
    // The values follow the column order of the INSERT below: eight here, then the seven days.
    // Active sits between them as a literal 1 and takes no value. An empty group name is bound as
    // NULL rather than as empty text.
    QVariantList params{fiscalYear,
                        e.identity.familyName,
                        e.identity.firstName,
                        e.identity.employeeId,
                        e.identity.department,
                        e.groupName.isEmpty() ? QVariant() : QVariant(e.groupName),
                        static_cast<double>(e.hoursPerWorkingDay),
                        e.hourlyRate};
    // The array runs from Sunday to Saturday, as the columns do, so position alone ties a day to
    // its column.
    for (bool day : e.days) {
        params << (day ? 1 : 0);
    }
    db.Execute(QStringLiteral("INSERT INTO Employees (FiscalYear, FamilyName, FirstName, EmployeeID, Department, "
                              "GroupName, HoursPerWorkingDay, HourlyRate, Active, Sunday, Monday, Tuesday, Wednesday, "
                              "Thursday, Friday, Saturday) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
               params);

    // Which rows are due is the categories' own say, read now, never a flag read earlier.
    const DatabaseResult standard = db.Query(
        QStringLiteral("SELECT UserDefinedName, Category, StandardEntitlement, CarryOverAtYearEnd FROM Categories "
                       "WHERE FiscalYear = ? AND RequireMonitoring <> 0 AND StandardEntitlement <> 0 ORDER BY rowid"),
        {fiscalYear});
    for (const DatabaseRow& row : standard.rows) {
        const QString userDefined = row[0].toString();
        // For example, a UserDefinedName of "Study" is used as it is, while "" or "N/A" gives the
        // Category text. IndividualCategories applies the same rule, so both functions must change
        // together or one category would go by two names.
        const QString shown = userDefined.isEmpty() || userDefined == kNotApplicable ? row[1].toString() : userDefined;
        // The standard amount is bound twice, as annual and as total entitlement, because nothing
        // is carried forward yet: a standard of 15 stores 15, 0 and 15. Any non-zero carry-over
        // flag is stored as 1.
        db.Execute(QStringLiteral("INSERT INTO EmployeeCategories (FiscalYear, Department, FamilyName, FirstName, "
                                  "EmployeeID, Category, AnnualEntitlement, CarriedForward, TotalEntitlement, "
                                  "CarryOverAtYearEnd) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                   {fiscalYear, e.identity.department, e.identity.familyName, e.identity.firstName,
                    e.identity.employeeId, shown, row[2], row[2], row[3].toLongLong() != 0 ? 1 : 0});
    }
    t.Commit();
    // One row was inserted for each category read, so the size of the result is the number
    // written.
    return static_cast<int>(standard.rows.size());
}

// The counterpart of the selection in CreateEmployee: monitored categories with a standard
// entitlement of exactly 0, for which no row is written there.
std::vector<QString> IndividualCategories(Database& db, const QString& fiscalYear) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT UserDefinedName, Category FROM Categories WHERE FiscalYear = ? AND "
                                "RequireMonitoring <> 0 AND StandardEntitlement = 0 ORDER BY rowid"),
                 {fiscalYear});
    std::vector<QString> names;
    for (const DatabaseRow& row : r.rows) {
        const QString userDefined = row[0].toString();
        names.push_back(userDefined.isEmpty() || userDefined == kNotApplicable ? row[1].toString() : userDefined);
    }
    return names;
}

// Pass null for loaded when no employee is being edited; then no row is excepted. The search spans
// all departments of the year, and typed.department only sorts the matches afterwards.
SamePerson FindSamePerson(Database& db, const QString& fiscalYear, const Identity& typed, const Identity* loaded) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT FamilyName, FirstName, EmployeeID, Department FROM Employees WHERE "
                                "FiscalYear = ? COLLATE BINARY AND trim(FamilyName) = ? COLLATE TOLVANE AND "
                                "trim(FirstName) = ? COLLATE TOLVANE AND trim(EmployeeID) = ? COLLATE TOLVANE "
                                "ORDER BY rowid"),
                 {fiscalYear, typed.familyName.trimmed(), typed.firstName.trimmed(), typed.employeeId.trimmed()});
    // Names and ID are compared folded but the department exactly, so the loaded employee's
    // namesake in another department is not taken for him.
    auto isLoaded = [&](const DatabaseRow& row) {
        return loaded != nullptr && Folded(row[0].toString()) == Folded(loaded->familyName) &&
               Folded(row[1].toString()) == Folded(loaded->firstName) &&
               Folded(row[2].toString()) == Folded(loaded->employeeId) && row[3].toString() == loaded->department;
    };
    SamePerson found;
    // A match in the typed department outranks one elsewhere, hence a full pass of its own first.
    // With rows in Sales and then Stores and "Stores" typed, the result is inDepartment, and Sales
    // is not reported.
    for (const DatabaseRow& row : r.rows) {
        if (row[3].toString() == typed.department) {
            if (!isLoaded(row)) {
                found.inDepartment = true;
                return found;
            }
        }
    }
    for (const DatabaseRow& row : r.rows) {
        // Only the first row outside the typed department decides. If it lies in the loaded
        // employee's own department, the answer stays "" and later rows are not looked at: that
        // row is the one he is being moved from.
        if (row[3].toString() != typed.department) {
            const QString department = row[3].toString();
            if (loaded == nullptr || department != loaded->department) {
                found.otherDepartment = department;
            }
            break;
        }
    }
    return found;
}

// Opens no transaction of its own, so RemoveEmployee can call it inside the one it holds.
int CountRecords(Database& db, const QString& fiscalYear, const Identity& e) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT count(*) FROM AttendanceRecords WHERE %1").arg(kIdentityMatch),
                 IdentityParams(fiscalYear, e));
    return r.rows.empty() ? 0 : r.rows.front()[0].toInt();
}

// Works in two stages: it collects the rowids that belong to the old identity, then writes by
// rowid. Searching again between the writes would fail, because rows already updated no longer
// match the old values.
void CommitEdit(Database& db, const QString& fiscalYear, const Edit& edit) {
    Transaction t(db);
    FiscalYearGuard::Require(db, fiscalYear);
    const Identity& o = edit.old;
    const Identity& n = edit.updated.identity;
    const QVariant rowid = FindRow(db, fiscalYear, o, QStringLiteral("Finding the employee to edit"));
    // Exact comparison, so correcting "smith" to "Smith" counts as a change. It must, since the
    // entitlement rows are later looked up exactly and would otherwise be lost to him.
    const bool identityChanged =
        n.familyName != o.familyName || n.firstName != o.firstName || n.employeeId != o.employeeId;
    const bool departmentChanged = n.department != o.department;

    // Every row the edit moves is chosen before anything is written.
    auto rowids = [&](const QString& table, const QString& extra, QVariantList params) {
        // Table names cannot be bound, so the table is put into the text; it comes from literals
        // in this function. Placeholders in extra come after the ten of kIdentityMatch, and params
        // must follow that order.
        const DatabaseResult r =
            db.Query(QStringLiteral("SELECT rowid FROM %1 WHERE %2%3").arg(table, kIdentityMatch, extra), params);
        QVariantList ids;
        for (const DatabaseRow& row : r.rows) {
            ids << row[0];
        }
        return ids;
    };
    const QVariantList entitlements = rowids(QStringLiteral("EmployeeCategories"), {}, IdentityParams(fiscalYear, o));
    const QVariantList records = rowids(QStringLiteral("AttendanceRecords"), {}, IdentityParams(fiscalYear, o));
    QVariantList groupParams = IdentityParams(fiscalYear, o);
    groupParams << edit.recordsGroup;
    // With a stored group, only the records carrying exactly that group are chosen; records of his
    // under another group keep theirs. The list is used only when groupChanged is set.
    const QVariantList groupRecords = edit.recordsGroup.isEmpty()
                                          ? records
                                          : rowids(QStringLiteral("AttendanceRecords"),
                                                   QStringLiteral(" AND GroupName = ? COLLATE BINARY"), groupParams);
    // The rows are narrowed down in memory, where Folded can be applied. The coalesce keeps
    // accounts whose Username is NULL in the result, since NULL <> 'x' is not true in SQL and
    // would drop them.
    const DatabaseResult accounts =
        db.Query(QStringLiteral("SELECT rowid, FamilyName, FirstName, EmployeeID, Department FROM Security WHERE "
                                "coalesce(Username, '') <> ? COLLATE BINARY AND coalesce(Username, '') <> ? COLLATE "
                                "BINARY"),
                 {kTemplateKey, edit.administratorId});

    QVariantList params{n.familyName,
                        n.firstName,
                        n.employeeId,
                        n.department,
                        static_cast<double>(edit.updated.hoursPerWorkingDay),
                        edit.updated.hourlyRate};
    for (bool day : edit.updated.days) {
        params << (day ? 1 : 0);
    }
    params << rowid;
    // Active is set to 1 whatever it was, so saving an edit also reactivates a deactivated
    // employee. The rowid is the last value because the WHERE clause holds the last placeholder.
    db.Execute(QStringLiteral("UPDATE Employees SET FamilyName = ?, FirstName = ?, EmployeeID = ?, Department = ?, "
                              "HoursPerWorkingDay = ?, HourlyRate = ?, Active = 1, Sunday = ?, Monday = ?, "
                              "Tuesday = ?, Wednesday = ?, Thursday = ?, Friday = ?, Saturday = ? WHERE rowid = ?"),
               params);
    // The group is written apart from the other columns because an empty one has two meanings: in
    // the same department the stored group stays, after a move it is cleared.
    if (!edit.updated.groupName.isEmpty()) {
        db.Execute(QStringLiteral("UPDATE Employees SET GroupName = ? WHERE rowid = ?"),
                   {edit.updated.groupName, rowid});
    } else if (departmentChanged) {
        // A group names a part of his old department only.
        db.Execute(QStringLiteral("UPDATE Employees SET GroupName = NULL WHERE rowid = ?"), {rowid});
    }

    if (identityChanged || departmentChanged) {
        for (const QVariant& id : entitlements) {
            db.Execute(QStringLiteral("UPDATE EmployeeCategories SET FamilyName = ?, FirstName = ?, EmployeeID = ?, "
                                      "Department = ? WHERE rowid = ?"),
                       {n.familyName, n.firstName, n.employeeId, n.department, id});
        }
        for (const DatabaseRow& row : accounts.rows) {
            if (Folded(row[1].toString()) == Folded(o.familyName) && Folded(row[2].toString()) == Folded(o.firstName) &&
                Folded(row[3].toString()) == Folded(o.employeeId) &&
                Folded(row[4].toString()) == Folded(o.department)) {
                // Capitals here do not hinder later searches, because Security rows are compared
                // through Folded: "SMITH" still matches "Smith".
                db.Execute(QStringLiteral("UPDATE Security SET FamilyName = ?, FirstName = ?, EmployeeID = ?, "
                                          "Department = ? WHERE rowid = ?"),
                           {n.familyName.toUpper(), n.firstName.toUpper(), n.employeeId.toUpper(),
                            n.department.toUpper(), row[0]});
            }
        }
    }
    if (departmentChanged) {
        for (const QVariant& id : records) {
            db.Execute(QStringLiteral("UPDATE AttendanceRecords SET Department = ? WHERE rowid = ?"),
                       {n.department, id});
        }
    }
    // Runs after the department update and is not disturbed by it, as the records were picked by
    // rowid beforehand.
    if (edit.groupChanged) {
        for (const QVariant& id : groupRecords) {
            db.Execute(QStringLiteral("UPDATE AttendanceRecords SET GroupName = ? WHERE rowid = ?"),
                       {edit.updated.groupName, id});
        }
    }
    t.Commit();
}

void SetActive(Database& db, const QString& fiscalYear, const Identity& e, bool active) {
    Transaction t(db);
    FiscalYearGuard::Require(db, fiscalYear);
    // Looked up first so that a missing row throws; the UPDATE alone would change nothing and
    // report no error.
    const QVariant rowid = FindRow(db, fiscalYear, e, QStringLiteral("Finding the employee"));
    db.Execute(QStringLiteral("UPDATE Employees SET Active = ? WHERE rowid = ?"), {active ? 1 : 0, rowid});
    t.Commit();
}

// A positive result means the employee is still there and tells how many records hold him; 0 means
// he was removed.
int RemoveEmployee(Database& db, const QString& fiscalYear, const Identity& e, const QString& administratorId) {
    // The transaction holds the write lock from its start, so no record can arrive between this
    // count and the deletes.
    Transaction t(db);
    FiscalYearGuard::Require(db, fiscalYear);
    const QVariant rowid = FindRow(db, fiscalYear, e, QStringLiteral("Finding the employee to remove"));
    // Must stay ahead of the deletes: nothing has been written at this point, so returning without
    // a commit loses nothing.
    if (const int records = CountRecords(db, fiscalYear, e); records > 0) {
        return records;
    }
    db.Execute(QStringLiteral("DELETE FROM Employees WHERE rowid = ?"), {rowid});
    db.Execute(QStringLiteral("DELETE FROM EmployeeCategories WHERE %1").arg(kIdentityMatch),
               IdentityParams(fiscalYear, e));

    // His account goes with his last row: the same person kept in another year keeps it.
    auto same = [&](const DatabaseRow& row, int first) {
        // The parameter first is the column where the family name stands: 0 in the Employees
        // query, 1 in the Security query, whose column 0 is the rowid. Both queries must keep the
        // order family name, first name, ID, department.
        return Folded(row[first].toString()) == Folded(e.familyName) &&
               Folded(row[first + 1].toString()) == Folded(e.firstName) &&
               Folded(row[first + 2].toString()) == Folded(e.employeeId) &&
               Folded(row[first + 3].toString()) == Folded(e.department);
    };
    const DatabaseResult others =
        db.Query(QStringLiteral("SELECT FamilyName, FirstName, EmployeeID, Department FROM Employees WHERE "
                                "FiscalYear <> ? COLLATE BINARY"),
                 {fiscalYear});
    for (const DatabaseRow& row : others.rows) {
        if (same(row, 0)) {
            // The deletes above are already done, so this early way out needs its own commit;
            // without it the removal would not be kept although 0 is returned.
            t.Commit();
            return 0;
        }
    }
    const DatabaseResult accounts =
        db.Query(QStringLiteral("SELECT rowid, FamilyName, FirstName, EmployeeID, Department FROM Security WHERE "
                                "coalesce(Username, '') <> ? COLLATE BINARY AND coalesce(Username, '') <> ? COLLATE "
                                "BINARY"),
                 {kTemplateKey, administratorId});
    for (const DatabaseRow& row : accounts.rows) {
        // No break after a match: each account that folds to the same person and department is
        // deleted.
        if (same(row, 1)) {
            db.Execute(QStringLiteral("DELETE FROM Security WHERE rowid = ?"), {row[0]});
        }
    }
    t.Commit();
    return 0;
}

}  // namespace EmployeeStore
