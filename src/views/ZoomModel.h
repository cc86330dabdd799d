#pragma once

#include <QRect>
#include <QString>
#include <array>

class YearGrid;

// Which of the three views the main window's controls show.
enum class ZoomView { Year, Month, Week };

// The zoomed views' state: what the rest of the program asks (is a month shown, which days, is the
// week shown) is read here, never from how a control looks. Everything is 0 / empty in the year view.
class ZoomModel {
public:
    static constexpr int kCells = 37;
    static constexpr int kFirstWeekIcon = 12;
    static constexpr int kWeekIcons = 6;

    ZoomView View() const { return mView; }
    bool MonthZoomed() const { return mView != ZoomView::Year; }
    bool WeekShown() const { return mView == ZoomView::Week; }

    qint32 FirstDate() const { return mFirstDate; }
    qint32 LastDate() const { return mLastDate; }
    int FirstCell() const { return mFirstCell; }
    int LastCell() const { return mLastCell; }
    // The zoomed month's block (0..11) of the year view.
    int Block() const { return mFirstCell / kCells; }
    // The month's title as shown over the month view ("" in the year view).
    const QString& MonthCaption() const { return mMonthCaption; }
    // The month has a date in its block's sixth row, so the sixth week icon is offered.
    bool SixthWeek() const { return mSixthWeek; }
    // The Sunday that starts row r (0..5) of the month view; also where it lies outside the month.
    qint32 WeekTag(int row) const { return mWeekTags[static_cast<size_t>(row)]; }
    // The week icon last clicked (12..17); 0 before the first.
    int ZoomedWeek() const { return mZoomedWeek; }
    bool WeekendHidden() const { return mWeekendHidden; }

    // Zooms into month block `block` of the grid. Returns false, changing nothing, when the block
    // shows no date (a block past the year's last month).
    bool ZoomInto(const YearGrid& grid, int block, const QString& caption);
    // Opens the week of icon 12..17 with the weekend shown. Returns false outside a month or for a
    // week icon that is not offered.
    bool OpenWeek(int weekIcon);
    // Back from the week to its month; the next week opens with the weekend shown.
    void CloseWeek();
    void ToggleWeekend() { mWeekendHidden = !mWeekendHidden; }
    // The month's title in the language shown now.
    void Retitle(const QString& caption) {
        if (MonthZoomed()) {
            mMonthCaption = caption;
        }
    }
    // Back to the year: every value as before the first zoom.
    void Restore() { *this = ZoomModel(); }

    // The shown week's first (Sunday) and last day; 0 outside the week view.
    qint32 WeekFirstDate() const;
    qint32 WeekLastDate() const;
    // The days of the shown week that belong to the neighbouring month, told by their day numbers:
    // in the first row a day greater than Saturday's, in rows 4 to 6 a day smaller than Sunday's.
    // A week wholly in the next month therefore stays plain.
    std::array<bool, 7> GreyedDays() const;

    // Where the selected date goes when a month is shown: the selected cell when the date lies in the
    // month, else the month's first cell with a date (and the date becomes the month's first day).
    struct Selected {
        qint32 date = 0;
        int cell = 0;
    };
    Selected SelectedInMonth(const YearGrid& grid, qint32 selectedDate, int selectedCell) const;

    // ---- Geometry, in twips ----
    static QRect MonthIconTwips(int block);  // the year view's month icons
    static QRect WeekIconTwips(int row);     // beside row 0..5 of the month view
    static QRect MonthCellTwips(int j);      // cell j (0..36) of the zoomed block
    static QRect MonthHeaderTwips(int weekday);
    static constexpr int kMonthOutlineWidth = 1265;
    static constexpr int kMonthOutlineHeight = 690;
    // Column k (0 Sunday .. 6 Saturday) of the week view, with the weekend shown or hidden; the
    // headers take the same Left and Width, the day numbers the Left.
    static QRect WeekColumnTwips(int weekday, bool weekendHidden);
    static QRect WeekDayNumberTwips(int weekday, bool weekendHidden);
    static QRect WeekHeaderTwips(int weekday, bool weekendHidden);
    static constexpr int kShownTop = 1485;
    static constexpr int kParkedTop = 8000;

private:
    ZoomView mView = ZoomView::Year;
    qint32 mFirstDate = 0;
    qint32 mLastDate = 0;
    int mFirstCell = 0;
    int mLastCell = 0;
    QString mMonthCaption;
    bool mSixthWeek = false;
    std::array<qint32, kWeekIcons> mWeekTags{};
    int mZoomedWeek = 0;
    bool mWeekendHidden = false;
};
