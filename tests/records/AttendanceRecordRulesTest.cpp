/*
 * Checks the plain functions behind the attendance-record window: duration arithmetic, the list of
 * factors, the time bars, the duration boxes and the English and French message texts. The tests
 * pass values in and compare results, without a window or a database. Factor to index and minute
 * to bar position are checked over their whole ranges, because a stored record has to find its way
 * back to the controls that produced it. Times of day travel as fractions of a day in storage and
 * as whole minutes between the bars and the boxes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/DayNumbers.h"
#include "records/AttendanceRecordRules.h"
#include "support/Fakes.h"

using namespace AttendanceRecordRules;

namespace {

// One row of input and expected output. The minutes may exceed 59 (0 h 90 is 1.5 hours), and the
// expected text also labels a failing row.
struct TotalsCase {
    int hours, minutes;
    bool wholeDay;
    float hoursPerDay, factor;
    int dates;
    float recordTotal, total;
    const char* text;
};

TEST(AttendanceRecordArithmetic, ConvertedTotalsFollowDurationFactorAndDates) {
    // The first row traced: 7 h 30 is 7.5 hours, times 1.5 gives 11.25 for one date, times 5 dates
    // gives 56.25, shown as 56:15. Whole-day rows take their hours from the working day instead of
    // the boxes, and hours past 99 keep all their digits.
    const TotalsCase cases[] = {
        {7, 30, false, 7.5f, 1.5f, 5, 11.25f, 56.25f, "56:15"},
        {0, 0, true, 7.5f, 1.0f, 2, 7.5f, 15.0f, "15:00"},
        {0, 0, true, 8.0f, 1.5f, 1, 12.0f, 12.0f, "12:00"},
        {0, 90, false, 0, 1.0f, 1, 1.5f, 1.5f, "01:30"},
        {0, 45, false, 7.5f, 1.0f, 3, 0.75f, 2.25f, "02:15"},
        {123, 15, false, 8.0f, 1.0f, 1, 123.25f, 123.25f, "123:15"},
        {0, 0, false, 7.5f, 2.0f, 4, 0, 0, "00:00"},
    };
    for (const TotalsCase& c : cases) {
        const Totals t = ComputeTotals(c.hours, c.minutes, c.wholeDay, c.hoursPerDay, c.factor, c.dates);
        EXPECT_FLOAT_EQ(t.recordTotal, c.recordTotal) << c.text;
        EXPECT_FLOAT_EQ(t.totalConverted, c.total) << c.text;
        EXPECT_EQ(t.text, QString::fromLatin1(c.text));
    }
}

TEST(AttendanceRecordArithmetic, TimeEnteredAndTheStoredWholeDay) {
    EXPECT_FLOAT_EQ(TimeEntered(true, 7.5f, 3, 0), 7.5f);
    EXPECT_FLOAT_EQ(TimeEntered(false, 7.5f, 4, 0), 4.0f);
    EXPECT_FLOAT_EQ(TimeEntered(false, 7.5f, 0, 20), 0.33333f);
    // The whole-day mark is stored only when the box is ticked and the factor is the list's first;
    // a ticked box with another factor is stored as an ordinary duration.
    EXPECT_TRUE(StoredWholeDay(true, Factor(0)));
    EXPECT_FALSE(StoredWholeDay(true, Factor(3)));
    EXPECT_FALSE(StoredWholeDay(false, Factor(0)));
}

TEST(AttendanceRecordArithmetic, EveryFactorIsFoundBackFromItsStoredValue) {
    for (int i = 0; i < kFactorCount; ++i) {
        // The factor is widened from float to double, as a database column returns it, so the
        // lookup must not depend on exact equality with a decimal such as 1.33.
        EXPECT_EQ(FactorIndexOf(static_cast<double>(Factor(i))), i) << FactorText(i).toStdString();
    }
    EXPECT_EQ(FactorText(2), QStringLiteral(" x 1.33"));
    EXPECT_EQ(FactorText(17), QStringLiteral(" x 3.75"));
    EXPECT_EQ(FactorIndexOf(1.333333), 2);  // rounded to two decimals, as the list shows it
    EXPECT_FALSE(FactorIndexOf(1.1).has_value());
    EXPECT_FALSE(FactorIndexOf(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(AttendanceRecordArithmetic, BarsShowWholeMinutesAndStoredTimesFindTheirSmallestPosition) {
    FakePlatform platform;
    EXPECT_EQ(BarMinute(0), 0);
    EXPECT_EQ(BarMinute(9999), 1439);
    EXPECT_EQ(BarCaption(9999), QStringLiteral("11:59 PM"));
    EXPECT_EQ(BarCaption(0), QStringLiteral("12:00 AM"));
    for (int minute = 0; minute < 1440; ++minute) {
        // Several bar positions share a minute, so the smallest is pinned down from both sides: it
        // reads the minute itself, and the position before it reads an earlier one. With 10000
        // steps to a day, 08:30 falls at 3541.67, so 3542 is the first position that shows it.
        const int p = SmallestBarForMinute(minute);
        ASSERT_EQ(BarMinute(p), minute) << minute;
        if (p > 0) {
            ASSERT_LT(BarMinute(p - 1), minute) << minute;
        }
    }
    EXPECT_EQ(BarCaption(SmallestBarForMinute(510)), QStringLiteral("08:30 AM"));
    EXPECT_EQ(BarCaption(SmallestBarForMinute(1020)), QStringLiteral("05:00 PM"));

    // Six decimals do not hit the minute exactly: 0.708333 times 1440 is 1019.9995, which must
    // round to 1020 and not be cut to 1019.
    EXPECT_EQ(StoredMinute(0.354167), 510);
    EXPECT_EQ(StoredMinute(0.708333), 1020);
    EXPECT_FLOAT_EQ(TimeFraction(510), 0.354167f);
    EXPECT_FLOAT_EQ(TimeFraction(1020), 0.708333f);
    // Rows another workstation wrote keep the bars within their range.
    EXPECT_EQ(StoredMinute(-0.5), 0);
    EXPECT_EQ(StoredMinute(2.0), 1439);
    EXPECT_EQ(StoredMinute(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(AttendanceRecordArithmetic, SpanBetweenTheBarsFillsOrEmptiesTheBoxes) {
    ASSERT_TRUE(SpanBetween(510, 1020).has_value());
    EXPECT_EQ(SpanBetween(510, 1020)->hours, 8);
    EXPECT_EQ(SpanBetween(510, 1020)->minutes, 30);
    // 480 to 965 is 485 minutes, or 8 h 05: the minutes are what remains after the full hours.
    EXPECT_EQ(SpanBetween(480, 965)->minutes, 5);
    // An end equal to or before the start gives no span at all, not a zero or negative one.
    EXPECT_FALSE(SpanBetween(600, 600).has_value());
    EXPECT_FALSE(SpanBetween(600, 0).has_value());
}

TEST(AttendanceRecordArithmetic, DurationBoxesTakeWholeNumbersUpTo32767Only) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // Empty text is accepted so that a box can be cleared while typing. The last row is a digit
    // outside ASCII, which must be refused although Unicode classes it as a digit.
    const Case cases[] = {{"", true},    {"0", true},   {"32767", true}, {"32768", false}, {"12a", false},
                          {"-1", false}, {"+1", false}, {" 1", false},   {"1.5", false},   {"٣", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptableDurationText(QString::fromUtf8(c.text)), c.accepted) << c.text;
    }
    EXPECT_EQ(WholeNumber(QString()), 0);
    EXPECT_EQ(WholeNumber(QStringLiteral("007")), 7);
    EXPECT_FALSE(WholeNumber(QStringLiteral("99999")).has_value());
    // A carriage return followed by a line feed counts as one break and leaves one space, not two.
    EXPECT_EQ(CommentWithoutLineBreaks(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a b c d"));
}

TEST(AttendanceRecordArithmetic, StoredDurationsFillTheBoxesAndTheWorkingDayIsCompared) {
    EXPECT_EQ(BoxesOfTimeEntered(7.5f).hours, 7);
    EXPECT_EQ(BoxesOfTimeEntered(7.5f).minutes, 30);
    EXPECT_EQ(BoxesOfTimeEntered(123.25f).hours, 123);
    EXPECT_EQ(BoxesOfTimeEntered(123.25f).minutes, 15);
    // 0.33333 hours is 19.9998 minutes, so the boxes need rounding to show 20 again.
    EXPECT_EQ(BoxesOfTimeEntered(0.33333f).minutes, 20);
    EXPECT_TRUE(LongerThanWorkingDay(7, 45, 7.5f));
    EXPECT_FALSE(LongerThanWorkingDay(7, 30, 7.5f));
    EXPECT_FALSE(LongerThanWorkingDay(20, 0, 0));  // irregular hours are never warned
}

TEST(AttendanceRecordTexts, RemovalConfirmationListsTheDatesInBothLanguages) {
    FakePlatform platform;
    const QString dates = RemovalDates({DateSerial(2026, 3, 5), DateSerial(2026, 11, 20)});
    EXPECT_EQ(dates, QStringLiteral("05-Mar, 20-Nov, "));
    EXPECT_EQ(ConfirmRemoval(true, "Ann", "Smith", "Vacation", dates).text,
              QStringLiteral("Remove the following record(s) from your database?\r\n\r\nEmployee: Ann Smith\r\n"
                             "Category: Vacation\r\nDate(s):  05-Mar, 20-Nov, "));
    EXPECT_EQ(ConfirmRemoval(false, "Ann", "Smith", "Vacances", dates).text,
              QString::fromUtf8("Voulez-vous annuler les entrées d'absentéisme suivantes?\r\n\r\nEmployé: Ann Smith\r\n"
                                "Catégorie: Vacances\r\nDate(s):  05-Mar, 20-Nov, "));
    EXPECT_EQ(ConfirmRemoval(false, "", "", "", "").buttons, 9);
    EXPECT_EQ(RemovalDone(true, 1, 2).text, QStringLiteral("1 records out of 2 have been removed!"));
    EXPECT_EQ(WriteDone(true, false, 1).text, QStringLiteral("The new attendance record was added to your database!"));
    EXPECT_EQ(WriteDone(true, false, 3).text, QStringLiteral("3 new attendance records were added to your database!."));
}

}  // namespace
