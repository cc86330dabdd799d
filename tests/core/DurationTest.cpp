#include <gtest/gtest.h>

#include "core/Duration.h"

#include <limits>

namespace {

struct FormatCase {
    const char* input;  // decimal hours as callers hand them over, as text
    bool showDays;
    float hoursPerDay;
    const char* language;
    const char* text;
    float hours;
    float minutes;
    bool daysSplit;
    float days;
};

struct ConversionCase {
    float hours;
    float minutes;
    float minutesFraction;
    float decimalHours;
};

}  // namespace

TEST(Duration, ConvertsAndFormatsEveryCase) {
    const FormatCase formats[] = {
        {"7.5", false, 7.5f, "English", "07:30", 7, 30, false, 0},
        {"0.25", false, 0, "French", "00:15", 0, 15, false, 0},
        {"123.0833", false, 0, "English", "123:05", 123, 5, false, 0},
        {"-1.5", false, 0, "English", "-(01:30)", 1, 30, false, 0},
        {"", false, 0, "English", "00:00", 0, 0, false, 0},
        {"7.99999", false, 0, "English", "08:00", 8, 0, false, 0},
        {"16", true, 7.5f, "English", "2 days 01:00", 1, 0, true, 2},
        {"16", true, 7.5f, "French", "2 jours 01:00", 1, 0, true, 2},
        {"16", true, 7.5f, "", "2 jours 01:00", 1, 0, true, 2},
        {"3.5", true, 7.5f, "English", "0 days 03:30", 3, 30, true, 0},
        {"15", true, 7.5f, "English", "2 days 00:00", 0, 0, true, 2},
        {"-16", true, 7.5f, "English", "-(2 days 01:00)", 1, 0, true, 2},
        {"16", true, 0, "English", "16:00", 16, 0, false, 0},
        {"37.5", true, 0, "French", "37:30", 37, 30, false, 0},
        // A fraction that rounds to a full hour is carried into the hours.
        {"0.99999", false, 0, "English", "01:00", 1, 0, false, 0},
        {"7.995", false, 0, "English", "08:00", 8, 0, false, 0},
        // One day keeps the plural word.
        {"7.5", true, 7.5f, "English", "1 days 00:00", 0, 0, true, 1},
        {"-12.5", true, 7.5f, "English", "-(1 days 05:00)", 5, 0, true, 1},
        {"18.25", true, 7.5f, "English", "2 days 03:15", 3, 15, true, 2},
        // Under half a minute shows nothing; two and a half minutes round up.
        {"0.00833", false, 0, "English", "00:00", 0, 0, false, 0},
        {"0.04167", false, 0, "English", "00:03", 0, 3, false, 0},
        // Days whose length has no exact binary form still divide a whole number of them exactly.
        {"36.5", true, 7.3f, "English", "5 days 00:00", 0, 0, true, 5},
        {"21.9", true, 7.3f, "English", "3 days 00:00", 0, 0, true, 3},
        {"67.2", true, 8.4f, "French", "8 jours 00:00", 0, 0, true, 8},
        {"1839.2", true, 7.6f, "English", "242 days 00:00", 0, 0, true, 242},
        {"1840.4", true, 7.6f, "English", "242 days 01:12", 1, 12, true, 242},
        // A rest that rounds to a whole working day is carried into the days, as 60 minutes are into
        // the hours; 21 days of 7 h 20 min summed in single precision fall just short.
        {"153.99993", true, 7.33333f, "English", "21 days 00:00", 0, 0, true, 21},
        {"7.495", true, 7.5f, "English", "1 days 00:00", 0, 0, true, 1},
        {"7.49", true, 7.5f, "English", "0 days 07:29", 7, 29, true, 0},
        // Far more days than a loop could count, and days below the value's precision.
        {"1000000000", true, 0.5f, "English", "2000000000 days 00:00", 0, 0, true, 2000000000.0f},
        {"80", false, 0, "English", "80:00", 80, 0, false, 0},
        {"-5", false, 0, "English", "-(05:00)", 5, 0, false, 0},
        // Leftovers of float sums are no debt.
        {"-0.001", false, 0, "English", "00:00", 0, 0, false, 0},
        {"-0.001", true, 7.5f, "English", "0 days 00:00", 0, 0, true, 0},
        // The text form callers write, and texts that only start with a number or hold none.
        {"007.50000", false, 0, "English", "07:30", 7, 30, false, 0},
        {"-001.50000", false, 0, "English", "-(01:30)", 1, 30, false, 0},
        {" 7.5 hours", false, 0, "English", "07:30", 7, 30, false, 0},
        {"7,5", false, 0, "English", "07:00", 7, 0, false, 0},
        {"abc", false, 0, "English", "00:00", 0, 0, false, 0},
        {".", false, 0, "English", "00:00", 0, 0, false, 0},
        // A sign, an exponent (one without digits ends the number), and numbers out of range.
        {"+2.5", false, 0, "English", "02:30", 2, 30, false, 0},
        {"1.5e1", false, 0, "English", "15:00", 15, 0, false, 0},
        {"25E-1 h", false, 0, "English", "02:30", 2, 30, false, 0},
        {"1e", false, 0, "English", "01:00", 1, 0, false, 0},
        {"1e400", false, 0, "English", "00:00", 0, 0, false, 0},
        {"1e-400", false, 0, "English", "00:00", 0, 0, false, 0},
        // A number longer than any figure is written still reads.
        {"0000000000000000000000000000000000000000000000000000000000000000000007.5", false, 0, "English", "07:30", 7,
         30, false, 0},
    };
    for (const FormatCase& c : formats) {
        SCOPED_TRACE(testing::Message() << "\"" << c.input << "\" days " << c.showDays << " per day " << c.hoursPerDay
                                        << " " << c.language);
        const FormattedDuration r =
            FormatDuration(QString::fromUtf8(c.input), c.showDays, c.hoursPerDay, QString::fromUtf8(c.language));
        EXPECT_EQ(r.text.toStdString(), c.text);
        EXPECT_EQ(r.hours, c.hours);
        EXPECT_EQ(r.minutes, c.minutes);
        EXPECT_EQ(r.daysSplit, c.daysSplit);
        EXPECT_EQ(r.days, c.days);
    }

    // The number overload and the plain HH:MM helper agree with the text form.
    EXPECT_EQ(FormatDuration(-16.0f, true, 7.5f, "English").text, "-(2 days 01:00)");
    EXPECT_EQ(FormatDuration(1e9f, true, 0.5f, "English").text, "2000000000 days 00:00");
    EXPECT_EQ(FormatHoursText(123.0833f), "123:05");
    EXPECT_EQ(FormatHoursText(-1.5f), "-(01:30)");
    EXPECT_EQ(FormatHoursText(std::numeric_limits<float>::quiet_NaN()), "00:00");
    EXPECT_EQ(FormatDuration(16.0f, true, std::numeric_limits<float>::quiet_NaN(), "English").text, "16:00");

    const ConversionCase conversions[] = {
        {7, 30, 0.5f, 7.5f},
        {0, 20, 0.33333f, 0.33333f},
        {1, 59, 0.98333f, 1.98333f},
        {0, 1, 0.01667f, 0.01667f},
        {8, 0, 0, 8},
        {0, 90, 1.5f, 1.5f},
        {0, 0, 0, 0},
    };
    for (const ConversionCase& c : conversions) {
        SCOPED_TRACE(testing::Message() << c.hours << " h " << c.minutes << " min");
        const DurationConversion r = ConvertHoursAndMinutes(c.hours, c.minutes);
        EXPECT_FLOAT_EQ(r.minutesFraction, c.minutesFraction);
        EXPECT_FLOAT_EQ(r.decimalHours, c.decimalHours);
    }
}
