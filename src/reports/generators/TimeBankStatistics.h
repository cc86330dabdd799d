#pragma once

#include <QString>

class Database;
class ReportRun;
struct ReportInputs;

// The time-bank statistics: for each employee the hours of the shown fiscal year under each of the
// four time-bank categories (both language names summed) and the balance, owed to him when positive,
// owed by him when negative. Nothing is stored: every figure is summed from the records.

// A time-bank amount or balance of exactly 0.
inline constexpr const char* kTimeBankZero = "    ----   ";

// The cell of an amount: the zero text for exactly 0, otherwise a blank and the days form of the
// amount written with five decimals, so a residue under half a minute shows as 0 days 00:00.
QString TimeBankValueCell(double hours, float hoursPerWorkingDay, bool english);

// The global report: every active employee of the year under department and group headings 300
// twips high. Returns the no-data reason when the year holds no time-bank record; a year without an
// active employee fails with 3021 "No current record."; throws on a failure.
QString GlobalTimeBankStatistics(ReportRun& run, Database& db, const ReportInputs& in);

// The individual report: the selection as the main window holds it. Returns the no-data reason when
// he has no time-bank record in the year; throws on a failure.
QString IndividualTimeBankStatistics(ReportRun& run, Database& db, const ReportInputs& in);
