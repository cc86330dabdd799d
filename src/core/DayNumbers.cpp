#include "core/DayNumbers.h"

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date, for any year including 0 and negative
// years (astronomical numbering); valid for any month 1..12 and day 1..31 of that month.
qint64 DaysFromCivil(qint64 year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Day 0 counted from 1 January 1970.
const qint64 kEpochFromUnix = DaysFromCivil(1899, 12, 30);

qint64 FloorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

const QDate& Epoch() {
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

}  // namespace

qint32 DayNumber(const QDate& date) {
    if (!date.isValid()) {
        return 0;
    }
    return static_cast<qint32>(Epoch().daysTo(date));
}

QDate DateFromDayNumber(qint32 day) {
    return Epoch().addDays(day);
}

qint32 DateSerial(int year, int month, int day) {
    // Months carry into years first; the day is then counted from the first of the resulting month,
    // which is what makes day 0 the last day of the month before.
    const qint64 monthIndex = static_cast<qint64>(month) - 1;
    const qint64 fullYear = static_cast<qint64>(year) + FloorDiv(monthIndex, 12);
    const int monthOfYear = static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
    const qint64 first = DaysFromCivil(fullYear, monthOfYear, 1) - kEpochFromUnix;
    return static_cast<qint32>(first + static_cast<qint64>(day) - 1);
}

int WeekdayOf(qint32 day) {
    // Day 0 was a Saturday; shifted by six, Sundays fall on multiples of seven.
    const qint64 shifted = static_cast<qint64>(day) + 6;
    return static_cast<int>(shifted - FloorDiv(shifted, 7) * 7) + 1;
}

int YearOf(qint32 day) {
    return DateFromDayNumber(day).year();
}

int MonthOf(qint32 day) {
    return DateFromDayNumber(day).month();
}

int DayOf(qint32 day) {
    return DateFromDayNumber(day).day();
}
