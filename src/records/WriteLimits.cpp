/*
 * Recognises time-bank category names and compares amounts in whole minutes for the write checks,
 * and reads an employee's entitlement and used time. The names come from the time bank's own
 * English and French lists, so no spelling is repeated here. The two query functions supply the
 * hours that Exceeded weighs against each other.
 */
#include "records/WriteLimits.h"

#include <cmath>

#include "categories/TimeBank.h"
#include "core/Database.h"

namespace TimeBankLimits {

// Relies on InOrder listing the names as accumulated, borrowed, claimed, paid, matching kKinds: a
// match at index 2 in either language gives Claimed.
std::optional<Kind> KindOf(const QString& category) {
    static const Kind kKinds[] = {Kind::Accumulated, Kind::Borrowed, Kind::Claimed, Kind::Paid};
    for (const TimeBank::Names* names : {&TimeBank::EnglishNames(), &TimeBank::FrenchNames()}) {
        const std::array<QString, 4> inOrder = names->InOrder();
        for (size_t i = 0; i < inOrder.size(); ++i) {
            if (category == inOrder[i]) {
                return kKinds[i];
            }
        }
    }
    return std::nullopt;
}

QString ClaimedFor(const QString& borrowedCategory) {
    return borrowedCategory == TimeBank::EnglishNames().borrowed ? TimeBank::EnglishNames().claimed
                                                                 : TimeBank::FrenchNames().claimed;
}

long long Minutes(double hours) {
    return std::isfinite(hours) ? std::llround(hours * 60.0) : 0;
}

}  // namespace TimeBankLimits

namespace Entitlement {

std::optional<double> TotalEntitlement(Database& db, const AttendanceRecordStore::EmployeeKey& e,
                                       const QString& category) {
    // The explicit COLLATE BINARY overrides any collation declared on the columns, and the order
    // by rowid settles which of several matching rows counts.
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT TotalEntitlement FROM EmployeeCategories WHERE FiscalYear = ? COLLATE BINARY AND "
                       "Category = ? COLLATE BINARY AND Department = ? COLLATE BINARY AND FamilyName = ? COLLATE "
                       "BINARY AND FirstName = ? COLLATE BINARY AND EmployeeID = ? COLLATE BINARY ORDER BY rowid "
                       "LIMIT 1"),
        {e.fiscalYear, category, e.department, e.familyName, e.firstName, e.employeeId});
    if (r.rows.empty()) {
        return std::nullopt;
    }
    return r.rows.front().front().toDouble();
}

double UsedTime(Database& db, const AttendanceRecordStore::EmployeeKey& e, const QString& category,
                qint64 excludedRecordNumber) {
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT total(TotalTime) FROM AttendanceRecords WHERE FiscalYear = ? AND Category = ? AND "
                       "Department = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ? AND RecordNumber <> ?"),
        {e.fiscalYear, category, e.department, e.familyName, e.firstName, e.employeeId, excludedRecordNumber});
    return r.rows.empty() ? 0 : r.rows.front().front().toDouble();
}

// The sum is rounded once, not each part: 0.005 and 0.005 hours are 0.3 minutes each, but together
// 0.6, which counts as 1.
bool Exceeded(double newTime, double usedTime, double entitlement) {
    return TimeBankLimits::Minutes(newTime + usedTime) > TimeBankLimits::Minutes(entitlement);
}

}  // namespace Entitlement
