#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "categories/EntitlementRules.h"
#include "categories/TimeBank.h"

class Database;

// What the entitlements window reads and writes: the year's monitored categories, one employee's row
// of one category, and the save of that row. A save is one transaction that checks again what another
// workstation may have changed (the year still open, the employee and the category still there, the
// row added or removed meanwhile).
namespace EntitlementStore {

using TimeBank::Identity;

struct MonitoredCategory {
    QString shownName;
    bool carryOver = false;
};
// The year's categories whose entitlement is monitored, in table order, without any cap.
std::vector<MonitoredCategory> ReadMonitoredCategories(Database& db, const QString& fiscalYear);

struct StoredRow {
    float annual = 0;
    float carried = 0;
    float total = 0;
};
// The first row with the six key fields (through the collation); nothing when there is none.
std::optional<StoredRow> FindRow(Database& db, const QString& fiscalYear, const Identity& who, const QString& category);

enum class SaveResult {
    Written,
    YearClosed,  // the year was closed meanwhile
    RowGone,     // a modification found no row
    SourceGone,  // an addition found no category of that name, or no such employee
};

// Writes the row's three amounts. create: adds the row with the category's own carry-over answer
// (read from the year's Categories row of that shown name), or modifies it when another workstation
// added it meanwhile; otherwise modifies the row found by its key.
SaveResult SaveEntitlement(Database& db, const QString& fiscalYear, const Identity& who, const QString& category,
                           bool create, const EntitlementRules::Computed& values);

}  // namespace EntitlementStore
