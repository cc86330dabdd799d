/*
 * Checks the zoom state that leads from the year to a month with ZoomInto, on to a week with
 * OpenWeek, and back with CloseWeek or Restore. A month has to be zoomed before a week opens, and
 * both opening calls return false when refused. Icons 12 to 17 stand for the rows of the month,
 * first to sixth. The last test covers the geometry of the week columns, which needs no zoom.
 */
#include <gtest/gtest.h>

#include "core/DayNumbers.h"
#include "views/YearGrid.h"
#include "views/ZoomModel.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// A grid whose first block is the month of (y, m).
YearGrid GridFrom(int y, int m) {
    YearGrid grid;
    const QDate first(y, m, 1);
    // The span ends the day before the same date next year: GridFrom(2000, 3) runs from 1 March
    // 2000 to 28 February 2001.
    grid.Lay(DayNumber(first), DayNumber(first.addYears(1).addDays(-1)));
    return grid;
}

TEST(ZoomModel, WeekTagsAndSixthWeekFollowTheMonthsStartAndLength) {
    struct Case {
        const char* what;
        int y, m;
        qint32 firstTag;  // the Sunday on or before the 1st
        bool sixthWeek;
        qint32 lastDate;
    };
    // A sixth week is needed when the cells before the 1st plus the days exceed 35, which is five
    // full rows. August 2026 has 6 + 31 = 37 and May 2026 has 5 + 31 = 36, while November 2024
    // fills exactly 5 + 30 = 35.
    const Case cases[] = {
        {"28-day February starting on a Sunday", 2015, 2, D(2015, 2, 1), false, D(2015, 2, 28)},
        {"March 2000 starts on a Wednesday", 2000, 3, D(2000, 2, 27), false, D(2000, 3, 31)},
        {"31 days starting on a Saturday", 2026, 8, D(2026, 7, 26), true, D(2026, 8, 31)},
        {"30 days starting on a Saturday", 2025, 11, D(2025, 10, 26), true, D(2025, 11, 30)},
        {"31 days starting on a Friday", 2026, 5, D(2026, 4, 26), true, D(2026, 5, 31)},
        {"30 days starting on a Friday", 2024, 11, D(2024, 10, 27), false, D(2024, 11, 30)},
    };
    for (const Case& c : cases) {
        const YearGrid grid = GridFrom(c.y, c.m);
        ZoomModel z;
        ASSERT_TRUE(z.ZoomInto(grid, 0, QStringLiteral("Title"))) << c.what;
        EXPECT_EQ(z.FirstDate(), D(c.y, c.m, 1)) << c.what;
        EXPECT_EQ(z.LastDate(), c.lastDate) << c.what;
        EXPECT_EQ(z.FirstCell(), 0) << c.what;
        // This is the last cell of the block, whatever the length of the month.
        EXPECT_EQ(z.LastCell(), 36) << c.what;
        EXPECT_EQ(z.SixthWeek(), c.sixthWeek) << c.what;
        for (int r = 0; r < ZoomModel::kWeekIcons; ++r) {
            EXPECT_EQ(z.WeekTag(r), c.firstTag + 7 * r) << c.what << " row " << r;
        }
        EXPECT_EQ(z.OpenWeek(17), c.sixthWeek) << c.what;
    }
}

// Only blocks 0 to 2 hold dates, so block 5 is refused and the model stays unzoomed. Block 2
// starts at cell 2 * 37 = 74.
TEST(ZoomModel, ABlockThatShowsNoDateIsNoZoom) {
    YearGrid grid;
    grid.Lay(D(2026, 1, 1), D(2026, 3, 31));
    ZoomModel z;
    EXPECT_FALSE(z.ZoomInto(grid, 5, QStringLiteral("June")));
    EXPECT_FALSE(z.MonthZoomed());
    EXPECT_EQ(z.FirstDate(), 0);
    ASSERT_TRUE(z.ZoomInto(grid, 2, QStringLiteral("March")));
    EXPECT_EQ(z.FirstCell(), 74);
    EXPECT_EQ(z.MonthCaption(), QStringLiteral("March"));
}

