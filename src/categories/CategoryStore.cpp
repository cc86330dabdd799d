/*
 * Reads and changes a fiscal year's categories together with the employees' entitlement rows,
 * which are tied to a category by its name. The create, edit, remove and time-bank commands open a
 * transaction, check inside it that the year is still open, run their remaining checks, write, and
 * commit last. Leaving before the commit, by a refusal or an exception, abandons what was written
 * so far. An edit is driven by a ready-made plan whose steps must run in a fixed order, because
 * the entitlement rows carry the old name until the rename step.
 */
#include "categories/CategoryStore.h"

#include "categories/TimeBank.h"
#include "core/Database.h"
#include "core/FiscalYearGuard.h"
#include "core/TextCollation.h"

namespace CategoryStore {

using CategoryRules::Kind;

namespace {

// FromRow reads these columns by position, so a column added or moved here must be moved there
// too. Position 0 is the rowid, which FromRow does not keep.
const QString kCategoryColumns = QStringLiteral(
    "rowid, Category, UserDefinedName, RequireMonitoring, StandardEntitlement, CarryOverAtYearEnd, "
    "ConstitutesAnAbsence, SystemRestricted");

// Expects a row selected with kCategoryColumns. A null UserDefinedName becomes "N/A", so that
// ShownName and IsBuiltIn treat it as a category without a name of its own.
StoredCategory FromRow(const DatabaseRow& r) {
    StoredCategory c;
    c.category = r[1].toString();
    c.userDefinedName = r[2].isNull() ? CategoryRules::kNotApplicable : r[2].toString();
    c.requireMonitoring = r[3].toLongLong() != 0;
    c.standardEntitlement = r[4].toFloat();
    c.carryOver = r[5].toLongLong() != 0;
    c.absence = r[6].toLongLong() != 0;
    c.systemRestricted = r[7].toLongLong() != 0;
    return c;
}

// Takes the first column of the first row, so the statement must select a single number. No row at
// all counts as 0.
int Count(Database& db, const QString& sql, const QVariantList& params) {
    const DatabaseResult r = db.Query(sql, params);
    return r.rows.empty() ? 0 : r.rows.front().front().toInt();
}

// One row per active employee of the year who has no row of the category yet: no carried balance,
// the hours as annual and total entitlement. Set-based, so a year of any size is one statement.
int AddMissingRows(Database& db, const QString& fiscalYear, const QString& category, float hours, bool carryYes) {
    // The placeholders are bound by position: year and category of the new row, hours twice, the
    // carry-over answer, then the year for Employees, and year and category for the NOT EXISTS
    // test. An employee is the same one only when department, both names and ID agree. Callers
    // ignore the count, since a year without active employees is no failure.
    return db.Execute(
        QStringLiteral(
            "INSERT INTO EmployeeCategories (FiscalYear, Category, Department, FamilyName, FirstName, EmployeeID, "
            "CarriedForward, AnnualEntitlement, TotalEntitlement, CarryOverAtYearEnd) "
            "SELECT ?, ?, e.Department, e.FamilyName, e.FirstName, e.EmployeeID, 0, ?, ?, ? FROM Employees e "
            "WHERE e.FiscalYear = ? AND e.Active <> 0 AND NOT EXISTS (SELECT 1 FROM EmployeeCategories c "
            "WHERE c.FiscalYear = ? AND c.Department = e.Department AND c.FamilyName = e.FamilyName "
            "AND c.FirstName = e.FirstName AND c.EmployeeID = e.EmployeeID AND c.Category = ?) ORDER BY e.rowid"),
        {fiscalYear, category, hours, hours, carryYes ? 1 : 0, fiscalYear, fiscalYear, category});
}

// Every row of the category gets the hours as annual entitlement and the hours plus its own carried
// balance as total, added in single precision as the rows hold them. Returns the rows rewritten.
int RewriteHours(Database& db, const QString& fiscalYear, const QString& category, float hours) {
    const DatabaseResult rows = db.Query(QStringLiteral("SELECT rowid, CarriedForward FROM EmployeeCategories "
                                                        "WHERE FiscalYear = ? AND Category = ?"),
                                         {fiscalYear, category});
    for (const DatabaseRow& row : rows.rows) {
        // The carried balance may be negative. With 100 new hours, a row carrying -7.5 gets a
        // total of 92.5 and a row carrying 20 gets 120, while both get 100 as annual entitlement.
        const float total = hours + row[1].toFloat();
        db.Execute(QStringLiteral("UPDATE EmployeeCategories SET AnnualEntitlement = ?, TotalEntitlement = ? "
                                  "WHERE rowid = ?"),
                   {hours, total, row[0]});
    }
    // Counts the rows that were read, which is what RequireRows needs to tell an empty category
    // from a rewritten one.
    return static_cast<int>(rows.rows.size());
}

// Returns the number of rows deleted. An edit passes it to RequireRows, while a removal ignores it
// and accepts 0.
int DeleteRows(Database& db, const QString& fiscalYear, const QString& category) {
    return db.Execute(QStringLiteral("DELETE FROM EmployeeCategories WHERE FiscalYear = ? AND Category = ?"),
                      {fiscalYear, category});
}

// A step that finds no row fails as a database failure would: another workstation changed the rows.
void RequireRows(int rows) {
    // The exception leaves EditCategory's try block before the commit, so the earlier steps are
    // undone too, and the handler there reports the step that was running.
    if (rows == 0) {
        throw DatabaseError(QStringLiteral("Updating the entitlement rows"), 0,
                            QStringLiteral("No entitlement row of the category was found."));
    }
}

}  // namespace

// The rowid breaks ties, so rows with an equal Category come back in the same order on each
// reading.
std::vector<StoredCategory> ReadCategories(Database& db, const QString& fiscalYear) {
    std::vector<StoredCategory> result;
    for (const DatabaseRow& r :
         db.Query(QStringLiteral("SELECT %1 FROM Categories WHERE FiscalYear = ? ORDER BY Category, rowid")
                      .arg(kCategoryColumns),
                  {fiscalYear})
             .rows) {
        result.push_back(FromRow(r));
    }
    return result;
}

// The name is bound once per column. A standard category can therefore also be found by its fixed
// key in Category, even when it shows another name.
std::optional<StoredCategory> FindCategory(Database& db, const QString& fiscalYear, const QString& shownName) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT %1 FROM Categories WHERE FiscalYear = ? AND (Category = ? OR "
                                "UserDefinedName = ?) ORDER BY rowid LIMIT 1")
                     .arg(kCategoryColumns),
                 {fiscalYear, shownName, shownName});
    if (r.rows.empty()) {
        return std::nullopt;
    }
    return FromRow(r.rows.front());
}

