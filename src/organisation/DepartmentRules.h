#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "fiscal_years/FiscalYearRules.h"

// What the departments window checks and says, free of any window: which boxes count as filled, the
// packing of the groups into their eight positions, the minimum staff each position can hold, the
// confirmations and every message in the language in force.
namespace DepartmentRules {

using Notice = FiscalYearRules::Notice;

constexpr int kGroups = 8;
constexpr int kGroupNameLength = 35;
// The minimum staff fields are 16-bit: a larger number would be stored as text.
constexpr int kMaximumStaff = 32767;

// The window's boxes as typed: the department box, then each group box with its minimum box.
struct Entry {
    QString department;
    std::array<QString, kGroups> groups;
    std::array<QString, kGroups> minimums;
};

// A department as stored: groups packed from position 1, minimums beside them, "" and 0 after the last.
struct Department {
    QString name;
    std::array<QString, kGroups> groups;
    std::array<qint16, kGroups> minimums{};
    int GroupCount() const;
};

// A box of blanks only counts as empty: an empty name between stored groups would break the packing
// that every reader of the groups relies on.
bool IsFilled(const QString& text);

// The first check of Create and Edit: a department name, and a minimum beside every filled group.
struct Validation {
    bool passed = true;
    std::optional<Notice> notice;
    bool focusDepartment = false;  // the name was missing
    int groupCount = 0;            // filled group boxes, counted afresh
};
Validation ValidateInformation(const Entry& entry);

// The row an entry stores: the name and the filled groups trimmed, packed in box order with their
// minimums. Nothing when a filled group's minimum is not a whole number from 0 to 32767.
std::optional<Department> Pack(const Entry& entry);

// Whether the name, trimmed, matches (letter case aside) one of names other than except (exact).
bool NameTaken(const std::vector<QString>& names, const QString& typed, const QString& except = QString());

// The edit's reading of the boxes against the groups loaded, position by position.
struct EditChanges {
    std::vector<int> removed;  // positions whose loaded group's box is now empty
    std::vector<int> renamed;  // positions whose loaded group's box holds another text (exact)
    bool departmentRenamed = false;
};
EditChanges CompareWithLoaded(const Entry& entry, const QString& selectedDepartment,
                              const std::array<QString, kGroups>& loadedGroups);

// The texts of the window's messages, in the language in force (each with its buttons, picture and
// 30-second reminder).
Notice NameMissing();
Notice MinimumMissing();
Notice NameAlreadyUsed();
Notice CreateConfirmation(const Entry& entry, int groupCount);
Notice DepartmentAdded();
Notice DepartmentNotAdded();
Notice RecordsExist(int count, const QString& department);
Notice EmployeesExist(int count);
Notice RemoveConfirmation(const QString& department);
Notice DepartmentRemoved();
Notice DepartmentNotRemoved();
Notice GroupRemovalRefused(int count, const QString& oldGroup);
Notice GroupEmployeesAffected(int count, const QString& oldGroup, const QString& newGroup);
Notice DepartmentEmployeesAffected(int count, const QString& oldDepartment, const QString& newDepartment);
Notice EditConfirmation(const Entry& entry);
Notice EditDone();
Notice EditFailed();

}  // namespace DepartmentRules
