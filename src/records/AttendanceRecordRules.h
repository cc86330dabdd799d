#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/FiscalYearGuard.h"
#include "core/MessageDoor.h"

// The arithmetic and the texts of the attendance-record window and of the record commands: the
// eighteen time conversion factors, the start and end bars, the converted total, the validation of
// the duration, and every message the records subsystem shows. Nothing here touches a widget or the
// database.
namespace AttendanceRecordRules {

// ---- Time conversion factors ----
constexpr int kFactorCount = 18;
// The factor of item index (single precision nearest to its two-decimal value); 1 outside 0..17.
float Factor(int index);
// " x 1.00" .. " x 3.75".
QString FactorText(int index);
// The item whose factor, rounded to two decimals, equals the stored factor rounded to two decimals;
// nothing when none does (a factor another program wrote).
std::optional<int> FactorIndexOf(double stored);

// ---- Start and end bars (0 to 9999: v ten-thousandths of a day, v × 8.64 seconds) ----
constexpr int kBarMaximum = 9999;
// The whole minute of the day that position v shows (its seconds dropped).
int BarMinute(int value);
// The smallest position that shows a minute (0 .. 1439).
int SmallestBarForMinute(int minute);
// The minute of the day nearest to a stored fraction of a day; a value outside 0..1 or not a number
// is held within the day, so the bars stay within their range.
int StoredMinute(double fraction);
// A minute of the day as a fraction of a day rounded to six decimals (08:30 gives 0.354167).
float TimeFraction(int minute);
// The caption under a bar: the 12-hour time of the regional formats.
QString BarCaption(int value);
// The caption of a bar that was never moved since the window opened.
inline QString UntouchedCaption() {
    return QStringLiteral("00:00am");
}
// The duration boxes filled from the two bars' minutes: nothing (both emptied) when the start is not
// before the end, else the span's whole hours and remaining minutes.
struct Span {
    int hours = 0;
    int minutes = 0;
};
std::optional<Span> SpanBetween(int startMinute, int endMinute);

// ---- Duration boxes ----
constexpr int kLargestWholeNumber = 32767;
// A box's whole number: 0 when empty; nothing when it holds anything but digits or more than 32767.
std::optional<int> WholeNumber(const QString& text);
// What a digits-only box keeps of typed or pasted text: nothing when a character is not a digit or
// the number would pass 32767 (the edit is refused like a filtered key).
bool AcceptableDurationText(const QString& text);
// A pasted comment keeps its text on one line: each line break becomes a blank.
QString CommentWithoutLineBreaks(const QString& text);

// ---- Converted total ----
struct Totals {
    float recordTotal = 0;     // msngRecordTotalTime: one record's TotalTime
    float totalConverted = 0;  // msngTotalConvertedTime: every picked date together
    QString text;              // txtCONVERTED_TIME, HH:MM
};
Totals ComputeTotals(int hours, int minutes, bool wholeDay, float hoursPerWorkingDay, float factor, int dateCount);
// The TimeEntered of a record: the working day for a whole day, else the boxes' decimal hours.
float TimeEntered(bool wholeDay, float hoursPerWorkingDay, int hours, int minutes);
// WholeDay is stored only for a whole day at factor 1.00.
inline bool StoredWholeDay(bool wholeDayChecked, float factor) {
    return wholeDayChecked && factor == 1.0f;
}
// The boxes of a stored partial-day duration (7.5 gives 7 and 30; 123.25 gives 123 and 15).
Span BoxesOfTimeEntered(float timeEntered);
// The entered duration is longer than a regular working day (never for irregular hours).
bool LongerThanWorkingDay(int hours, int minutes, float hoursPerWorkingDay);

// ---- Messages ----
struct Notice {
    QString title, text;
    int buttons = 0;
    int picture = kPictureWarning;
    QString caption1, caption2, caption3;
};
qint16 Show(const Notice& notice);
inline bool IsYes(qint16 answer) {
    return answer == 6;
}

// Record commands of the calendar.
Notice WeekViewRefusal(bool english);
Notice ClosedYearRefusal(bool english, const QString& fiscalYear);
// A record dated outside its fiscal year's stored dates (another workstation moved them since the
// calendar was laid out): the year, its first and last day and the date, each formatted already.
Notice DateOutsideYear(bool english, const QString& fiscalYear, const QString& startDate, const QString& endDate,
                       const QString& date);
// What a write refused by the fiscal year's check shows: the closed-year refusal, or the date outside
// the year with the year's dates as the write found them (yyyy/MM/dd, as the record window lists dates).
Notice YearRefusal(bool english, const QString& fiscalYear, const FiscalYearGuard::Verdict& verdict);
Notice NoEmployee(bool english);
Notice NoCategory(bool english);
Notice NoDates(bool english);
Notice NoDate(bool english);
Notice NothingMarked(bool english);
QString CreateInstructions(bool english);
QString ModifyInstructions(bool english);
QString RemoveInstructions(bool english);
// dates: "dd-mmm" each followed by ", ", built by the caller from the regional month abbreviations.
Notice ConfirmRemoval(bool english, const QString& firstName, const QString& familyName, const QString& category,
                      const QString& dates);
Notice RemovalDone(bool english, int removed, int marked);
// The "dd-mmm, " list of the confirmation.
QString RemovalDates(const std::vector<qint32>& dates);

// Checks on a picked date.
struct ListedRecord {
    QString category;
    bool wholeDay = false;
    float totalTime = 0;
};
Notice OtherRecordsOnDate(bool english, const QString& firstName, const QString& familyName, const QString& longDate,
                          const std::vector<ListedRecord>& records);
Notice IncompleteRemoval(bool english, int removed, int listed);
Notice NotAWorkingDay(bool english, int weekday, const QString& firstName, const QString& familyName);
Notice HolidayQuestion(bool english, const QString& longDate, const QString& holidayName);
Notice GroupNotFound(bool english, const QString& firstName, const QString& familyName, const QString& group);
Notice SmallGroup(bool english, const QString& group, int minimum, int size);
Notice MinimumStaffNotMet(bool english, int absent, const QString& group, const QString& longDate,
                          const QString& firstName, const QString& familyName, int minimum);

// The attendance-record window.
QString WindowCaption(bool english);
Notice MissingDuration(bool english);
Notice LongerThanWorkingDayQuestion(bool english, const QString& firstName, const QString& familyName,
                                    const QString& hoursPerDay);
Notice ExitQuestion(bool english, bool modify);
// The confirmation; datesText is the dates of the list joined by ", " (create) or the one date.
Notice ConfirmWrite(bool english, bool modify, const QString& firstName, const QString& familyName,
                    const QString& category, const QString& convertedTime, const QString& datesText);
Notice WriteDone(bool english, bool modify, int written);
Notice WriteFailed(bool english);
Notice RecordNotFound(bool english);
Notice ModificationFailed(bool english);

}  // namespace AttendanceRecordRules
