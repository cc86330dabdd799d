/*
 * Pins the conversion between calendar dates and signed day numbers, where day 0 is 30 December
 * 1899 and earlier dates are negative. Fixed anchors are checked in both directions, then a sweep
 * compares weekdays and round trips with QDate's own calendar. A second table feeds DateSerial
 * months and days outside their usual ranges and expects them to carry into the neighbouring
 * months and years.
 */
#include <gtest/gtest.h>

#include "core/DayNumbers.h"

namespace {

struct SerialCase {
    int year;
    int month;
    int day;
    QDate date;
};

struct AnchorCase {
    QDate date;
    qint32 dayNumber;
    int weekday;  // 1 = Sunday ... 7 = Saturday
};

}  // namespace

TEST(DayNumbers, AnchorsAndWeekdays) {
    const AnchorCase anchors[] = {
        {QDate(1899, 12, 30), 0, 7},       {QDate(1899, 12, 31), 1, 1},     {QDate(1900, 1, 1), 2, 2},
        {QDate(1899, 12, 29), -1, 6},      {QDate(1900, 3, 1), 61, 5},      {QDate(2000, 1, 1), 36526, 7},
        {QDate(2000, 2, 29), 36585, 3},    {QDate(2024, 12, 25), 45651, 4}, {QDate(1800, 1, 1), -36522, 4},
        {QDate(9999, 12, 31), 2958465, 6},
    };
    for (const AnchorCase& c : anchors) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DayNumber(c.date), c.dayNumber);
        EXPECT_EQ(DateFromDayNumber(c.dayNumber), c.date);
        EXPECT_EQ(DateSerial(c.date.year(), c.date.month(), c.date.day()), c.dayNumber);
        EXPECT_EQ(WeekdayOf(c.dayNumber), c.weekday);
        EXPECT_EQ(YearOf(c.dayNumber), c.date.year());
        EXPECT_EQ(MonthOf(c.dayNumber), c.date.month());
        EXPECT_EQ(DayOf(c.dayNumber), c.date.day());
    }
    // An invalid date shares number 0 with 30 December 1899, so the number alone cannot tell the
    // two apart.
    EXPECT_EQ(DayNumber(QDate()), 0);

    // Every weekday of a long stretch, both sides of day 0, against the calendar's own count.
    for (qint32 day = -1000; day <= 80000; day += 13) {
        // The step of 13 shares no factor with 7, so successive samples run through all seven
        // weekdays.
        const QDate date = DateFromDayNumber(day);
        // QDate counts Monday as 1 to Sunday as 7; the remainder plus 1 makes Sunday 7 % 7 + 1 = 1
        // and Saturday 6 + 1 = 7.
        ASSERT_EQ(WeekdayOf(day), date.dayOfWeek() % 7 + 1) << day;
        ASSERT_EQ(DateSerial(date.year(), date.month(), date.day()), day) << day;
    }
}

TEST(DayNumbers, DateSerialCarriesMonthsAndDays) {
    // Months carry first, then days count from that month's first: month 14 of 2024 is February
    // 2025, and its day 0 is 31 January 2025.
    const SerialCase cases[] = {
        {2024, 13, 1, QDate(2025, 1, 1)},   {2024, 0, 15, QDate(2023, 12, 15)},  {2024, 3, 0, QDate(2024, 2, 29)},
        {2023, 3, 0, QDate(2023, 2, 28)},   {2023, 2, 29, QDate(2023, 3, 1)},    {1900, 2, 29, QDate(1900, 3, 1)},
        {2024, 2, 29, QDate(2024, 2, 29)},  {2024, 1, 32, QDate(2024, 2, 1)},    {2024, 1, 0, QDate(2023, 12, 31)},
        {2024, 1, -1, QDate(2023, 12, 30)}, {2024, -1, 1, QDate(2023, 11, 1)},   {2024, -12, 1, QDate(2022, 12, 1)},
        {2024, 25, 1, QDate(2026, 1, 1)},   {2024, 24, 31, QDate(2025, 12, 31)}, {2024, 1, 366, QDate(2024, 12, 31)},
        {2023, 12, 32, QDate(2024, 1, 1)},  {2024, 14, 0, QDate(2025, 1, 31)},   {2000, 1, 1, QDate(2000, 1, 1)},
    };
    for (const SerialCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const qint32 day = DateSerial(c.year, c.month, c.day);
        EXPECT_EQ(DateFromDayNumber(day), c.date);
        EXPECT_EQ(day, DayNumber(c.date));
    }
}