// Both columns are compared, so a new name may clash neither with a fixed key nor with a shown
// name. Because CreateCategory stores 'N/A' as UserDefinedName, the typed name N/A counts as used
// once the year holds one such category.
bool NameIsUsed(Database& db, const QString& fiscalYear, const QString& storedName) {
    return Count(db,
                 QStringLiteral("SELECT count(*) FROM Categories WHERE FiscalYear = ? AND "
                                "(trim(Category) = ? COLLATE TOLVANE OR trim(UserDefinedName) = ? COLLATE TOLVANE)"),
                 {fiscalYear, storedName, storedName}) > 0;
}

// For the time bank the name plays no part: the restricted mark on the records selects them, so a
// record under one of its categories blocks a change to each of them.
int CountRecords(Database& db, const QString& fiscalYear, const QString& shownName, bool timeBank) {
    if (timeBank) {
        return Count(db,
                     QStringLiteral("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = ? AND "
                                    "SystemRestricted <> 0"),
                     {fiscalYear});
    }
    return Count(db, QStringLiteral("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = ? AND Category = ?"),
                 {fiscalYear, shownName});
}

int CountEntitlementRows(Database& db, const QString& fiscalYear, const QString& shownName) {
    return Count(db, QStringLiteral("SELECT count(*) FROM EmployeeCategories WHERE FiscalYear = ? AND Category = ?"),
                 {fiscalYear, shownName});
}

// The name is stored in the same cut and trimmed form that is checked for uniqueness. Checking the
// typed text instead would let two long names that differ after the 35th character become one.
Outcome CreateCategory(Database& db, const QString& fiscalYear, const CategoryRules::Entry& entry) {
    const QString name = CategoryRules::StoredName(entry.name);
    Transaction t(db);
    if (!FiscalYearGuard::Check(db, fiscalYear).Passed()) {
        return {Refusal::YearClosed};
    }
    if (NameIsUsed(db, fiscalYear, name)) {
        return {Refusal::NameUsed};
    }
    // Just an explicit None turns monitoring off. An entry whose kind was not set compares unequal
    // to None and is stored as monitored.
    const bool monitored = entry.kind != Kind::None;
    const float hours = CategoryRules::Hours(entry.hoursText);
    db.Execute(QStringLiteral("INSERT INTO Categories (FiscalYear, Category, UserDefinedName, CarryOverAtYearEnd, "
                              "RequireMonitoring, StandardEntitlement, ConstitutesAnAbsence) "
                              "VALUES (?, ?, 'N/A', ?, ?, ?, ?)"),
               {fiscalYear, name, entry.carryYes ? 1 : 0, monitored ? 1 : 0, hours, entry.absence ? 1 : 0});
    // The test is on the text and not on the number: an empty box means no standard hours and adds
    // no rows, whereas a typed 0 adds rows of 0 hours.
    if (!entry.hoursText.isEmpty()) {
        AddMissingRows(db, fiscalYear, name, hours, entry.carryYes);
    }
    t.Commit();
    return {};
}

