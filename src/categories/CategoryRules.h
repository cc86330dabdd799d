#pragma once

#include <QString>
#include <optional>

// The rules of the categories window, free of any window: what a stored row means (its shown name,
// its entitlement kind), the stored form of a typed name, the checks of what is typed, the plan of an
// edit's entitlement-row steps, and every message of the window in the language in force.
namespace CategoryRules {

// Names are stored cut to this many characters.
constexpr int kMaxNameLength = 35;
inline const QString kNotApplicable = QStringLiteral("N/A");

enum class Kind { None, Individual, Standard };

// One Categories row as the window reads it.
struct StoredCategory {
    QString category;
    QString userDefinedName;
    bool requireMonitoring = false;
    float standardEntitlement = 0;
    bool carryOver = false;
    bool absence = false;
    bool systemRestricted = false;

    // UserDefinedName unless it is "N/A".
    QString ShownName() const;
    // A standard entitlement of 0 hours reads back as individual.
    Kind EntitlementKind() const;
    bool IsIndividual() const { return EntitlementKind() == Kind::Individual; }
    // One of the four standard categories: it shows a name of its own.
    bool IsBuiltIn() const { return userDefinedName != kNotApplicable; }
};

// The typed name as it is stored: cut to its first 35 characters, then trimmed.
QString StoredName(const QString& typed);

// The hours box as a number: an empty box is 0.
float Hours(const QString& hoursText);

// What the window holds when Create or the second Edit click reads it.
struct Entry {
    QString name;  // the list's text as typed
    std::optional<Kind> kind;
    QString hoursText;
    bool carryYes = false;
    bool carryNo = false;
    bool absence = true;
};

// A message to show: title and text in the language in force, button set, picture, reminder seconds.
struct Notice {
    QString title;
    QString text;
    int buttons = 0;
    int picture = 0;
    int seconds = 0;
};

enum class Focus { Stay, Categories, Hours };

// The validation: the first refusal (with the box that takes the focus), or the question asked above
// 200 hours (No stops), or neither.
struct Validation {
    std::optional<Notice> refusal;
    Focus focus = Focus::Stay;
    std::optional<Notice> question;
};
Validation ValidateInformation(const Entry& entry);

// ---- The edit's entitlement-row steps ----

// What the warning asked before an edit's steps says the edit does to the entitlement rows: drops the
// entitlement and its rows, replaces the individual rows by the standard hours, or deletes the standard
// rows so that each employee's hours are entered again.
enum class Warning { None, EntitlementsDropped, IndividualToStandard, StandardToIndividual };

// Which steps the second click runs, in the order they are listed, and the category row it writes.
struct EditPlan {
    bool renameChecked = false;  // the typed name differs from the stored one: records and uniqueness checks
    QString newName;             // stored form
    float hours = 0;
    bool carryYes = false;

    bool newStandardHours = false;      // standard hours changed: every row gets the new hours
    bool purgeDropped = false;          // entitlement dropped: rows deleted, after the purge warning
    bool createStandard = false;        // entitlement introduced with hours: rows under the new name
    bool changeCarryOver = false;       // carry-over changed: every row gets the new answer
    bool individualToStandard = false;  // individual to standard, rows found: rows get the hours, missing rows
                                        // added, after the warning that the individual entitlements go
    bool missingRowsOnly = false;       // individual to standard, no rows: a row for every active employee
    bool purgeToIndividual = false;     // standard to individual: rows deleted after its warning, no second one
    bool renameRows = false;            // renamed: the rows take the new name
    Warning warning = Warning::None;    // the warning asked before the steps (purge, to standard, to individual)

    // The category row.
    bool requireMonitoring = false;
    float standardEntitlement = 0;
    bool absence = false;
};
// stored: the category as chosen; selectedName: its shown name as stored; rowsExist: the count found
// entitlement rows.
EditPlan PlanEdit(const StoredCategory& stored, const QString& selectedName, const Entry& entry, bool rowsExist);

// ---- Messages ----
int YesNoButtons();

// The typed name belongs to another category already.
Notice NameAlreadyUsed();
// The question whether records under the category are really not absences (the check mark removed).
Notice NotAnAbsenceQuestion(const QString& name);

// The creation: its confirmation listing what is written, its success and its failure.
Notice CreateConfirmation(const Entry& entry);
Notice CategoryAdded();
Notice CategoryNotAdded();

// The edit: its confirmation, the warnings of an entitlement changing kind, its success and its failure.
Notice EditConfirmation(const Entry& entry);
Notice IndividualToStandardWarning(int rows, const QString& name, const QString& hoursText);
Notice StandardToIndividualWarning(int rows, const QString& name);
Notice CategoryModified();
Notice CategoryNotModified();

// The refusal of a change while the year holds records under the category, or under the time bank's four.
Notice RecordsUnderCategory(int records, const QString& name);
Notice RecordsUnderTimeBank(int records);

// The warnings that a removal or an edit deletes the employees' entitlement rows for good.
Notice RemovalDropsEntitlements(int rows, const QString& name);
Notice EditDropsEntitlements(int rows, const QString& name);

// An entitlement-row step of the edit that failed: the rows' new hours, their deletion, their new name.
Notice EntitlementsNotModified();
Notice EntitlementsNotRemoved();
Notice EntitlementsNotRenamed(const QString& name);

// The removal: its confirmation (of the time bank's four together), its success and its failure.
Notice RemoveConfirmation();
Notice TimeBankRemoveConfirmation(const QString& name);
Notice TimeBankRemoved();
Notice CategoryRemoved();
Notice CategoryNotRemoved();

// The addition of the time bank's four categories: its confirmation, its success and its failure.
Notice TimeBankConfirmation();
Notice TimeBankAdded();
Notice TimeBankFailed();
// A read that failed: the list, or the chosen category.
Notice ReadFailed(const QString& englishOperation, const QString& frenchOperation);
// The refusal of a change while the shown year is closed.
Notice YearClosed(const QString& fiscalYear);

}  // namespace CategoryRules
