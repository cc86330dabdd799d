/*
 * Spreads a run of day numbers over twelve month blocks and gives the fixed rectangles in which
 * cells, headers, titles and frames stand. Lay writes the dates that the lookups then read from
 * the same array. The rectangles depend on the indexes alone, so they hold before any year is
 * laid.
 */
#include "views/YearGrid.h"

#include "core/DayNumbers.h"

namespace {

constexpr int kBlockLeft[4] = {135, 2430, 4725, 7020};
constexpr int kBlockTop[3] = {1440, 2880, 4320};
constexpr int kHeaderTop[3] = {1260, 2700, 4140};
constexpr int kTitleLeft[4] = {1170, 3465, 5760, 8055};
constexpr int kTitleTop[3] = {2430, 3870, 5310};
constexpr int kTitleWidth[12] = {1185, 1185, 1230, 1230, 1140, 1185, 1185, 1140, 1185, 1230, 1230, 1230};
constexpr int kFrameLeft[4] = {90, 2385, 4680, 6975};
constexpr int kFrameTop[3] = {1215, 2655, 4095};

}  // namespace

void YearGrid::Clear() {
    mCells.fill(DateCellState{});
}

int YearGrid::Lay(qint32 first, qint32 last) {
    int lastIndex = 0;
    if (first == 0) {
        return lastIndex;  // no year has been shown yet
    }
    const int firstYear = YearOf(first);
    const int firstMonth = MonthOf(first);
    for (qint32 day = first; day <= last; ++day) {
        const int year = YearOf(day);
        const int month = MonthOf(day);
        // Counts months across the year's end: from April, the next January is 12 + (1 - 4) =
        // block 9.
        const int block = (year - firstYear) * 12 + (month - firstMonth);
        if (block >= kBlocks) {
            break;
        }
        const int weekdayOfFirst = WeekdayOf(DateSerial(year, month, 1)) - 1;  // 0 Sunday
        // For a month starting on Saturday, day 31 gives 6 + 31 - 1 = 36, the block's last cell.
        const int index = CellIndex(block, weekdayOfFirst + DayOf(day) - 1);
        mCells[static_cast<size_t>(index)].date = day;
        lastIndex = index;
    }
    return lastIndex;
}

qint32 YearGrid::Date(int index) const {
    if (index < 0 || index >= kCells) {
        return 0;
    }
    return mCells[static_cast<size_t>(index)].date;
}

int YearGrid::FirstCellOf(qint32 date) const {
    // 0 marks an empty cell, so searching for it would return a blank one.
    if (date == 0) {
        return -1;
    }
    for (int i = 0; i < kCells; ++i) {
        if (mCells[static_cast<size_t>(i)].date == date) {
            return i;
        }
    }
    return -1;
}

int YearGrid::DateCount() const {
    int n = 0;
    for (const DateCellState& c : mCells) {
        n += c.date != 0 ? 1 : 0;
    }
    return n;
}

QRect YearGrid::CellTwips(int index) {
    const int block = index / kCellsPerBlock;
    const int k = index % kCellsPerBlock;
    // Index 45 is block 1, k 8: x 2430 + 315, y 1440 + 195. Cells exceed their step by 15 twips,
    // so neighbours overlap by one pixel.
    return QRect(kBlockLeft[block % 4] + 315 * (k % 7), kBlockTop[block / 4] + 195 * (k / 7), 330, 210);
}

QRect YearGrid::WeekdayHeaderTwips(int block, int weekday) {
    return QRect(kBlockLeft[block % 4] + 315 * weekday, kHeaderTop[block / 4], 330, 195);
}

QRect YearGrid::MonthTitleTwips(int block) {
    return QRect(kTitleLeft[block % 4], kTitleTop[block / 4], kTitleWidth[block], 195);
}

QRect YearGrid::BlockFrameTwips(int block) {
    return QRect(kFrameLeft[block % 4], kFrameTop[block / 4], 2310, 1455);
}
