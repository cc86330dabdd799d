#pragma once

#include <QObject>
#include <QRect>
#include <array>
#include <vector>

#include "views/ZoomModel.h"
#include "views/ZoomedViews.h"

class Calendar;
class ClickLabel;
class QLabel;

// The zoomed month and week views, drawn with the main window's own controls: a month block laid out
// again as a large grid listing each day's records, a week of it as seven columns, and the way back
// to the year exactly as it was. What is shown is the model's; the controls only draw it.
class ZoomedCalendar : public QObject, public ZoomedViews {
    Q_OBJECT
public:
    explicit ZoomedCalendar(Calendar& calendar);

    // ---- ZoomedViews ----
    bool WeekViewShown() const override { return mModel.WeekShown(); }
    // Also redraws the week when it is shown over the month (the language switch).
    void LoadMonthlyAttendanceRecords() override;
    // Also redraws the month behind the week, so its total follows the selection shown.
    void LoadWeeklyAttendanceRecords() override;
    void LoadZoomOnMonthImages() override;
    ZoomedMonthBounds ZoomedMonth() const override;

    const ZoomModel& Model() const { return mModel; }

    // ---- Handlers ----
    void imgZoomOnMonth_Click(int index);
    void imgRestoreCalendar_Click();
    void imgRestoreMonth_Click();
    void lblHideWeekends_Click();
    void lblDay_Click(int index);
    void lblWeeklySchedule_Click(int index);

    // ---- Controls made here (the others are the main window's) ----
    std::array<ClickLabel*, 18> imgZoomOnMonth{};
    ClickLabel* imgRestoreCalendar = nullptr;
    ClickLabel* imgRestoreMonth = nullptr;
    std::array<ClickLabel*, 7> lblDay{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadMonthlyHolidays();
    void LoadWeeklyCalendar();
    void LoadWeeklyHolidays();
    // The month's lines, colours, total and record buttons from one read; cells stay where they are.
    void FillMonth();
    void FillWeek();
    // Removes the large suns above `keep`.
    void UnloadLargeSuns(int keep);
    void LayOutMonthCells();
    void PlaceSelectedDate();
    void ApplyWeekendGeometry();
    void PlaceWeekSuns();
    void ApplyToggleCaption();
    void StyleZoomControls();
    void LeaveRecordMode();
    // Runs a handler under the main window's error trap.
    void Trap(void (ZoomedCalendar::*handler)());
    void TrapIndex(void (ZoomedCalendar::*handler)(int), int index);

    Calendar& w;
    ZoomModel mModel;
    std::array<QRect, ZoomModel::kCells> mSavedGeometry{};  // the block's year-view places, 0 between zooms
    struct WeekSun {
        QWidget* mark;
        int weekday;
    };
    std::vector<WeekSun> mWeekSuns;
    int mHolidayPicturesBeforeWeek = 0;
    // Each week day's look as last set: 1 greyed, 0 plain, -1 none yet.
    std::array<int, 7> mGreyDrawn{-1, -1, -1, -1, -1, -1, -1};
    bool mToggleCaptionSet = false;  // the toggle or the return has set the toggle's caption
};
