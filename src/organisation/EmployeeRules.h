#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "fiscal_years/FiscalYearRules.h"

// What the employees window checks and says, free of any window: the order of the entry checks with
// the completion of hours and minutes, the hours per working day and the hourly rate as stored, the
// confirmations and the messages in the language in force.
namespace EmployeeRules {

using Notice = FiscalYearRules::Notice;

constexpr int kNameLength = 35;
constexpr int kEmployeeIdLength = 20;
constexpr int kMaximumHours = 23;
constexpr int kMaximumMinutes = 59;

// The window's entries as typed; the checks may complete hours and minutes in place.
struct Entry {
    QString listDepartment;  // the department picked in the list; "" when none
    QString listGroup;       // the group picked; "" for none
    int groupsListed = 0;    // how many groups the picked department has
    QString familyName, firstName, employeeId;
    QString hours, minutes;
    QString hourlyRate;
    bool irregularHours = false;
    bool irregularWeeks = false;
    std::array<bool, 7> days{};  // Sunday .. Saturday
};

// Shows a notice or asks a question, returning the answer code (6 Yes, 7 No, 1 OK, 2 closed).
using Asker = std::function<qint16(const Notice&)>;

// The box that takes the focus after a refusal.
enum class Focus { Stay, FamilyName, FirstName, EmployeeId, Hours };

struct Validation {
    bool passed = false;
    Focus focus = Focus::Stay;
};

// The entry checks in their order, showing the first refusal or question that applies through ask:
// no department; the group question (Yes goes back to the user); family name, first name, ID (blanks
// only count as empty); no hours; the completion of hours and minutes ("8" and "" give "08" and
// "00"); more than 12 hours asks (No goes back); no working day.
Validation ValidateInformation(Entry& entry, const Asker& ask);

// A box holding more than its limit (23 hours, 59 minutes) is refused when it is left.
bool HoursTooLarge(const QString& hoursText);
bool MinutesTooLarge(const QString& minutesText);

// The hours per working day an entry stores: hours plus the minutes' share, to five decimals; 0 with
// irregular hours, empty boxes, or 0 and 0.
float HoursPerWorkingDay(const Entry& entry);

// The rate box read as an amount of money: digits with at most one point, a leading "$" accepted
// when allowDollar; empty gives 0. Nothing for any other text or beyond the currency's range.
std::optional<double> ParseHourlyRate(const QString& text, bool allowDollar);
// "$00.00": a dollar sign, at least two digits before the point, two after it ($12.50, $07.00).
QString FormatRate(double rate);

// The working days an entry stores (all false with irregular days).
std::array<bool, 7> WorkingDays(const Entry& entry);

// The confirmation of a creation and of an edit, from the entries as completed.
Notice CreateConfirmation(const Entry& entry);
Notice EditConfirmation(const Entry& entry);

// Messages of the creation.
// The refusal of a name and ID the department already lists.
Notice AlreadyInDepartment(const Entry& entry);
// The question whether the same person, listed in another department, is meant.
Notice SamePersonElsewhere(const QString& department);
// The employee added, with the lines of the user account when one was made.
Notice EmployeeAdded(const QString& username, const QString& password);
// The question whether to enter the new employee's entitlements now, for the `count` categories that
// need one for each employee.
Notice IndividualEntitlements(int count, const Entry& entry);
// The question whether to stop entering entitlements while `left` are still to enter.
Notice StopEntitlements(int left, const Entry& entry);
// The failure of the creation, asking the user to try again.
Notice EmployeeNotAdded();
// The failure of the user account's own assignment.
Notice AccountNotAssigned(int code, const QString& description);

// Messages of the pick, the edit, the deactivation and the removal; names and ID as picked.
Notice ReactivateQuestion(const QString& firstName, const QString& familyName);
Notice RecordsExist(int count, const QString& firstName, const QString& familyName);
Notice EmployeeModified();
Notice NotLocated(const QString& firstName, const QString& familyName, const QString& employeeId);
Notice DeactivateQuestion(const QString& firstName, const QString& familyName);
Notice EmployeeDeactivated();
Notice RemoveQuestion(const QString& firstName, const QString& familyName, const QString& employeeId,
                      const QString& department);
Notice EmployeeRemoved();
Notice EmployeeNotRemoved();

}  // namespace EmployeeRules
