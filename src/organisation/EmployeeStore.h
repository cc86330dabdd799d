#pragma once

#include <QString>
#include <array>
#include <vector>

class Database;

// What the employees window reads and writes. Reads return what they find (empty is ordinary); every
// failure reaches the caller as a DatabaseError. Every write holds one transaction, so a failure leaves
// every table as it was, and checks inside it that the year is still open: a year another workstation
// closed meanwhile throws FiscalYearGuard::Refused, nothing written.
namespace EmployeeStore {

// An employee as stored: with the fiscal year, these find his rows (compared exactly).
struct Identity {
    QString familyName, firstName, employeeId, department;
};

struct NewEmployee {
    Identity identity;  // trimmed
    QString groupName;  // "" for none (left unwritten)
    float hoursPerWorkingDay = 0;
    double hourlyRate = 0;
    std::array<bool, 7> days{};  // Sunday .. Saturday
};

// Adds the employee, active, and one entitlement row for every monitored category of the year with a
// standard entitlement (its shown name, the standard amount as annual and total, its carry-over), in
// one transaction. Returns how many entitlement rows were written.
int CreateEmployee(Database& db, const QString& fiscalYear, const NewEmployee& employee);

// The shown names of the year's monitored categories whose entitlement is each employee's own, in
// table order.
std::vector<QString> IndividualCategories(Database& db, const QString& fiscalYear);

// The same person (names and ID trimmed, letter case aside) in the year: whether he is already in the
// department (the loaded employee himself excepted), and otherwise the first other department he is
// in ("" for none, or when that is the loaded employee's own).
struct SamePerson {
    bool inDepartment = false;
    QString otherDepartment;
};
SamePerson FindSamePerson(Database& db, const QString& fiscalYear, const Identity& typed, const Identity* loaded);

// The employee's attendance records of the year.
int CountRecords(Database& db, const QString& fiscalYear, const Identity& employee);

// One edit of an employee, as the window accepted it.
struct Edit {
    Identity old;               // as stored: the picked employee
    NewEmployee updated;        // the entries, trimmed; groupName "" when no group is picked
    bool groupChanged = false;  // the group picked differs from his stored one
    QString recordsGroup;       // his stored group, whose records take the new one; "" for none (all his records)
    QString administratorId;    // his Security row is never the administrator's
};

// Commits an edit in one transaction, every row chosen by rowid before any write: his row (the group
// kept when none is picked, emptied when he also changes department), his entitlement rows of the
// year taking his new identity and department, his records of the year taking a new department and,
// on a group change, the new group, and his Security row the new values in capitals. Fails, writing
// nothing, when his row is gone.
void CommitEdit(Database& db, const QString& fiscalYear, const Edit& edit);

// Sets the employee's Active flag. Fails (writing nothing) when his row of the year is gone.
void SetActive(Database& db, const QString& fiscalYear, const Identity& employee, bool active);

// Deletes the employee's row, his entitlement rows of the year and his Security row, in one
// transaction. The Security row stays while the same person (identity and department, compared as
// the user-ID assignment compares them) has an Employees row in another year; the administrator's
// and the template row are never touched. His attendance records of the year are counted again
// inside the transaction, since another workstation may have added one after the window looked:
// when there are any, nothing is deleted and their number is returned; 0 once he is removed. Fails
// (deleting nothing) when his row is gone.
int RemoveEmployee(Database& db, const QString& fiscalYear, const Identity& employee, const QString& administratorId);

}  // namespace EmployeeStore
