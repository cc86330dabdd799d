#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <array>
#include <vector>

#include "views/ZoomModel.h"
#include "views/ZoomedViews.h"

class ClickLabel;
class QLabel;
class ZoomHost;

// The zoomed month and week views, drawn with the year view's own date cells and the controls the
// views make for themselves: a month block laid out again as a large grid listing each day's records,
// a week of it as seven columns, and the way back to the year exactly as it was. What is shown is the
// model's; the controls only draw it. The year view's controls are reached through ZoomHost only.
class ZoomedCalendar : public QObject, public ZoomedViews {
    Q_OBJECT
public:
    // Makes the views' titles, headers, week columns, weekend toggle and holiday mark on the main
    // window's area, hidden, beneath its instructions; they go with the views.
    explicit ZoomedCalendar(ZoomHost& yearView);
    ~ZoomedCalendar() override;

    // ---- ZoomedViews ----
    bool WeekViewShown() const override { return mModel.WeekShown(); }
    // Also redraws the week when it is shown over the month (the language switch).
    void LoadMonthlyAttendanceRecords() override;
    // Also redraws the month behind the week, so its total follows the selection shown.
    void LoadWeeklyAttendanceRecords() override;
    void LoadZoomOnMonthImages() override;
    ZoomedMonthBounds ZoomedMonth() const override;
    void LoadCaptions(bool english) override;
    void PaintTextColour(quint32 colour) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Handlers ----
    void imgZoomOnMonth_Click(int index);
    void imgRestoreCalendar_Click();
    void imgRestoreMonth_Click();
    void lblHideWeekends_Click();
    void lblDay_Click(int index);
    void lblWeeklySchedule_Click(int index);

    // ---- Controls made while the main window loads (LoadZoomOnMonthImages) ----
    std::array<ClickLabel*, 18> imgZoomOnMonth{};
    ClickLabel* imgRestoreCalendar = nullptr;
    ClickLabel* imgRestoreMonth = nullptr;
    std::array<ClickLabel*, 7> lblDay{};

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

    // Remembers a control the views made, for the views' end.
    void Keep(QWidget* control);

    ZoomHost& w;
    // ---- Controls made with the views ----
    ClickLabel* picLargeSun0 = nullptr;  // picLargeSun_0, the hidden holiday mark the large suns copy
    QLabel* lblZoomedMonth = nullptr;
    QLabel* lblZoomedWeek = nullptr;
    std::array<QLabel*, 7> lblZoomedDay{};
    std::array<QLabel*, 7> lblWeeklySchedule{};
    QLabel* lblHideWeekends = nullptr;
    // Every control the views made; a main window that takes other views keeps none of them.
    std::vector<QPointer<QWidget>> mOwnControls;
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
