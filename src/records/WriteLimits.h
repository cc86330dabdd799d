#pragma once

#include <QString>
#include <optional>

#include "records/AttendanceRecordStore.h"

class Database;

// The limits the write checks compare with: which time-bank category a name is (either language,
// exact; a name differing in case or accents is none of them), and amounts compared as the program
// shows them, to the minute. The sums themselves are the time bank's own (categories/TimeBank.h).
namespace TimeBankLimits {

enum class Kind { Accumulated, Borrowed, Claimed, Paid };
std::optional<Kind> KindOf(const QString& category);
// The claimed category in the language of a borrowed category's name.
QString ClaimedFor(const QString& borrowedCategory);
// Hours rounded to the nearest minute.
long long Minutes(double hours);

}  // namespace TimeBankLimits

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
