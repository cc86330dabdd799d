/*
 * Carries a fiscal year through its life in the database: creation, change, removal, and the
 * counts and lookups around them. A creation may take a copy of an earlier year in two phases:
 * Collect reads the rows into memory at a visible pace, then Write inserts them from inside
 * CreateFiscalYear's transaction, so the slow phase keeps no transaction open. Rows belong to a
 * year by its name alone, which is why renaming or removing one must also go through the other
 * tables. Nearly all lookups compare that name with COLLATE BINARY, so names differing only in
 * letter case stay apart.
 */
#include "fiscal_years/FiscalYearStore.h"

#include <QDateTime>

#include "core/Database.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/FiscalYearRules.h"
#include "platform/Platform.h"

namespace FiscalYearStore {

namespace {

// The tables that file rows under a fiscal year's name, besides FiscalYear itself.
const char* const kYearTables[] = {"Departments", "Employees", "Categories", "EmployeeCategories", "AttendanceRecords"};

// Each column list serves both the SELECT in Collect and the INSERT in Write, so the position of a
// column is its index in the kept row. Here Department is 0, Group1 to Group8 are 1 to 8 and the
// minimums are 9 to 16. Adding or moving a column means adjusting the placeholder count and the
// indexes in Write and in Collect's line texts.
const QString kDepartmentColumns = QStringLiteral(
    "Department, Group1, Group2, Group3, Group4, Group5, Group6, Group7, Group8, MinimumGroup1, MinimumGroup2, "
    "MinimumGroup3, MinimumGroup4, MinimumGroup5, MinimumGroup6, MinimumGroup7, MinimumGroup8");
const QString kCategoryColumns = QStringLiteral(
    "Category, UserDefinedName, RequireMonitoring, StandardEntitlement, CarryOverAtYearEnd, ConstitutesAnAbsence, "
    "SystemRestricted");
const QString kEmployeeColumns = QStringLiteral(
    "Department, GroupName, FamilyName, FirstName, EmployeeID, HourlyRate, HoursPerWorkingDay, Sunday, Monday, "
    "Tuesday, Wednesday, Thursday, Friday, Saturday");
// Write reads AnnualEntitlement back by its position, index 5.
const QString kEntitlementColumns =
    QStringLiteral("Department, FamilyName, FirstName, EmployeeID, Category, AnnualEntitlement, CarryOverAtYearEnd");

// Joining puts commas only between the marks: 3 gives "?, ?, ?". The number must equal the columns
// listed in the same INSERT, or the values no longer line up.
QString Placeholders(int n) {
    QStringList marks;
    for (int i = 0; i < n; ++i) {
        marks << QStringLiteral("?");
    }
    return marks.join(QStringLiteral(", "));
}

// A text that was Null is copied as an empty text.
QVariant TextOrEmpty(const QVariant& v) {
    return v.isNull() ? QVariant(QString()) : v;
}

// Expects a query whose first column is the number wanted; an empty result counts as 0.
int Count(Database& db, const QString& sql, const QVariantList& params) {
    const DatabaseResult r = db.Query(sql, params);
    return r.rows.empty() ? 0 : r.rows.front().front().toInt();
}

// Waits until the row pause has passed since stamp; the clock lets the windows repaint meanwhile.
void Pace(const QDateTime& stamp) {
    // Read anew for each row, so a changed setting takes effect in the middle of a copy. Zero or
    // less turns pacing off.
    const int pause = AppSettings().cloneRowPauseMs;
    if (pause <= 0) {
        return;
    }
    // Time already spent on the row counts toward the pause: with a pause of 50 ms and 20 ms gone
    // since the stamp, 30 ms are left to wait; after 60 ms the result is -10 and there is no wait.
    const qint64 left = pause - stamp.msecsTo(Platform::TheClock().Now());
    if (left > 0) {
        Platform::TheClock().Wait(static_cast<int>(left));
    }
}

// Reads one table's qualifying rows, showing and pacing each one, and keeps their values.
void CollectTable(Database& db, const QString& sql, const QVariantList& params, const QString& header,
                  const std::function<QString(const DatabaseRow&)>& lineOf, const YearCopy::RowShown& shown,
                  std::vector<QVariantList>& kept) {
    const DatabaseResult r = db.Query(sql, params);
    // Taken after the query, so the time spent reading the table does not shorten the first row's
    // pause.
    QDateTime stamp = Platform::TheClock().Now();
    for (const DatabaseRow& row : r.rows) {
        // An empty callback is allowed: the rows are then kept, and still paced, without being
        // shown.
        if (shown) {
            shown(header, lineOf(row));
        }
        Pace(stamp);
        kept.emplace_back(row.begin(), row.end());
        stamp = Platform::TheClock().Now();
    }
}

}  // namespace

YearCopy::YearCopy(QString previousYear, QString newYear)
    : mPreviousYear(std::move(previousYear)), mNewYear(std::move(newYear)) {}

QString YearCopy::DepartmentsHeader(const QString& previousYear) {
    // The year is filled in after the language is chosen, so both texts need their %1.
    return Tr2(QStringLiteral("Reproducing list of departments from fiscal year %1:"),
               QStringLiteral("Reproduction de la liste des départements de l'année fiscale %1 en cours:"))
               .arg(previousYear) +
           QStringLiteral("\r\n\r\n");
}

QString YearCopy::CategoriesHeader(const QString& previousYear) {
    return Tr2(QStringLiteral("Reproducing list of categories from fiscal year %1:"),
               QStringLiteral("Reproduction de la liste des catégories de l'année fiscale %1 en cours:"))
               .arg(previousYear) +
           QStringLiteral("\r\n\r\n");
}

QString YearCopy::EmployeesHeader(const QString& previousYear) {
    return Tr2(QStringLiteral("Reproducing list of employees from fiscal year %1:"),
               QStringLiteral("Reproduction de la liste des employés de l'année fiscale %1 en cours:"))
               .arg(previousYear) +
           QStringLiteral("\r\n\r\n");
}

QString YearCopy::EntitlementsHeader(const QString& previousYear) {
    return Tr2(QStringLiteral("Reproducing employee entitlement records from fiscal year %1:"),
               QStringLiteral(
                   "Reproduction des entrées de temps alloué aux employés pour l'année fiscale %1 en cours:"))
               .arg(previousYear) +
           QStringLiteral("\r\n\r\n");
}

void YearCopy::Collect(Database& db, const RowShown& shown) {
    // Emptying the lists first lets Collect run again without doubling the rows that Write will
    // insert.
    mDepartments.clear();
    mCategories.clear();
    mEmployees.clear();
    mEntitlements.clear();
    const QVariantList year{mPreviousYear};

    CollectTable(
        db,
        QStringLiteral("SELECT %1 FROM Departments WHERE FiscalYear = ? COLLATE BINARY AND Active <> 0 "
                       "ORDER BY rowid")
            .arg(kDepartmentColumns),
        year, DepartmentsHeader(mPreviousYear),
        [](const DatabaseRow& r) { return QStringLiteral(" - %1\r\n").arg(r[0].toString()); }, shown, mDepartments);
    CollectTable(
        db,
        QStringLiteral("SELECT %1 FROM Categories WHERE FiscalYear = ? COLLATE BINARY ORDER BY rowid")
            .arg(kCategoryColumns),
        year, CategoriesHeader(mPreviousYear),
        [](const DatabaseRow& r) { return QStringLiteral(" - %1\r\n").arg(r[0].toString()); }, shown, mCategories);
    CollectTable(
        db,
        QStringLiteral("SELECT %1 FROM Employees WHERE FiscalYear = ? COLLATE BINARY AND Active <> 0 "
                       "ORDER BY rowid")
            .arg(kEmployeeColumns),
        year, EmployeesHeader(mPreviousYear),
        [](const DatabaseRow& r) {
            // First name, family name, then employee ID: indexes 3, 2 and 4 of kEmployeeColumns.
            return QStringLiteral(" - %1 %2, %3\r\n").arg(r[3].toString(), r[2].toString(), r[4].toString());
        },
        shown, mEmployees);
    // No Active condition here, so entitlements of employees left out by the query above are
    // copied too.
    CollectTable(
        db,
        QStringLiteral("SELECT %1 FROM EmployeeCategories WHERE FiscalYear = ? COLLATE BINARY ORDER BY rowid")
            .arg(kEntitlementColumns),
        year, EntitlementsHeader(mPreviousYear),
        [](const DatabaseRow& r) {
            return QStringLiteral(" - %1 %2, %3 ... %4\r\n")
                .arg(r[2].toString(), r[1].toString(), r[3].toString(), r[4].toString());
        },
        shown, mEntitlements);
}

// Inserts only what Collect kept; called without it, every loop is empty and nothing is written.
// Every value travels as a bound parameter, the new year's name first, followed by the row in
// column-list order.
void YearCopy::Write(Database& db) const {
    const QString departments =
        QStringLiteral("INSERT INTO Departments (FiscalYear, %1, Active, RecordWasCloned) VALUES (?, %2, 1, 1)")
            .arg(kDepartmentColumns, Placeholders(17));
    for (const QVariantList& row : mDepartments) {
        QVariantList p{mNewYear};
        for (int i = 0; i < 17; ++i) {
            // Only Group1 to Group8 turn Null into empty text; the department name and the
            // minimums pass unchanged.
            p << (i >= 1 && i <= 8 ? TextOrEmpty(row[i]) : row[i]);
        }
        db.Execute(departments, p);
    }

    const QString categories =
        QStringLiteral("INSERT INTO Categories (FiscalYear, %1, RecordWasCloned) VALUES (?, %2, 1)")
            .arg(kCategoryColumns, Placeholders(7));
    for (const QVariantList& row : mCategories) {
        db.Execute(categories, QVariantList{mNewYear} + row);
    }

    const QString employees =
        QStringLiteral("INSERT INTO Employees (FiscalYear, %1, Active, RecordWasCloned) VALUES (?, %2, 1, 1)")
            .arg(kEmployeeColumns, Placeholders(14));
    for (const QVariantList& row : mEmployees) {
        QVariantList p{mNewYear};
        p << row;
        // The index is one higher than in kEmployeeColumns because the year's name now stands at
        // 0.
        p[2] = TextOrEmpty(p[2]);  // GroupName
        db.Execute(employees, p);
    }

    // The new year starts without a carried balance: the closing of the preceding year brings it.
    const QString entitlements =
        QStringLiteral(
            "INSERT INTO EmployeeCategories (FiscalYear, %1, CarriedForward, TotalEntitlement, "
            "RecordWasCloned) VALUES (?, %2, 0, ?, 1)")
            .arg(kEntitlementColumns, Placeholders(7));
    for (const QVariantList& row : mEntitlements) {
        QVariantList p{mNewYear};
        // The annual entitlement is added a second time, as TotalEntitlement: with nothing carried
        // forward, a row with 20 annual starts with a total of 20. That makes nine parameters: the
        // year, the seven columns and the total.
        p << row << row[5];
        db.Execute(entitlements, p);
    }
}

QString CreateFiscalYear(Database& db, const QString& typedName, qint32 startDate, qint32 endDate,
                         const YearCopy* copy) {
    // Only the name of the FiscalYear row is trimmed here. The copy files its rows under the name
    // given to its constructor, so that name must already be the trimmed one for both to agree.
    const QString name = typedName.trimmed();
    Transaction t(db);
    // Collect must have run on the copy beforehand; a null pointer creates the year with no
    // departments, categories or employees.
    if (copy) {
        copy->Write(db);
    }
    db.Execute(QStringLiteral("INSERT INTO FiscalYear (FiscalYear, StartDate, EndDate, Active) VALUES (?, ?, ?, 1)"),
               {name, startDate, endDate});
    t.Commit();
    return name;
}

void EditFiscalYear(Database& db, const QString& oldName, const QString& newName, qint32 startDate, qint32 endDate) {
    Transaction t(db);
    // The number of rows changed doubles as the test that the year exists. Active = 1 also reopens
    // a year that was closed.
    const int changed = db.Execute(QStringLiteral("UPDATE FiscalYear SET FiscalYear = ?, StartDate = ?, EndDate = ?, "
                                                  "Active = 1 WHERE FiscalYear = ? COLLATE BINARY"),
                                   {newName, startDate, endDate, oldName});
    // Thrown before Commit and before any other table is touched.
    if (changed == 0) {
        throw DatabaseError(QStringLiteral("Editing the fiscal year"), DatabaseError::kNoCurrentRecord,
                            QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
    }
    // This comparison heeds letter case, so changing "fy 2024" to "FY 2024" still renames the
    // rows; skipping them would hide them from the exact lookups.
    if (newName != oldName) {
        // A table name cannot be a bound parameter, so it is put into the text from the fixed
        // list. A new table that files rows by year has to join kYearTables, or its rows keep the
        // old name after an edit and outlive a removal.
        for (const char* table : kYearTables) {
            db.Execute(QStringLiteral("UPDATE %1 SET FiscalYear = ? WHERE FiscalYear = ? COLLATE BINARY")
                           .arg(QLatin1String(table)),
                       {newName, oldName});
        }
    }
    t.Commit();
}

void RemoveFiscalYear(Database& db, const QString& name) {
    Transaction t(db);
    // The year's own row goes first, so an unknown name stops the removal before its other rows
    // are deleted.
    const int removed =
        db.Execute(QStringLiteral("DELETE FROM FiscalYear WHERE FiscalYear = ? COLLATE BINARY"), {name});
    if (removed == 0) {
        throw DatabaseError(QStringLiteral("Removing the fiscal year"), DatabaseError::kNoCurrentRecord,
                            QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
    }
    for (const char* table : kYearTables) {
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE FiscalYear = ? COLLATE BINARY").arg(QLatin1String(table)),
                   {name});
    }
    t.Commit();
}

// With from equal to to, a single day is counted; with from after to, BETWEEN matches nothing and
// the result is 0.
int CountRecordsBetween(Database& db, qint32 from, qint32 to) {
    return Count(db, QStringLiteral("SELECT count(*) FROM AttendanceRecords WHERE RecordDate BETWEEN ? AND ?"),
                 {from, to});
}

// A row whose Active is Null does not count, since the comparison with 0 is then not true. Collect
// applies the same condition, so this is also the number of departments a copy would take.
int CountActiveDepartments(Database& db, const QString& fiscalYear) {
    return Count(db,
                 QStringLiteral("SELECT count(*) FROM Departments WHERE FiscalYear = ? COLLATE BINARY AND Active <> 0"),
                 {fiscalYear});
}

int CountActiveEmployees(Database& db, const QString& fiscalYear) {
    return Count(db,
                 QStringLiteral("SELECT count(*) FROM Employees WHERE FiscalYear = ? COLLATE BINARY AND Active <> 0"),
                 {fiscalYear});
}

int CountCategories(Database& db, const QString& fiscalYear) {
    return Count(db, QStringLiteral("SELECT count(*) FROM Categories WHERE FiscalYear = ? COLLATE BINARY"),
                 {fiscalYear});
}

// The template row is left out by its exact key; otherwise, marked active, it would make a
// database without real years look as if one were open.
bool OpenFiscalYearExists(Database& db) {
    return Count(db,
                 QStringLiteral("SELECT count(*) FROM FiscalYear WHERE FiscalYear <> ? COLLATE BINARY AND Active <> 0"),
                 {FiscalYearRules::kTemplateKey}) > 0;
}

// Without COLLATE BINARY, the column's own collation decides whether names match, unlike in the
// other lookups by name here.
std::optional<YearSpan> FindYearSpan(Database& db, const QString& fiscalYear) {
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT StartDate, EndDate FROM FiscalYear WHERE FiscalYear = ? LIMIT 1"), {fiscalYear});
    if (r.rows.empty()) {
        return std::nullopt;
    }
    return YearSpan{r.rows.front()[0].toInt(), r.rows.front()[1].toInt()};
}

}  // namespace FiscalYearStore
