#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "organisation/DepartmentRules.h"

class Database;

// What the departments window reads and writes. Reads return what they find (empty is ordinary);
// every failure reaches the caller as a DatabaseError. Every write holds one transaction, so a failure
// leaves every table as it was, and checks inside it that the year is still open: a year another
// workstation closed meanwhile throws FiscalYearGuard::Refused, nothing written.
namespace DepartmentStore {

// The year's departments in table order (exact year name; the template row never matches).
std::vector<QString> ListDepartments(Database& db, const QString& fiscalYear);

// The first row of the year whose name is exactly name (case and blanks count).
std::optional<DepartmentRules::Department> LoadDepartment(Database& db, const QString& fiscalYear, const QString& name);

// Attendance records of the department dated from..to (both included), whatever year they are filed under.
int CountRecords(Database& db, const QString& department, qint32 from, qint32 to);

// The year's employees of the department, active or not; with a group, only those of that group.
int CountEmployees(Database& db, const QString& fiscalYear, const QString& department,
                   const QString& groupName = QString());

// Adds the packed row, active.
void CreateDepartment(Database& db, const QString& fiscalYear, const DepartmentRules::Department& row);

// What a removal found inside its own transaction: the checks the window made before its question
// are made again there, since another workstation may have added a record or an employee since.
struct Removal {
    int records = 0;       // attendance records of the department dated within the year: refused
    int employees = 0;     // the year's employees of the department: refused (looked at when no records)
    bool removed = false;  // false too when no row of the year is named exactly name
};

// Deletes the year's row named exactly name, unless the department has attendance records dated
// from..to or employees in the year; a refusal or a missing row deletes nothing.
Removal RemoveDepartment(Database& db, const QString& fiscalYear, const QString& name, qint32 from, qint32 to);

// One edit of a department, as the window accepted it.
struct Edit {
    QString fiscalYear;
    QString oldName;                                   // as stored, exact
    DepartmentRules::Department newRow;                // packed, trimmed
    std::vector<std::pair<QString, QString>> renames;  // old group name -> new one (trimmed), first wins
    QString administratorId;                           // his Security row never follows a department
};

// Commits an edit in one transaction: the employees' groups (from one snapshot taken before any
// write, so exchanged or chained names move everyone once), on a new name the employees' department,
// their entitlement rows of the year and their Security rows (the department in capitals), then the
// department's row replaced. Fails, writing nothing, when the row named oldName is gone.
void CommitEdit(Database& db, const Edit& edit);

}  // namespace DepartmentStore
