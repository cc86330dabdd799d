#pragma once

#include <QDate>
#include <QtGlobal>

// Dates are held as day numbers: whole days since 30 December 1899 (day 0), so 1 January 2000 is
// 36526 and days before it are negative. The calendar is the Gregorian one throughout, for years 1
// and later.

// The day number of a date; 0 for an invalid date.
qint32 DayNumber(const QDate& date);

// The date of a day number.
QDate DateFromDayNumber(qint32 day);

// The day number of a year, month and day, carrying out-of-range months and days into the
// neighbouring months and years: month 13 is January of the next year, month 0 December of the year
// before, day 0 the last day of the month before, 29 February of a common year 1 March, day 32 of
// January 1 February. Negative months and days carry the same way. Years are taken as written (no
// two-digit year is widened).
qint32 DateSerial(int year, int month, int day);

// The weekday of a day number: 1 = Sunday, 2 = Monday, ..., 7 = Saturday.
int WeekdayOf(qint32 day);

// The parts of a day number's date.
int YearOf(qint32 day);
int MonthOf(qint32 day);
int DayOf(qint32 day);