// Success needs two answers: outcome holds refusals and failedStep holds database failures. After
// a caught DatabaseError the outcome still says Done, so a caller must look at failedStep as well.
EditOutcome EditCategory(Database& db, const QString& fiscalYear, const QString& selectedName, bool builtIn,
                         bool timeBank, const CategoryRules::EditPlan& plan) {
    EditOutcome result;
    // Declared outside the try block so that the handler can read it. Each step sets it before
    // touching the database. A failure in the opening checks is reported as CategoryRow, the
    // starting value.
    EditStep step = EditStep::CategoryRow;
    try {
        Transaction t(db);
        if (!FiscalYearGuard::Check(db, fiscalYear).Passed()) {
            result.outcome = {Refusal::YearClosed};
            return result;
        }
        // Skipped for an unchanged name, because NameIsUsed would find the category's own row and
        // refuse the edit. Records are counted because a rename rewrites the entitlement and
        // category rows but not the attendance records, which would keep the old name.
        if (plan.renameChecked) {
            const int records = CountRecords(db, fiscalYear, selectedName, timeBank);
            if (records > 0) {
                result.outcome = {Refusal::HasRecords, records};
                return result;
            }
            if (NameIsUsed(db, fiscalYear, plan.newName)) {
                result.outcome = {Refusal::NameUsed};
                return result;
            }
        }
        // The rows still carry the old name here, so this step and the others that look for
        // existing rows search by selectedName.
        if (plan.newStandardHours) {
            step = EditStep::NewHours;
            RequireRows(RewriteHours(db, fiscalYear, selectedName, plan.hours));
        }
        if (plan.purgeDropped) {
            step = EditStep::Purge;
            RequireRows(DeleteRows(db, fiscalYear, selectedName));
        }
        // These rows are written under the new name at once. With plan.renameRows set as well, the
        // rename below would still look for rows under the old name.
        if (plan.createStandard) {
            step = EditStep::CreateRows;
            AddMissingRows(db, fiscalYear, plan.newName, plan.hours, plan.carryYes);
        }
        // No RequireRows here: a category without entitlement rows may change its carry-over
        // answer.
        if (plan.changeCarryOver) {
            step = EditStep::CarryOver;
            db.Execute(QStringLiteral("UPDATE EmployeeCategories SET CarryOverAtYearEnd = ? WHERE FiscalYear = ? "
                                      "AND Category = ?"),
                       {plan.carryYes ? 1 : 0, fiscalYear, selectedName});
        }
        // Rewriting comes before adding. In the other order the added rows would satisfy
        // RequireRows even if the existing ones had vanished. The additions use the old name so
        // that the rename below moves old and new rows together.
        if (plan.individualToStandard) {
            step = EditStep::IndividualToStandard;
            RequireRows(RewriteHours(db, fiscalYear, selectedName, plan.hours));
            AddMissingRows(db, fiscalYear, selectedName, plan.hours, plan.carryYes);
        }
        if (plan.missingRowsOnly) {
            // Without rows to rename later, the added rows take the new name at once.
            step = EditStep::MissingRows;
            AddMissingRows(db, fiscalYear, plan.newName, plan.hours, plan.carryYes);
        }
        if (plan.purgeToIndividual) {
            step = EditStep::Purge;
            RequireRows(DeleteRows(db, fiscalYear, selectedName));
        }
        // Last of the row steps, since the earlier ones could no longer find their rows by
        // selectedName after it.
        if (plan.renameRows) {
            step = EditStep::Rename;
            RequireRows(db.Execute(QStringLiteral("UPDATE EmployeeCategories SET Category = ? WHERE FiscalYear = ? "
                                                  "AND Category = ?"),
                                   {plan.newName, fiscalYear, selectedName}));
        }

        step = EditStep::CategoryRow;
        const DatabaseResult row = db.Query(QStringLiteral("SELECT rowid, Category, UserDefinedName FROM Categories "
                                                           "WHERE FiscalYear = ? AND (Category = ? OR "
                                                           "UserDefinedName = ?) ORDER BY rowid LIMIT 1"),
                                            {fiscalYear, selectedName, selectedName});
        // The query accepts a match in either column, but the name must stand in the column about
        // to be rewritten: UserDefinedName for a standard category, Category otherwise. A hit
        // through the other column is a different category and counts as gone.
        const bool matches =
            !row.rows.empty() && TextCollation::Equal(row.rows.front()[builtIn ? 2 : 1].toString(), selectedName);
        if (!matches) {
            result.outcome = {Refusal::CategoryGone};
            result.failedStep = EditStep::CategoryRow;
            return result;
        }
        // A column name cannot be bound as a parameter, so it is put into the text from two fixed
        // literals. A standard category keeps its Category key and changes just its shown name.
        db.Execute(QStringLiteral("UPDATE Categories SET %1 = ?, CarryOverAtYearEnd = ?, RequireMonitoring = ?, "
                                  "StandardEntitlement = ?, ConstitutesAnAbsence = ? WHERE rowid = ?")
                       .arg(builtIn ? QStringLiteral("UserDefinedName") : QStringLiteral("Category")),
                   {plan.newName, plan.carryYes ? 1 : 0, plan.requireMonitoring ? 1 : 0, plan.standardEntitlement,
                    plan.absence ? 1 : 0, row.rows.front()[0]});
        t.Commit();
    } catch (const DatabaseError& e) {
        // The transaction is local to the try block and so has already ended, uncommitted, when
        // this handler runs.
        result.failedStep = step;
        result.engineText = e.Text();
    }
    return result;
}

