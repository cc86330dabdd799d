#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

class Database;

// What the fiscal-year window writes: a new year (with the copy of the preceding one), an edited year
// renamed in every table, a removed year and every row that still names it. Each write is one
// transaction: a failure leaves the database as it was and reaches the caller as a DatabaseError.
namespace FiscalYearStore {

// Gathers the frame of the preceding year that a new year starts from: its active departments, every
// category, its active employees and every entitlement row, in table order and without any cap. The
// copies are held in memory until Write(), which the creation calls inside its transaction.
class YearCopy {
public:
    // previousYear is compared exactly; newYear is the name the copies are filed under.
    YearCopy(QString previousYear, QString newYear);

    // Shows one copied row: the table's header (with its two line breaks) and the row's line.
    using RowShown = std::function<void(const QString& header, const QString& line)>;

    // Reads the four tables in the copy's order. Each row is shown, then paced: it waits through the
    // clock until cloneRowPauseMs have passed since the row's stamp (noted at the start of its table
    // and after each row). No transaction is held meanwhile.
    void Collect(Database& db, const RowShown& shown);

    // Adds the collected rows, marked as cloned; the caller holds the transaction.
    void Write(Database& db) const;

    int DepartmentCount() const { return static_cast<int>(mDepartments.size()); }
    int CategoryCount() const { return static_cast<int>(mCategories.size()); }
    int EmployeeCount() const { return static_cast<int>(mEmployees.size()); }
    int EntitlementCount() const { return static_cast<int>(mEntitlements.size()); }

    // The progress texts of each table, in the language in force.
    static QString DepartmentsHeader(const QString& previousYear);
    static QString CategoriesHeader(const QString& previousYear);
    static QString EmployeesHeader(const QString& previousYear);
    static QString EntitlementsHeader(const QString& previousYear);

private:
    QString mPreviousYear;
    QString mNewYear;
    std::vector<QVariantList> mDepartments;
    std::vector<QVariantList> mCategories;
    std::vector<QVariantList> mEmployees;
    std::vector<QVariantList> mEntitlements;
};

// Writes the new open year (name without surrounding blanks) and, when copy is given, its copied rows,
// all in one transaction. Returns the name as stored.
QString CreateFiscalYear(Database& db, const QString& typedName, qint32 startDate, qint32 endDate,
                         const YearCopy* copy = nullptr);

// Rewrites the year stored as oldName (exact): its name as typed, its dates, open; and renames it in
// every table that names it, in one transaction. Fails (and writes nothing) when no year bears oldName.
void EditFiscalYear(Database& db, const QString& oldName, const QString& newName, qint32 startDate, qint32 endDate);

// Deletes the year stored as name (exact) and every row of the other tables that still names it, in one
// transaction. Fails (and deletes nothing) when no year bears that name.
void RemoveFiscalYear(Database& db, const QString& name);

// Attendance records dated from..to (both included), whatever year they are filed under.
int CountRecordsBetween(Database& db, qint32 from, qint32 to);
// Active departments, active employees and every category filed under the year (exact name).
int CountActiveDepartments(Database& db, const QString& fiscalYear);
int CountActiveEmployees(Database& db, const QString& fiscalYear);
int CountCategories(Database& db, const QString& fiscalYear);

// Whether some year other than the template row is open.
bool OpenFiscalYearExists(Database& db);

// The first and last day of the first year named fiscalYear (letter case aside): where the main window
// goes once the first run has created a year. Nothing when no year bears the name.
struct YearSpan {
    qint32 startDate = 0;
    qint32 endDate = 0;
};
std::optional<YearSpan> FindYearSpan(Database& db, const QString& fiscalYear);

}  // namespace FiscalYearStore