TEST(ZoomModel, GreyedDaysOfEachRow) {
    struct Case {
        const char* what;
        int y, m, icon;
        std::array<bool, 7> greyed;
    };
    // Position 0 is Sunday. The first row of March 2000 begins on 27 February, so Sunday to
    // Tuesday are greyed; its fifth row ends on 1 April, so only Saturday is. The sixth row of
    // August 2026 holds just the 30th and 31st.
    const Case cases[] = {
        {"first row of a month starting on a Wednesday", 2000, 3, 12, {true, true, true, false, false, false, false}},
        {"second row never", 2000, 3, 13, {}},
        {"last row of a month ending on a Friday", 2000, 3, 16, {false, false, false, false, false, false, true}},
        {"fifth row of a 28-day February from a Sunday: all in March, none greyed", 2015, 2, 16, {}},
        {"first row of a month starting on a Sunday", 2015, 2, 12, {}},
        {"sixth row of a month starting on a Saturday", 2026, 8, 17, {false, false, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        ZoomModel z;
        // The grid is a temporary that is gone after this statement, so the model must itself keep
        // what OpenWeek and GreyedDays need.
        ASSERT_TRUE(z.ZoomInto(GridFrom(c.y, c.m), 0, QString()));
        ASSERT_TRUE(z.OpenWeek(c.icon)) << c.what;
        EXPECT_EQ(z.GreyedDays(), c.greyed) << c.what;
    }
}

TEST(ZoomModel, TheWeekAlwaysReopensWithTheWeekendShownAndTheRestoreForgetsEverything) {
    ZoomModel z;
    ASSERT_TRUE(z.ZoomInto(GridFrom(2000, 3), 0, QStringLiteral("March")));
    EXPECT_FALSE(z.WeekShown());
    EXPECT_EQ(z.WeekFirstDate(), 0);
    ASSERT_TRUE(z.OpenWeek(12));
    EXPECT_EQ(z.WeekFirstDate(), D(2000, 2, 27));
    EXPECT_EQ(z.WeekLastDate(), D(2000, 3, 4));
    z.ToggleWeekend();
    EXPECT_TRUE(z.WeekendHidden());
    z.CloseWeek();
    EXPECT_EQ(z.View(), ZoomView::Month);
    ASSERT_TRUE(z.OpenWeek(13));
    EXPECT_FALSE(z.WeekendHidden());
    EXPECT_EQ(z.ZoomedWeek(), 13);
    // A week is still open here: Restore goes straight back to the year without a CloseWeek first.
    z.Restore();
    EXPECT_EQ(z.View(), ZoomView::Year);
    EXPECT_EQ(z.FirstDate(), 0);
    EXPECT_EQ(z.LastDate(), 0);
    EXPECT_EQ(z.MonthCaption(), QString());
    EXPECT_FALSE(z.OpenWeek(12));
}

TEST(ZoomModel, TheSelectedDateStaysInsideTheMonthOrMovesToItsFirstDay) {
    const YearGrid grid = GridFrom(2000, 3);  // March 2000 starts at cell 3
    ZoomModel z;
    ASSERT_TRUE(z.ZoomInto(grid, 1, QString()));  // April 2000 starts on a Saturday: cell 37 + 6
    // 10 March lies outside April, so the selection moves to 1 April in cell 43. 9 April is inside
    // and keeps its own cell, 43 + 8 = 51.
    const ZoomModel::Selected outside = z.SelectedInMonth(grid, D(2000, 3, 10), 12);
    EXPECT_EQ(outside.date, D(2000, 4, 1));
    EXPECT_EQ(outside.cell, 43);
    const ZoomModel::Selected inside = z.SelectedInMonth(grid, D(2000, 4, 9), 51);
    EXPECT_EQ(inside.date, D(2000, 4, 9));
    EXPECT_EQ(inside.cell, 51);
}

TEST(ZoomModel, WeekColumnsMeetAndEndAtTheSameRightEdgeInBothStates) {
    for (bool hidden : {false, true}) {
        const int from = hidden ? 1 : 0;
        const int to = hidden ? 5 : 6;
        EXPECT_EQ(ZoomModel::WeekColumnTwips(from, hidden).x(), 90) << hidden;
        const QRect last = ZoomModel::WeekColumnTwips(to, hidden);
        EXPECT_EQ(last.x() + last.width(), 9285) << hidden;
        for (int k = from; k < to; ++k) {
            const QRect a = ZoomModel::WeekColumnTwips(k, hidden);
            // A positive overlap means there is no gap between neighbours. With the weekend
            // hidden, columns 1 to 5 fill the same width, from 90 to 9285.
            const int overlap = a.x() + a.width() - ZoomModel::WeekColumnTwips(k + 1, hidden).x();
            EXPECT_GE(overlap, 10) << hidden << k;
            EXPECT_LE(overlap, 20) << hidden << k;
            EXPECT_EQ(ZoomModel::WeekHeaderTwips(k, hidden).width(), a.width());
            EXPECT_EQ(ZoomModel::WeekDayNumberTwips(k, hidden).x(), a.x());
        }
    }
}

}  // namespace
