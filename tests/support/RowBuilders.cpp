/*
 * Writes test rows straight into the program's tables with parameterised SQL, bypassing the
 * windows. The short forms of Employee() and Category() fill a row struct and pass it to the full
 * form, so the defaults live in the structs alone. Rows refer to one another by year, names and
 * employee ID, not by rowid, and nothing here checks that the row referred to exists. The caller
 * must therefore spell these values alike in each call.
 */
#include "support/RowBuilders.h"

#include <QDateTime>

#include "core/DayNumbers.h"

namespace Rows {

qint64 FiscalYear(Database& db, const QString& name, qint32 startDate, qint32 endDate, bool active) {
    db.Execute("INSERT INTO FiscalYear (FiscalYear, StartDate, EndDate, Active) VALUES (?, ?, ?, ?)",
               {name, startDate, endDate, active ? 1 : 0});
    // Read directly after the insert, because another insert on the same connection would replace
    // the value.
    return db.LastInsertRowId();
}

// The table has eight group columns and eight minimums. Shorter lists are filled up, groups with
// NULL and minimums with 0, and entries past the eighth are ignored. With two groups and one
// minimum, Group3 to Group8 are NULL and MinimumGroup2 to MinimumGroup8 are 0. The department is
// always active.
qint64 Department(Database& db, const QString& year, const QString& name, const QStringList& groups,
                  const QList<int>& minimums) {
    QVariantList v{year, name};
    for (int i = 0; i < 8; ++i) {
        v << (i < groups.size() ? QVariant(groups[i]) : QVariant());
    }
    for (int i = 0; i < 8; ++i) {
        v << (i < minimums.size() ? minimums[i] : 0);
    }
    db.Execute(
        "INSERT INTO Departments (FiscalYear, Department, Group1, Group2, Group3, Group4, Group5, Group6, Group7,"
        " Group8, MinimumGroup1, MinimumGroup2, MinimumGroup3, MinimumGroup4, MinimumGroup5, MinimumGroup6,"
        " MinimumGroup7, MinimumGroup8, Active) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1)",
        v);
    return db.LastInsertRowId();
}

qint64 Employee(Database& db, const EmployeeRow& e) {
    // Values are bound by position, so this order must match the column list below, which differs
    // from the order of the struct's fields.
    QVariantList v{e.year,       e.familyName, e.firstName,
                   e.employeeId, e.department, static_cast<double>(e.hoursPerWorkingDay),
                   e.groupName,  e.hourlyRate, e.active ? 1 : 0};
    // The days run from Sunday to Saturday, as the last seven columns do; 9 values and 7 days make
    // the 16 placeholders.
    for (bool d : e.days) {
        v << (d ? 1 : 0);
    }
    db.Execute(
        "INSERT INTO Employees (FiscalYear, FamilyName, FirstName, EmployeeID, Department, HoursPerWorkingDay,"
        " GroupName, HourlyRate, Active, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        v);
    return db.LastInsertRowId();
}

qint64 Employee(Database& db, const QString& year, const QString& department, const QString& familyName,
                const QString& firstName, const QString& employeeId, float hoursPerWorkingDay) {
    EmployeeRow e;
    e.year = year;
    e.department = department;
    e.familyName = familyName;
    e.firstName = firstName;
    e.employeeId = employeeId;
    e.hoursPerWorkingDay = hoursPerWorkingDay;
    // The group, hourly rate, active flag and working days keep the struct's defaults: Monday to
    // Friday, active, at a rate of 0.
    return Employee(db, e);
}

qint64 Category(Database& db, const CategoryRow& c) {
    db.Execute(
        "INSERT INTO Categories (FiscalYear, Category, UserDefinedName, RequireMonitoring, StandardEntitlement,"
        " CarryOverAtYearEnd, ConstitutesAnAbsence, SystemRestricted) VALUES (?,?,?,?,?,?,?,?)",
        {c.year, c.category, c.userDefinedName, c.requireMonitoring ? 1 : 0, static_cast<double>(c.standardEntitlement),
         c.carryOver ? 1 : 0, c.absence ? 1 : 0, c.systemRestricted ? 1 : 0});
    return db.LastInsertRowId();
}

qint64 Category(Database& db, const QString& year, const QString& category, const QString& userDefinedName) {
    CategoryRow c;
    c.year = year;
    c.category = category;
    c.userDefinedName = userDefinedName;
    return Category(db, c);
}

// The total is worked out here and cannot be given: 15 annual and 2.5 carried forward store 17.5.
// CarryOverAtYearEnd is written as 0, whatever the category's own setting is.
qint64 Entitlement(Database& db, const QString& year, const QString& department, const QString& familyName,
                   const QString& firstName, const QString& employeeId, const QString& category, float annual,
                   float carried) {
    db.Execute(
        "INSERT INTO EmployeeCategories (FiscalYear, Department, FamilyName, FirstName, EmployeeID, Category,"
        " AnnualEntitlement, CarriedForward, TotalEntitlement, CarryOverAtYearEnd) VALUES (?,?,?,?,?,?,?,?,?,0)",
        {year, department, familyName, firstName, employeeId, category, static_cast<double>(annual),
         static_cast<double>(carried), static_cast<double>(annual + carried)});
    return db.LastInsertRowId();
}

qint64 Record(Database& db, const RecordRow& r) {
    // The total is derived so that it agrees with its factors: 7.5 hours times 1.5 store 11.25.
    const float total = r.timeEntered * r.multiplicator;
    // The two literal zeros are StartTime and EndTime, so 17 values are bound for 19 columns.
    // RecordDateTime is a fixed moment, which keeps the rows the same on every run. The absence
    // flag comes from the record's struct and is not looked up in the category.
    db.Execute(
        "INSERT INTO AttendanceRecords (FiscalYear, Department, GroupName, FamilyName, FirstName, EmployeeID,"
        " Category, ConstitutesAnAbsence, RecordDate, Comment, TimeEntered, TimeMultiplicator, TotalTime,"
        " WholeDay, Justified, StartTime, EndTime, RecordDateTime, SystemRestricted)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,?,?)",
        {r.year, r.department, r.groupName, r.familyName, r.firstName, r.employeeId, r.category, r.absence ? 1 : 0,
         r.date, r.comment, static_cast<double>(r.timeEntered), static_cast<double>(r.multiplicator),
         static_cast<double>(total), r.wholeDay ? 1 : 0, r.justified ? 1 : 0, QStringLiteral("2026-01-01 08:00:00"),
         r.systemRestricted ? 1 : 0});
    return db.LastInsertRowId();
}

qint64 Holiday(Database& db, const QString& name, qint32 date) {
    db.Execute("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES (?, ?)", {name, date});
    return db.LastInsertRowId();
}

// The password goes into the column exactly as given, so the caller passes it in its stored form.
// The last log-in is a fixed moment.
qint64 User(Database& db, const QString& username, const QString& storedPassword, const QString& familyName,
            const QString& firstName, const QString& employeeId, const QString& department) {
    db.Execute(
        "INSERT INTO Security (Username, Password, FamilyName, FirstName, EmployeeID, Department, LastLogIn)"
        " VALUES (?,?,?,?,?,?,?)",
        {username, storedPassword, familyName, firstName, employeeId, department,
         QStringLiteral("2026-01-01 08:00:00")});
    return db.LastInsertRowId();
}

void SetConfiguration(Database& db, const QString& language, const QString& restrictWithPassword) {
    // There is no WHERE, so every row is changed, and an empty table stays empty: the row must
    // exist beforehand.
    db.Execute("UPDATE Configuration SET Language = ?, RestrictWithPassword = ?", {language, restrictWithPassword});
}

void OrganisationOfEveryKind(Database& db) {
    FiscalYear(db, "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    Department(db, "2026", "Sales");
    Category(db, "2026", "Vacation");
    Employee(db, "2026", "Sales", "Tremblay", "Anne", "E-1");
    Entitlement(db, "2026", "Sales", "Tremblay", "Anne", "E-1", "Vacation", 15);
    // Only the year, family name and date are set; the department, first name, employee ID and
    // category stay blank, and the time is the default 7.5 hours.
    RecordRow r;
    r.year = "2026";
    r.familyName = "Tremblay";
    r.date = DateSerial(2026, 3, 2);
    Record(db, r);
    // Written as plain SQL because no builder covers the archive table, and so that the second
    // row's year is a true NULL.
    db.Execute("INSERT INTO ArchivedAttendanceRecords (FiscalYear, FamilyName) VALUES ('2020', 'Old')");
    db.Execute("INSERT INTO AttendanceRecords (FiscalYear, FamilyName) VALUES (NULL, 'No year')");
    Holiday(db, "Christmas", DateSerial(2026, 12, 25));
}

}  // namespace Rows
