#pragma once

#include <QString>

class Database;
class ReportRun;
struct ReportInputs;

// The absenteeism cost reports: the time recorded in the shown fiscal year under a category that
// constitutes an absence, times the employee's hourly rate. Nothing is stored: every figure is
// summed from the records when the report is made. Times show as decimal hours and amounts in the
// workstation's currency form, whatever the program's language.

// The time text of a total that is exactly 0.
inline constexpr const char* kNoCostTime = "    ---- ";

// A total's time text: a blank and the total as "0.00" with the regional decimal separator, or
// the zero text for exactly 0.
QString CostTimeText(double hours);

// The global report: every active employee of the year with an hourly rate, under department and
// group headings, an employee heading, one row per absence category and his total line. Returns the
// reason when no such employee or no absence category exists; throws on a failure.
QString GlobalAbsenteeismCost(ReportRun& run, Database& db, const ReportInputs& in);

// The individual report: the selected employee's own row of the year, whether active or not, one
// row per absence category and his total line. Fails with 3021 "No current record." when his row
// is missing; returns the reason when he has no rate or no absence category exists.
QString IndividualAbsenteeismCost(ReportRun& run, Database& db, const ReportInputs& in);

// The cost of one category (its shown name): one row per active employee with an hourly rate, a
// block per department and group closed by the block's total, no grand total. Returns the reason
// when no such employee exists; throws on a failure.
QString GlobalAbsenteeismCostOfCategory(ReportRun& run, Database& db, const ReportInputs& in, const QString& category);
