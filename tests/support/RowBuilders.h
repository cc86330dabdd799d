#pragma once

#include <QString>

#include "core/Database.h"

// One-line builders for test rows. Each writes one row with sensible defaults and returns its rowid.
namespace Rows {

qint64 FiscalYear(Database& db, const QString& name, qint32 startDate, qint32 endDate, bool active = true);
qint64 Department(Database& db, const QString& year, const QString& name, const QStringList& groups = {},
                  const QList<int>& minimums = {});
struct EmployeeRow {
    QString year, department, familyName, firstName, employeeId;
    QString groupName;
    float hoursPerWorkingDay = 7.5f;
    double hourlyRate = 0;
    bool active = true;
    // Sunday .. Saturday
    bool days[7] = {false, true, true, true, true, true, false};
};
qint64 Employee(Database& db, const EmployeeRow& e);
qint64 Employee(Database& db, const QString& year, const QString& department, const QString& familyName,
                const QString& firstName, const QString& employeeId, float hoursPerWorkingDay = 7.5f);
struct CategoryRow {
    QString year, category;
    QString userDefinedName = QStringLiteral("N/A");
    bool requireMonitoring = false;
    float standardEntitlement = 0;
    bool carryOver = false;
    bool absence = true;
    bool systemRestricted = false;
};
qint64 Category(Database& db, const CategoryRow& c);
qint64 Category(Database& db, const QString& year, const QString& category, const QString& userDefinedName = "N/A");
qint64 Entitlement(Database& db, const QString& year, const QString& department, const QString& familyName,
                   const QString& firstName, const QString& employeeId, const QString& category, float annual,
                   float carried = 0);
struct RecordRow {
    QString year, department, groupName, familyName, firstName, employeeId, category;
    qint32 date = 0;
    float timeEntered = 7.5f;
    float multiplicator = 1.0f;
    bool wholeDay = false;
    bool justified = true;
    bool absence = true;
    bool systemRestricted = false;
    QString comment = QStringLiteral("-----");
};
qint64 Record(Database& db, const RecordRow& r);
qint64 Holiday(Database& db, const QString& name, qint32 date);
qint64 User(Database& db, const QString& username, const QString& storedPassword, const QString& familyName,
            const QString& firstName, const QString& employeeId, const QString& department);
void SetConfiguration(Database& db, const QString& language, const QString& restrictWithPassword);
// A small organisation with a row in every kind of table a copy of the file must carry: the year
// 2026 with one department, category, employee, entitlement and record, an archived record, a record
// of no year, and a holiday.
void OrganisationOfEveryKind(Database& db);

}  // namespace Rows
