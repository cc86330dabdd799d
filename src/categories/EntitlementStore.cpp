/*
 * Reads and saves yearly entitlement rows in EmployeeCategories with SQL run on the caller's
 * Database. FindRow and SaveEntitlement address a row by the same six values, put together by Key,
 * and both settle on the lowest rowid, so the row that was read is also the row that gets changed.
 * SaveEntitlement keeps its checks and its write inside one Transaction and reports Written only
 * after the commit.
 */
#include "categories/EntitlementStore.h"

#include "categories/CategoryStore.h"
#include "core/Database.h"
#include "core/FiscalYearGuard.h"

namespace EntitlementStore {

namespace {

// The marks stand in the order of the list Key returns. The INSERT in SaveEntitlement also takes
// its first six values from Key, so a change of order has to be made in all three places.
const QString kRowKey = QStringLiteral(
    "FiscalYear = ? AND Department = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ? AND Category = ?");

QVariantList Key(const QString& fiscalYear, const Identity& who, const QString& category) {
    return {fiscalYear, who.department, who.familyName, who.firstName, who.employeeId, category};
}

std::optional<qint64> FindRowId(Database& db, const QVariantList& key) {
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT rowid FROM EmployeeCategories WHERE %1 ORDER BY rowid LIMIT 1").arg(kRowKey), key);
    if (r.rows.empty()) {
        return std::nullopt;
    }
    return r.rows.front().front().toLongLong();
}

}  // namespace

std::vector<MonitoredCategory> ReadMonitoredCategories(Database& db, const QString& fiscalYear) {
    std::vector<MonitoredCategory> result;
    for (const DatabaseRow& r :
         db.Query(QStringLiteral("SELECT Category, UserDefinedName, CarryOverAtYearEnd FROM Categories "
                                 "WHERE FiscalYear = ? AND RequireMonitoring <> 0 ORDER BY rowid"),
                  {fiscalYear})
             .rows) {
        const QString own = r[1].toString();
        // The user's own name is shown unless it is NULL or the not-applicable marker; then the
        // stored Category is shown instead.
        result.push_back(
            {!r[1].isNull() && own != CategoryRules::kNotApplicable ? own : r[0].toString(), r[2].toLongLong() != 0});
    }
    return result;
}

std::optional<StoredRow> FindRow(Database& db, const QString& fiscalYear, const Identity& who,
                                 const QString& category) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT AnnualEntitlement, CarriedForward, TotalEntitlement FROM EmployeeCategories "
                                "WHERE %1 ORDER BY rowid LIMIT 1")
                     .arg(kRowKey),
                 Key(fiscalYear, who, category));
    if (r.rows.empty()) {
        return std::nullopt;
    }
    return StoredRow{r.rows.front()[0].toFloat(), r.rows.front()[1].toFloat(), r.rows.front()[2].toFloat()};
}

SaveResult SaveEntitlement(Database& db, const QString& fiscalYear, const Identity& who, const QString& category,
                           bool create, const EntitlementRules::Computed& values) {
    const QVariantList key = Key(fiscalYear, who, category);
    // Opened before the year check, so that the check, the lookup and the write belong to one
    // unit. Each early return below comes before the first write and leaves without a commit.
    Transaction t(db);
    if (!FiscalYearGuard::Check(db, fiscalYear).Passed()) {
        return SaveResult::YearClosed;
    }
    const std::optional<qint64> rowId = FindRowId(db, key);
    // The lookup runs whatever create says: an addition whose row already exists becomes an update
    // instead of a second row with the same key. The update leaves CarryOverAtYearEnd as stored.
    if (rowId) {
        db.Execute(QStringLiteral("UPDATE EmployeeCategories SET AnnualEntitlement = ?, CarriedForward = ?, "
                                  "TotalEntitlement = ? WHERE rowid = ?"),
                   {values.annual, values.carried, values.total, *rowId});
    } else if (!create) {
        return SaveResult::RowGone;
    } else {
        const std::optional<CategoryRules::StoredCategory> source =
            CategoryStore::FindCategory(db, fiscalYear, category);
        const bool employeeThere =
            !db.Query(QStringLiteral("SELECT 1 FROM Employees WHERE FiscalYear = ? AND Department = ? AND "
                                     "FamilyName = ? AND FirstName = ? AND EmployeeID = ? LIMIT 1"),
                      {fiscalYear, who.department, who.familyName, who.firstName, who.employeeId})
                 .rows.empty();
        if (!source || !employeeThere) {
            return SaveResult::SourceGone;
        }
        // The six key values and the four added here fill the ten marks. The carry-over answer
        // comes from the category read in this same transaction, not from the caller.
        db.Execute(QStringLiteral("INSERT INTO EmployeeCategories (FiscalYear, Department, FamilyName, FirstName, "
                                  "EmployeeID, Category, AnnualEntitlement, CarriedForward, TotalEntitlement, "
                                  "CarryOverAtYearEnd) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   key + QVariantList{values.annual, values.carried, values.total, source->carryOver ? 1 : 0});
    }
    t.Commit();
    return SaveResult::Written;
}

}  // namespace EntitlementStore
