#pragma once

#include "core/MainWindowServices.h"

// The zoomed month and week views, as the main window's selection, captions and colours reach them.
// The main window makes its own; this base does nothing: with it a zoom never happens and the year
// view is the one redrawn.
class ZoomedViews {
public:
    virtual ~ZoomedViews() = default;
    // The week view's day columns are shown (inside a zoomed month).
    virtual bool WeekViewShown() const { return false; }
    virtual void LoadMonthlyAttendanceRecords() {}
    virtual void LoadWeeklyAttendanceRecords() {}
    // Makes the zoom icons; runs once while the main window loads.
    virtual void LoadZoomOnMonthImages() {}
    // The month shown; 0, 0 and "" in the year view.
    virtual ZoomedMonthBounds ZoomedMonth() const { return {}; }
    // The views' own texts in the language shown; runs with the main window's captions.
    virtual void LoadCaptions(bool /*english*/) {}
    // The views' titles take the text colour of the main window's labels (&H00BBGGRR).
    virtual void PaintTextColour(quint32 /*colour*/) {}
};
