#pragma once

#include <QString>
#include <optional>

#include "records/AttendanceRecordStore.h"

class Database;

// An employee's time bank of a fiscal year, never stored: summed from his records under the four
// time-bank categories, each counted under its English and its French name (exactly as stored; a
// name differing in case or accents counts nowhere). Sums are in double precision.
namespace TimeBank {

struct Sums {
    double accumulated = 0, borrowed = 0, claimed = 0, paid = 0;
    double Available() const { return accumulated - (borrowed + claimed + paid); }
};
// The sums of the employee's records with SystemRestricted Yes, leaving out excludedRecordNumber
// (0 leaves none out). A failed read throws DatabaseError.
Sums Read(Database& db, const AttendanceRecordStore::EmployeeKey& employee, qint64 excludedRecordNumber);

// Which of the four a category name is (either language, exact), if any.
enum class Kind { Accumulated, Borrowed, Claimed, Paid };
std::optional<Kind> KindOf(const QString& category);
// The claimed category in the language of a borrowed category's name.
QString ClaimedFor(const QString& borrowedCategory);

// Amounts compare as the program shows them: rounded to the nearest minute.
long long Minutes(double hours);

}  // namespace TimeBank

// The employee's entitlement row of a category (the six key fields compared exactly; the first row
// in table order counts) and the time he used under it in the fiscal year.
namespace Entitlement {

// Nothing when he has no row. A failed read throws DatabaseError.
std::optional<double> TotalEntitlement(Database& db, const AttendanceRecordStore::EmployeeKey& employee,
                                       const QString& category);
// The sum of TotalTime of his records of the category in the fiscal year, leaving out
// excludedRecordNumber. A failed read throws DatabaseError.
double UsedTime(Database& db, const AttendanceRecordStore::EmployeeKey& employee, const QString& category,
                qint64 excludedRecordNumber);
// The new time with the used time passes the entitlement, compared to the minute.
bool Exceeded(double newTime, double usedTime, double entitlement);

}  // namespace Entitlement