// Works from the row as the window read it earlier: its shown name, restricted mark and monitoring
// mark decide what is deleted, while the records and the category row are looked up afresh.
Outcome RemoveCategory(Database& db, const QString& fiscalYear, const StoredCategory& stored) {
    const QString name = stored.ShownName();
    Transaction t(db);
    if (!FiscalYearGuard::Check(db, fiscalYear).Passed()) {
        return {Refusal::YearClosed};
    }
    const int records = CountRecords(db, fiscalYear, name, stored.systemRestricted);
    if (records > 0) {
        return {Refusal::HasRecords, records};
    }
    // The restricted mark removes the year's time-bank categories together. Deleting none means
    // that they have gone since the window read them.
    if (stored.systemRestricted) {
        if (db.Execute(QStringLiteral("DELETE FROM Categories WHERE FiscalYear = ? AND SystemRestricted <> 0"),
                       {fiscalYear}) == 0) {
            return {Refusal::CategoryGone};
        }
    } else {
        const DatabaseResult row = db.Query(QStringLiteral("SELECT rowid, Category, UserDefinedName FROM Categories "
                                                           "WHERE FiscalYear = ? AND (Category = ? OR "
                                                           "UserDefinedName = ?) ORDER BY rowid LIMIT 1"),
                                            {fiscalYear, name, name});
        if (row.rows.empty()) {
            return {Refusal::CategoryGone};
        }
        const DatabaseRow& r = row.rows.front();
        // The same rule as ShownName, applied to the fresh row: null or "N/A" means that the row
        // shows its Category. Comparing that shown name stops the deletion of a row that matched
        // through a column it does not show.
        const bool ownName = !r[2].isNull() && r[2].toString() != CategoryRules::kNotApplicable;
        if (!TextCollation::Equal(r[ownName ? 2 : 1].toString(), name)) {
            return {Refusal::CategoryGone};
        }
        db.Execute(QStringLiteral("DELETE FROM Categories WHERE rowid = ?"), {r[0]});
    }
    if (stored.requireMonitoring) {
        DeleteRows(db, fiscalYear, name);
    }
    t.Commit();
    return {};
}

// The presence test and the additions share one transaction, so a failure halfway through the
// additions leaves no partial time bank.
Outcome AddTimeBank(Database& db, const QString& fiscalYear, bool english) {
    Transaction t(db);
    if (!FiscalYearGuard::Check(db, fiscalYear).Passed()) {
        return {Refusal::YearClosed};
    }
    if (TimeBank::FirstTimeBankCategory(db, fiscalYear)) {
        return {Refusal::TimeBankThere};
    }
    TimeBank::AddTimeBankCategories(db, fiscalYear, english);
    t.Commit();
    return {};
}

}  // namespace CategoryStore
