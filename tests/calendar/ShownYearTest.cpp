#include <gtest/gtest.h>

#include "calendar/ShownYear.h"
#include "core/DayNumbers.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

const FiscalYearRow kTemplate{"%%%%%", 99999, 99999, false};

ShownYear Nothing(qint32 selected) {
    ShownYear s;
    s.selectedDate = selected;
    return s;
}

TEST(IdentifyFiscalYear, FindsTheStoredYearHoldingTheSelectedDate) {
    const std::vector<FiscalYearRow> rows = {
        kTemplate, {"2023", D(2023, 1, 1), D(2023, 12, 31), false}, {"2024", D(2024, 1, 1), D(2024, 12, 31), true}};
    const ShownYear s = ShownYearRules::Identify(rows, Nothing(D(2024, 6, 15)), D(2024, 6, 15));
    EXPECT_TRUE(s.found);
    EXPECT_EQ(s.fiscalYear, "2024");
    EXPECT_EQ(s.startDate, D(2024, 1, 1));
    EXPECT_EQ(s.endDate, D(2024, 12, 31));
    EXPECT_EQ(s.active, -1);

    const ShownYear closed = ShownYearRules::Identify(rows, Nothing(D(2023, 1, 1)), D(2024, 6, 15));
    EXPECT_EQ(closed.fiscalYear, "2023");
    EXPECT_EQ(closed.active, 0);
    // Today is outside the found year: the selected date stays.
    EXPECT_EQ(closed.selectedDate, D(2023, 1, 1));
}

TEST(IdentifyFiscalYear, BuildsAnUnnamedYearFromTheLatestStartWhenNothingWasShown) {
    // The only year runs April 2019 to March 2020; today is 10 February 2024.
    const std::vector<FiscalYearRow> rows = {kTemplate, {"2019-2020", D(2019, 4, 1), D(2020, 3, 31), true}};
    ShownYear before = Nothing(D(2024, 2, 10));
    before.active = -1;
    const ShownYear s = ShownYearRules::Identify(rows, before, D(2024, 2, 10));
    EXPECT_FALSE(s.found);
    EXPECT_EQ(s.fiscalYear, "");
    EXPECT_EQ(s.startDate, D(2024, 4, 1));
    EXPECT_EQ(s.endDate, D(2025, 3, 31));
    EXPECT_EQ(s.active, -1);  // unchanged when no year is found
    EXPECT_EQ(s.selectedDate, D(2024, 2, 10));
}

TEST(IdentifyFiscalYear, UnnamedYearTakesTheFirstOfEqualLatestStartsAndSkipsTheTemplate) {
    const std::vector<FiscalYearRow> rows = {{"A", D(2018, 7, 1), D(2019, 6, 30), true},
                                             kTemplate,
                                             {"B", D(2020, 10, 1), D(2021, 9, 30), true},
                                             {"C", D(2020, 10, 1), D(2021, 9, 30), true}};
    const ShownYear s = ShownYearRules::Identify(rows, Nothing(D(2026, 12, 21)), D(2026, 12, 21));
    EXPECT_EQ(s.startDate, D(2026, 10, 1));
    EXPECT_EQ(s.endDate, D(2027, 9, 30));
    // Today lies in the built span, so it becomes the selected date.
    EXPECT_EQ(s.selectedDate, D(2026, 12, 21));
}

TEST(IdentifyFiscalYear, WithoutAnyFiscalYearNothingIsShown) {
    const ShownYear s = ShownYearRules::Identify({kTemplate}, Nothing(D(2026, 12, 21)), D(2026, 12, 21));
    EXPECT_EQ(s.startDate, 0);
    EXPECT_EQ(s.endDate, 0);
    EXPECT_EQ(s.fiscalYear, "");
}

