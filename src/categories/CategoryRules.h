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

enum class Warning { None, W2, E2, E3 };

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

Notice M6NameUsed();
Notice M7NotAnAbsence(const QString& name);
Notice C1ConfirmCreation(const Entry& entry);
Notice C2Created();
Notice C3CreationFailed();
Notice E1ConfirmEdit(const Entry& entry);
Notice E2IndividualToStandard(int rows, const QString& name, const QString& hoursText);
Notice E3StandardToIndividual(int rows, const QString& name);
Notice E4Edited();
Notice E5EditFailed();
Notice R1HasRecords(int records, const QString& name);
Notice R2TimeBankHasRecords(int records);
Notice W1RemovalWarning(int rows, const QString& name);
Notice W2PurgeWarning(int rows, const QString& name);
Notice F1RowsNotModified();
Notice F2RowsNotRemoved();
Notice F3RowsNotRenamed(const QString& name);
Notice D1ConfirmRemoval();
Notice D2ConfirmTimeBankRemoval(const QString& name);
Notice D3TimeBankRemoved();
Notice D4Removed();
Notice D5RemovalFailed();
Notice TimeBankConfirmation();
Notice TimeBankAdded();
Notice TimeBankFailed();
// A read that failed: the list, or the chosen category.
Notice ReadFailed(const QString& englishOperation, const QString& frenchOperation);
// The refusal of a change while the shown year is closed.
Notice YearClosed(const QString& fiscalYear);

}  // namespace CategoryRules
