#pragma once

#include <QString>

// Durations are decimal hours in single precision everywhere in the program (7 h 30 min = 7.5).
// These functions turn typed hours and minutes into decimal hours, and decimal hours into the text
// the program shows: HH:MM (at least two digits of hours, no limit at 24), optionally preceded by a
// number of whole working days, a negative value wrapped in "-(" and ")".

struct DurationConversion {
    float minutesFraction;  // the minutes as a fraction of an hour, rounded to five decimals
    float decimalHours;     // hours + minutesFraction, in single precision
};

// Hours and minutes typed by the user as decimal hours. Minutes are not limited to 0..59: 0 hours and
// 90 minutes give 1.5. Both 0 give 0; a caller that must tell "nothing typed" from 0 does so itself.
DurationConversion ConvertHoursAndMinutes(float hours, float minutes);

struct FormattedDuration {
    QString text;    // "07:30", "2 days 01:00", "-(01:30)"
    float hours;     // the whole hours shown (of the rest after the days, when days are split off)
    float minutes;   // the minutes shown, 0..59
    bool daysSplit;  // whether whole working days were split off (and written in front of the text)
    float days;      // the number of whole working days split off; 0 when daysSplit is false
};

// Decimal hours as the program shows them. With showDays and a working day longer than 0 hours, the
// whole working days are split off first and written in front, also when there are none
// ("0 days 03:30"); the word is " days " when language is "English", " jours " for any other value,
// the same for one day. A working day of 0 hours (irregular hours) never splits. The value is taken
// to five decimals, and minutes are rounded to the nearest whole minute, so 7.995 shows "08:00".
// A value that is not a finite number shows as 0.
FormattedDuration FormatDuration(float decimalHours, bool showDays, float hoursPerWorkingDay, const QString& language);

// The same for decimal hours held as text with a point as decimal separator ("007.50000", "-1.5").
// Only the number the text starts with counts; an empty text, or one that does not start with a
// number, counts as 0.
FormattedDuration FormatDuration(const QString& decimalHoursText, bool showDays, float hoursPerWorkingDay,
                                 const QString& language);

// Plain HH:MM without days, for the many places that show a duration on its own.
QString FormatHoursText(float decimalHours);
