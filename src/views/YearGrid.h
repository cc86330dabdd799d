#pragma once

#include <QRect>
#include <QStringList>
#include <array>

// What one date cell of the year view stands for. The window draws a cell's looks from this and
// never reads the looks back: a marked cell is green, a picked cell red, bold and italic, a
// covered cell (under a removal mark) does not respond. A zoomed month's cell also lists lines.
struct DateCellState {
    qint32 date = 0;       // the day number shown, 0 for an empty cell
    bool marked = false;   // the date carries records of the selection
    bool picked = false;   // picked for a record command
    bool covered = false;  // covered by a removal mark
    QStringList lines{};   // the zoomed month's record lines under the day number
};

// The year view's 444 date cells: twelve month blocks of 37 cells, four blocks across and three
// down. Block m shows the m-th month counted from the year's first month; its cell k stands in
// column k mod 7 (0 Sunday ... 6 Saturday) and row k div 7, so a month that starts on a Saturday
// and has 31 days reaches k = 36. Positions are the window's twips.
class YearGrid {
public:
    static constexpr int kBlocks = 12;
    static constexpr int kCellsPerBlock = 37;
    static constexpr int kCells = kBlocks * kCellsPerBlock;

    // Every cell empty, unmarked, unpicked and uncovered.
    void Clear();

    // Lays the days from first to last onto the cells, month by month from the month of first, and
    // returns the index of the last cell laid (0 when nothing was laid, as for a first day 0: no year
    // yet). Days past the twelfth month are not shown. Cells not reached keep what they held, so the caller clears
    // first.
    int Lay(qint32 first, qint32 last);

    const DateCellState& Cell(int index) const { return mCells[static_cast<size_t>(index)]; }
    DateCellState& Cell(int index) { return mCells[static_cast<size_t>(index)]; }
    // The day number of a cell; 0 for an empty cell and for an index outside the grid.
    qint32 Date(int index) const;
    // The first cell, in index order, that shows the date; -1 when none does.
    int FirstCellOf(qint32 date) const;
    // The number of cells that show a date.
    int DateCount() const;

    static int CellIndex(int block, int k) { return kCellsPerBlock * block + k; }

    // Design geometry, in twips.
    static QRect CellTwips(int index);
    static QRect WeekdayHeaderTwips(int block, int weekday);  // weekday 0 Sunday ... 6 Saturday
    static QRect MonthTitleTwips(int block);
    static QRect BlockFrameTwips(int block);
    static constexpr int kOutlineWidthTwips = 330;
    static constexpr int kOutlineHeightTwips = 240;

private:
    std::array<DateCellState, kCells> mCells{};
};
