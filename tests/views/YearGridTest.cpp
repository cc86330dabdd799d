#include <gtest/gtest.h>

#include "core/DayNumbers.h"
#include "views/YearGrid.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

YearGrid Laid(qint32 first, qint32 last) {
    YearGrid grid;
    grid.Lay(first, last);
    return grid;
}

struct FirstCellCase {
    const char* what;
    qint32 first, last;
    qint32 date;  // a date of the year
    int block;    // its block
    int k;        // its cell in the block
};

class CellLayout : public ::testing::TestWithParam<FirstCellCase> {};

TEST_P(CellLayout, PutsTheDateInItsBlockUnderItsWeekday) {
    const FirstCellCase& c = GetParam();
    const YearGrid grid = Laid(c.first, c.last);
    const int index = YearGrid::CellIndex(c.block, c.k);
    EXPECT_EQ(grid.Date(index), c.date) << c.what;
    EXPECT_EQ(grid.FirstCellOf(c.date), index) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Years, CellLayout,
    ::testing::Values(
        // 1 January 2023 is a Sunday: the first cell.
        FirstCellCase{"Sunday start", D(2023, 1, 1), D(2023, 12, 31), D(2023, 1, 1), 0, 0},
        // 1 January 2022 is a Saturday: column 6.
        FirstCellCase{"Saturday start", D(2022, 1, 1), D(2022, 12, 31), D(2022, 1, 1), 0, 6},
        // January 2022 starts on a Saturday and has 31 days: the last cell of its block.
        FirstCellCase{"31 days from a Saturday", D(2022, 1, 1), D(2022, 12, 31), D(2022, 1, 31), 0, 36},
        // 1 March 2022 is a Tuesday, block 2.
        FirstCellCase{"third month", D(2022, 1, 1), D(2022, 12, 31), D(2022, 3, 1), 2, 2},
        // A year from April: April is block 0, 29 February 2024 (a Thursday, Feb 1 a Thursday) block 10.
        FirstCellCase{"April start", D(2023, 4, 1), D(2024, 3, 31), D(2023, 4, 1), 0, 6},
        FirstCellCase{"leap day in an April year", D(2023, 4, 1), D(2024, 3, 31), D(2024, 2, 29), 10, 32},
        FirstCellCase{"last day in an April year", D(2023, 4, 1), D(2024, 3, 31), D(2024, 3, 31), 11, 35},
        // An October year: September of the next calendar year is block 11.
        FirstCellCase{"October start", D(2000, 10, 1), D(2001, 9, 30), D(2001, 9, 1), 11, 6}));

TEST(YearGrid, LaysExactlyTheDaysOfTheYearAndLeavesOtherCellsEmpty) {
    struct Case {
        qint32 first, last;
        int days;
    };
    for (const Case c : {Case{D(2023, 1, 1), D(2023, 12, 31), 365}, Case{D(2024, 1, 1), D(2024, 12, 31), 366},
                         Case{D(2023, 4, 1), D(2024, 3, 31), 366}, Case{D(2024, 4, 1), D(2025, 3, 31), 365}}) {
        const YearGrid grid = Laid(c.first, c.last);
        EXPECT_EQ(grid.DateCount(), c.days);
        // Every date appears once, in order of the cells.
        qint32 previous = 0;
        for (int i = 0; i < YearGrid::kCells; ++i) {
            const qint32 d = grid.Date(i);
            if (d != 0) {
                EXPECT_GT(d, previous);
                previous = d;
            }
        }
        EXPECT_EQ(previous, c.last);
    }
}

TEST(YearGrid, FebruaryOfTwentyEightDaysFromASundayUsesFourRows) {
    // 1 February 2015 is a Sunday.
    const YearGrid grid = Laid(D(2015, 1, 1), D(2015, 12, 31));
    EXPECT_EQ(grid.Date(YearGrid::CellIndex(1, 0)), D(2015, 2, 1));
    EXPECT_EQ(grid.Date(YearGrid::CellIndex(1, 27)), D(2015, 2, 28));
    for (int k = 28; k < YearGrid::kCellsPerBlock; ++k) {
        EXPECT_EQ(grid.Date(YearGrid::CellIndex(1, k)), 0) << k;
    }
}

TEST(YearGrid, StopsAtTheLastDayAndNeverShowsAThirteenthMonth) {
    // A span one day into a thirteenth month shows twelve months only.
    const YearGrid grid = Laid(D(2019, 3, 1), D(2020, 3, 1));
    EXPECT_EQ(grid.FirstCellOf(D(2020, 2, 29)), YearGrid::CellIndex(11, 6 + 28));
    EXPECT_EQ(grid.FirstCellOf(D(2020, 3, 1)), -1);
    EXPECT_EQ(grid.DateCount(), 366);
}

TEST(YearGrid, WithoutAYearOrWithAnEmptySpanNothingIsLaid) {
    YearGrid grid;
    EXPECT_EQ(grid.Lay(0, 0), 0);
    EXPECT_EQ(grid.Lay(D(2024, 1, 2), D(2024, 1, 1)), 0);
    EXPECT_EQ(grid.DateCount(), 0);
}

TEST(YearGrid, ClearEmptiesEveryCellAndItsMarks) {
    YearGrid grid = Laid(D(2024, 1, 1), D(2024, 12, 31));
    grid.Cell(5).marked = grid.Cell(6).picked = grid.Cell(7).covered = true;
    grid.Clear();
    for (int i = 0; i < YearGrid::kCells; ++i) {
        const DateCellState& c = grid.Cell(i);
        EXPECT_TRUE(c.date == 0 && !c.marked && !c.picked && !c.covered) << i;
    }
    EXPECT_EQ(grid.Date(444), 0);
    EXPECT_EQ(grid.Date(-1), 0);
}

TEST(YearGrid, GeometryFollowsTheBlocksInTwips) {
    EXPECT_EQ(YearGrid::CellTwips(0), QRect(135, 1440, 330, 210));
    // Block 5 is column 1, row 1; its cell 8 is Monday of the second row.
    EXPECT_EQ(YearGrid::CellTwips(YearGrid::CellIndex(5, 8)), QRect(2430 + 315, 2880 + 195, 330, 210));
    // Block 11, last cell: column 3, row 2, cell 36 in column 1 of row 5.
    EXPECT_EQ(YearGrid::CellTwips(443), QRect(7020 + 315, 4320 + 195 * 5, 330, 210));
    EXPECT_EQ(YearGrid::WeekdayHeaderTwips(6, 6), QRect(4725 + 315 * 6, 2700, 330, 195));
    EXPECT_EQ(YearGrid::MonthTitleTwips(9), QRect(3465, 5310, 1230, 195));
    EXPECT_EQ(YearGrid::BlockFrameTwips(7), QRect(6975, 2655, 2310, 1455));
}

}  // namespace
