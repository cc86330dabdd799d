/*
 * Sorts category names into the four time-bank kinds, sums an employee's stored hours by kind, and
 * compares new and used time with an entitlement. Read passes each category group of its query
 * through KindOf and adds the group's total to the matching sum. Exceeded goes through Minutes, so
 * both of its sides are whole minutes. The query functions read the database afresh on each call
 * and keep nothing.
 */
#include "records/TimeBank.h"

#include <cmath>

#include "core/Database.h"

namespace TimeBank {

namespace {

struct Name {
    const char* english;
    const char* french;
    Kind kind;
};
const Name kNames[] = {
    {"Time accumulated", "Temps accumulé", Kind::Accumulated},
    {"Time borrowed", "Temps emprunté", Kind::Borrowed},
    {"Time claimed", "Temps réclâmé", Kind::Claimed},
    {"Time paid", "Temps payé", Kind::Paid},
};

}  // namespace

std::optional<Kind> KindOf(const QString& category) {
    for (const Name& n : kNames) {
        if (category == QString::fromUtf8(n.english) || category == QString::fromUtf8(n.french)) {
            return n.kind;
        }
    }
    return std::nullopt;
}

// Only the exact English name selects the English result. Any other text yields the French one, so
// the caller must already know that the category is a borrowed one.
QString ClaimedFor(const QString& borrowedCategory) {
    return borrowedCategory == QLatin1String("Time borrowed") ? QStringLiteral("Time claimed")
                                                              : QString::fromUtf8("Temps réclâmé");
}

// 7.33 hours are 439.8 minutes and give 440. An infinite or NaN amount gives 0, because llround
// has no dependable result for it.
long long Minutes(double hours) {
    return std::isfinite(hours) ? std::llround(hours * 60.0) : 0;
}

Sums Read(Database& db, const AttendanceRecordStore::EmployeeKey& e, qint64 excludedRecordNumber) {
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT Category COLLATE BINARY, sum(TotalTime) FROM AttendanceRecords WHERE SystemRestricted "
                       "<> 0 AND FiscalYear = ? AND Department = ? AND FamilyName = ? AND FirstName = ? AND "
                       "EmployeeID = ? AND RecordNumber <> ? GROUP BY Category COLLATE BINARY"),
        {e.fiscalYear, e.department, e.familyName, e.firstName, e.employeeId, excludedRecordNumber});
    Sums s;
    for (const DatabaseRow& row : r.rows) {
        const std::optional<Kind> kind = KindOf(row[0].toString());
        const double total = row[1].toDouble();
        if (!kind) {
            continue;
        }
        // The English and French names of one kind arrive as separate rows, so totals are added,
        // not assigned: 5 hours of "Time paid" and 2 of "Temps payé" make paid 7.
        switch (*kind) {
            case Kind::Accumulated:
                s.accumulated += total;
                break;
            case Kind::Borrowed:
                s.borrowed += total;
                break;
            case Kind::Claimed:
                s.claimed += total;
                break;
            case Kind::Paid:
                s.paid += total;
                break;
        }
    }
    return s;
}

}  // namespace TimeBank

namespace Entitlement {

std::optional<double> TotalEntitlement(Database& db, const AttendanceRecordStore::EmployeeKey& e,
                                       const QString& category) {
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
    // total() gives 0.0 when no record matches, where sum() would give NULL.
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT total(TotalTime) FROM AttendanceRecords WHERE FiscalYear = ? AND Category = ? AND "
                       "Department = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ? AND RecordNumber <> ?"),
        {e.fiscalYear, category, e.department, e.familyName, e.firstName, e.employeeId, excludedRecordNumber});
    return r.rows.empty() ? 0 : r.rows.front().front().toDouble();
}

// With an entitlement of 37.5 hours (2250 minutes), 30 used and 7.5 new make exactly 2250 and do
// not exceed it; 7.51 new make 2251 and do.
bool Exceeded(double newTime, double usedTime, double entitlement) {
    return TimeBank::Minutes(newTime + usedTime) > TimeBank::Minutes(entitlement);
}

}  // namespace Entitlement
