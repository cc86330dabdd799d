#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "categories/CategoryRules.h"

class Database;

// What the categories window reads and writes. Each command is one transaction that checks again,
// inside it, what another workstation may have changed since the window looked (the year still open,
// the name still free, no records yet); a refusal there writes nothing. A database failure rolls
// back and reaches the caller as a DatabaseError (or, for the edit, as the step that failed).
namespace CategoryStore {

using CategoryRules::StoredCategory;

// The year's categories ordered by Category (a standard category stands at its fixed key).
std::vector<StoredCategory> ReadCategories(Database& db, const QString& fiscalYear);

// The first row of the year (table order) whose Category or UserDefinedName equals the shown name
// through the collation; nothing when there is none.
std::optional<StoredCategory> FindCategory(Database& db, const QString& fiscalYear, const QString& shownName);

// Whether a stored name (cut and trimmed) clashes with the year's trimmed Category or UserDefinedName.
bool NameIsUsed(Database& db, const QString& fiscalYear, const QString& storedName);

// Attendance records of the year under the category (for a time-bank category: under any of the four).
int CountRecords(Database& db, const QString& fiscalYear, const QString& shownName, bool timeBank);
// Entitlement rows of the year under the category's shown name.
int CountEntitlementRows(Database& db, const QString& fiscalYear, const QString& shownName);

// Why a command wrote nothing although the database answered.
enum class Refusal {
    None,
    YearClosed,     // the year was closed meanwhile
    NameUsed,       // the name was taken meanwhile
    HasRecords,     // records were written meanwhile (count in the outcome)
    CategoryGone,   // the category row is no longer there
    TimeBankThere,  // the year already holds time-bank categories
};

struct Outcome {
    Refusal refusal = Refusal::None;
    int count = 0;  // records found for HasRecords
    bool Done() const { return refusal == Refusal::None; }
};

// The Categories row of a new category and, for a standard entitlement, one row per active employee.
Outcome CreateCategory(Database& db, const QString& fiscalYear, const CategoryRules::Entry& entry);

// Where an edit failed; the window shows the step's own message.
enum class EditStep {
    None,
    NewHours,
    Purge,
    CreateRows,
    CarryOver,
    IndividualToStandard,
    MissingRows,
    Rename,
    CategoryRow
};

struct EditOutcome {
    Outcome outcome;
    EditStep failedStep = EditStep::None;
    QString engineText;  // the database's description of the failure
};

// Runs the plan's row steps in their order, then rewrites the category row, in one transaction.
// The rows are found under selectedName; the row must match by UserDefinedName for a standard
// category and by Category otherwise.
EditOutcome EditCategory(Database& db, const QString& fiscalYear, const QString& selectedName, bool builtIn,
                         bool timeBank, const CategoryRules::EditPlan& plan);

// Deletes the category row (for a time-bank category the year's four) and, when the category is
// monitored, its entitlement rows, in one transaction.
Outcome RemoveCategory(Database& db, const QString& fiscalYear, const StoredCategory& stored);

// Adds the four time-bank categories in the given language.
Outcome AddTimeBank(Database& db, const QString& fiscalYear, bool english);

}  // namespace CategoryStore
