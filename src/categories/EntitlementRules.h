#pragma once

#include <QString>

#include "categories/CategoryRules.h"

// The rules of the entitlements window, free of any window: the amounts typed as days, hours and
// minutes turned into the decimal hours stored (in single precision, days by repeated addition),
// stored hours split back into the three boxes, the shown total, the save's checks, its
// confirmation text and every message of the window in the language in force.
namespace EntitlementRules {

using CategoryRules::Notice;

// Three amount boxes as typed.
struct Amounts {
    QString days, hours, minutes;
};

struct Entry {
    Amounts entitlement;
    Amounts balance;
    bool owedTo = false;
    bool owedBy = false;
};

// Days add the hours of a working day once per day; hours add their value; minutes add
// minutes x 10 / 600 rounded to single precision. Empty boxes add nothing.
float SumAmounts(const Amounts& amounts, float hoursPerWorkingDay);

struct Computed {
    float annual = 0;
    float carried = 0;  // negative when owed by the employee
    float total = 0;    // annual + carried, taken to five decimals
};
Computed Compute(const Entry& entry, float hoursPerWorkingDay);

// The total the window shows: days with " days " in front when the employee has regular hours, a
// negative total wrapped in "-(" and ")". A balance with no owed box ticked counts as owed to him.
QString TotalText(const Entry& entry, float hoursPerWorkingDay);

// Stored hours back into the boxes: whole working days (only with regular hours; "0" otherwise, also
// for the hidden day box), the whole hours of the rest and its minutes. The sign is not kept.
Amounts SplitHours(float hours, float hoursPerWorkingDay);

// What a save refuses before it asks anything; nothing when it may go on.
struct SaveCheck {
    bool refused = false;
    Notice notice;
};
SaveCheck CheckSave(const Entry& entry, const Computed& values, bool noEntitlement, const QString& firstName,
                    const QString& familyName, const QString& category);

QString ConfirmationText(bool create, const QString& firstName, const QString& familyName, const QString& category,
                         const Entry& entry, float carried);

Notice NoMonitoredCategory();
Notice SaveFirst();
Notice ConfirmNoEntitlement(const QString& firstName, const QString& familyName, const QString& category);
Notice Confirm(const QString& text);
Notice RowNotFound();
Notice AddFailed();

}  // namespace EntitlementRules
