#pragma once

#include <optional>

#include "fiscal_years/FiscalYearRules.h"

// The refusals of the File menu's upkeep items, each a pure check of the program state. Every item
// runs its own checks in one order: closed year, administrator only, no department, no fiscal year;
// the first that applies is shown and the item stops, changing nothing.
namespace UpkeepGuards {

using Notice = FiscalYearRules::Notice;

// A fiscal year is shown and it is closed.
std::optional<Notice> ClosedYear();
// The same refusal for the shown year whatever the program state says of it: a write found the year
// closed by another workstation since it was shown.
Notice ClosedYearNotice();
// The main window's department list holds no entry at all.
std::optional<Notice> NoDepartment(int departmentListCount);
// No fiscal year is shown; reminderSeconds 30 makes the box beep until it is answered.
std::optional<Notice> NoFiscalYear(int reminderSeconds);

}  // namespace UpkeepGuards
