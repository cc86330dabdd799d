/*
 * Keeps track of which month and week of the year grid are enlarged, and works out where their
 * controls go. A month must be entered before one of its weeks can be opened, and the week's dates
 * derive from the Sundays computed on entry. The grid is passed in and not kept, so the stored
 * dates and cells describe it as it stood at the last zoom. The geometry functions use no state.
 */
#include "views/ZoomModel.h"

#include "core/DayNumbers.h"
#include "views/YearGrid.h"

namespace {

constexpr std::array<int, 7> kShownLefts = {90, 1395, 2700, 4005, 5355, 6660, 7965};
constexpr std::array<int, 7> kShownWidths = {1320, 1320, 1320, 1365, 1320, 1320, 1320};
// Sunday and Saturday are hidden in this state; their entries keep the shown geometry.
constexpr std::array<int, 7> kHiddenLefts = {90, 90, 1890, 3735, 5585, 7425, 7965};
// Monday to Friday widen to fill the span the seven columns had: both layouts run from 90 to 9285
// (7965 + 1320, or 7425 + 1860).
constexpr std::array<int, 7> kHiddenWidths = {1320, 1815, 1860, 1860, 1860, 1860, 1320};
constexpr int kColumnHeight = 3795;

}  // namespace

bool ZoomModel::ZoomInto(const YearGrid& grid, int block, const QString& caption) {
    if (block < 0 || block >= YearGrid::kBlocks) {
        return false;
    }
    const int b = YearGrid::CellIndex(block, 0);
    int firstWithDate = -1;
    for (int j = 0; j < kCells - 1; ++j) {
        if (grid.Date(b + j) != 0) {
            firstWithDate = j;
            break;
        }
    }
    if (firstWithDate < 0) {
        return false;
    }
    // Built aside and assigned whole, so a zoom also clears the week and weekend choice of the
    // month before.
    ZoomModel z;
    z.mView = ZoomView::Month;
    z.mFirstCell = b;
    z.mLastCell = b + kCells - 1;
    z.mMonthCaption = caption;
    z.mFirstDate = grid.Date(b + firstWithDate);
    for (int j = kCells - 1; j >= 1; --j) {
        if (grid.Date(b + j) != 0) {
            z.mLastDate = grid.Date(b + j);
            break;
        }
    }
    z.mSixthWeek = grid.Date(b + 35) != 0;
    // Counts back from the first date to column 0: a month starting on Wednesday has firstWithDate
    // 3, so its first tag is three days before the 1st.
    z.mWeekTags[0] = z.mFirstDate - firstWithDate;
    for (int r = 1; r < kWeekIcons; ++r) {
        z.mWeekTags[static_cast<size_t>(r)] = z.mWeekTags[static_cast<size_t>(r - 1)] + 7;
    }
    *this = z;
    return true;
}

bool ZoomModel::OpenWeek(int weekIcon) {
    if (mView == ZoomView::Year || weekIcon < kFirstWeekIcon || weekIcon >= kFirstWeekIcon + kWeekIcons) {
        return false;
    }
    if (weekIcon == kFirstWeekIcon + kWeekIcons - 1 && !mSixthWeek) {
        return false;
    }
    mView = ZoomView::Week;
    mZoomedWeek = weekIcon;
    mWeekendHidden = false;
    return true;
}

void ZoomModel::CloseWeek() {
    if (mView == ZoomView::Week) {
        mView = ZoomView::Month;
    }
    mWeekendHidden = false;
}

qint32 ZoomModel::WeekFirstDate() const {
    return mView == ZoomView::Week ? WeekTag(mZoomedWeek - kFirstWeekIcon) : 0;
}

qint32 ZoomModel::WeekLastDate() const {
    return mView == ZoomView::Week ? WeekFirstDate() + 6 : 0;
}

std::array<bool, 7> ZoomModel::GreyedDays() const {
    std::array<bool, 7> greyed{};
    if (mView != ZoomView::Week) {
        return greyed;
    }
    const qint32 first = WeekFirstDate();
    const int row = mZoomedWeek - kFirstWeekIcon;
    for (int k = 0; k < 7; ++k) {
        // Only the 1st to the 7th can end the first row. In 27 February to 4 March, the days 27 to
        // 29 exceed Saturday's 4 and are greyed.
        if (row == 0) {
            greyed[static_cast<size_t>(k)] = DayOf(first + 6) < DayOf(first + k);
        } else if (row >= 3) {
            // The month can end inside these rows: in 26 March to 1 April, only the 1 is below
            // Sunday's 26.
            greyed[static_cast<size_t>(k)] = DayOf(first) > DayOf(first + k);
        }
    }
    return greyed;
}

ZoomModel::Selected ZoomModel::SelectedInMonth(const YearGrid& grid, qint32 selectedDate, int selectedCell) const {
    if (selectedDate >= mFirstDate && selectedDate <= mLastDate) {
        for (int i = mFirstCell; i <= mLastCell; ++i) {
            if (grid.Date(i) == selectedDate) {
                return {selectedDate, i};
            }
        }
    }
    for (int i = mFirstCell; i <= mLastCell; ++i) {
        if (grid.Date(i) != 0) {
            return {mFirstDate, i};
        }
    }
    // No cell holds a date, so the selection is handed back unchanged.
    return {selectedDate, selectedCell};
}

QRect ZoomModel::MonthIconTwips(int block) {
    return {765 + 2295 * (block % 4), 2385 + 1440 * (block / 4), 420, 330};
}

QRect ZoomModel::WeekIconTwips(int row) {
    return {8955, 1665 + 675 * row, 420, 330};
}

QRect ZoomModel::MonthCellTwips(int j) {
    // Cells are 15 twips larger than their spacing, so neighbours share a border. Cell 36 is
    // column 1 of row 5: left 1350, top 4860.
    return {90 + 1260 * (j % 7), 1485 + 675 * (j / 7), 1275, 690};
}

QRect ZoomModel::MonthHeaderTwips(int weekday) {
    return {90 + 1260 * weekday, 1215, 1275, 285};
}

QRect ZoomModel::WeekColumnTwips(int weekday, bool weekendHidden) {
    const auto k = static_cast<size_t>(weekday);
    return {weekendHidden ? kHiddenLefts[k] : kShownLefts[k], kShownTop,
            weekendHidden ? kHiddenWidths[k] : kShownWidths[k], kColumnHeight};
}

QRect ZoomModel::WeekDayNumberTwips(int weekday, bool weekendHidden) {
    return {WeekColumnTwips(weekday, weekendHidden).x(), kShownTop, 420, 330};
}

QRect ZoomModel::WeekHeaderTwips(int weekday, bool weekendHidden) {
    const QRect c = WeekColumnTwips(weekday, weekendHidden);
    return {c.x(), 1215, c.width(), 285};
}