TEST(IdentifyFiscalYear, AnAlreadyShownSpanBetweenYearsKeepsItsDays) {
    const std::vector<FiscalYearRow> rows = {
        kTemplate, {"2020", D(2020, 1, 1), D(2020, 12, 31), true}, {"2022", D(2022, 1, 1), D(2022, 12, 31), true}};
    ShownYear shown;
    shown.fiscalYear = "2020";
    shown.startDate = D(2021, 1, 1);
    shown.endDate = D(2021, 12, 31);
    shown.active = -1;
    shown.selectedDate = D(2021, 1, 1);
    const ShownYear s = ShownYearRules::Identify(rows, shown, D(2026, 12, 21));
    EXPECT_FALSE(s.found);
    EXPECT_EQ(s.fiscalYear, "");
    EXPECT_EQ(s.startDate, D(2021, 1, 1));
    EXPECT_EQ(s.endDate, D(2021, 12, 31));
    EXPECT_EQ(s.selectedDate, D(2021, 1, 1));
}

TEST(IdentifyFiscalYear, TodayInsideTheShownYearBecomesTheSelectedDate) {
    const std::vector<FiscalYearRow> rows = {kTemplate, {"2026", D(2026, 1, 1), D(2026, 12, 31), true}};
    const ShownYear s = ShownYearRules::Identify(rows, Nothing(D(2026, 1, 1)), D(2026, 12, 21));
    EXPECT_EQ(s.selectedDate, D(2026, 12, 21));
}

struct StepCase {
    const char* what;
    qint32 start, end;
    int direction;
    qint32 newStart, newEnd;
};

class YearStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(YearStep, MovesTwelveWholeMonths) {
    const StepCase& c = GetParam();
    qint32 start = c.start;
    qint32 end = c.end;
    ShownYearRules::StepSpan(start, end, c.direction);
    EXPECT_EQ(start, c.newStart) << c.what;
    EXPECT_EQ(end, c.newEnd) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Spans, YearStep,
    ::testing::Values(
        StepCase{"calendar year forward", D(2020, 1, 1), D(2020, 12, 31), +1, D(2021, 1, 1), D(2021, 12, 31)},
        StepCase{"calendar year back", D(2020, 1, 1), D(2020, 12, 31), -1, D(2019, 1, 1), D(2019, 12, 31)},
        StepCase{"April year forward", D(2023, 4, 1), D(2024, 3, 31), +1, D(2024, 4, 1), D(2025, 3, 31)},
        // A year ending on 29 February moves to one ending on 28 February, not 1 March.
        StepCase{"leap end forward", D(2019, 3, 1), D(2020, 2, 29), +1, D(2020, 3, 1), D(2021, 2, 28)},
        // A year ending on 28 February reaches 29 February in a leap year.
        StepCase{"into a leap end", D(2022, 3, 1), D(2023, 2, 28), +1, D(2023, 3, 1), D(2024, 2, 29)},
        StepCase{"leap end back", D(2023, 3, 1), D(2024, 2, 29), -1, D(2022, 3, 1), D(2023, 2, 28)}));

TEST(YearStep, ButtonsStopAtTheirLimits) {
    EXPECT_TRUE(ShownYearRules::CanStepForward(D(2062, 12, 31)));
    EXPECT_FALSE(ShownYearRules::CanStepForward(D(2063, 3, 31)));
    EXPECT_FALSE(ShownYearRules::CanStepForward(D(2064, 1, 31)));
    EXPECT_TRUE(ShownYearRules::CanStepBack(D(1986, 1, 1)));
    EXPECT_FALSE(ShownYearRules::CanStepBack(D(1985, 4, 1)));
    EXPECT_FALSE(ShownYearRules::CanStepBack(D(1980, 4, 1)));
}

TEST(YearStep, SpanEndIsTheDayBeforeTheStartOneYearLater) {
    EXPECT_EQ(ShownYearRules::SpanEnd(D(2024, 1, 1)), D(2024, 12, 31));
    EXPECT_EQ(ShownYearRules::SpanEnd(D(2023, 3, 1)), D(2024, 2, 29));
    EXPECT_EQ(ShownYearRules::SpanEnd(D(2024, 3, 1)), D(2025, 2, 28));
}

}  // namespace
