#pragma once

#include <QString>

class Database;
class ReportRun;
struct ReportInputs;

// The extract of every attendance record of the shown fiscal year, time-bank records included: one
// row a record in sixteen columns holding the stored values nearly raw, for printing or export. No
// headings, no totals, landscape paper.

// A single-precision value as the shortest fixed-point text that reads back as the same value
// (7.5, 4, 0.33333334); not a finite number gives "0".
QString ExtractNumber(float value);

// Fills the run's grid: the titles, then the records by department, group, family name, first name,
// category and date (records of one date in table order); the day number as an integer, numbers by
// ExtractNumber, the comment whole, "Yes"/"No" for excused, the time written as stored, a Null as an
// empty cell; the title names the count. Returns "" once ready, or the no-data reason when the year
// has no record. Throws on a database failure; nothing is written.
QString RecordsExtract(ReportRun& run, Database& db, const ReportInputs& in);
