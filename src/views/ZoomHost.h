#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "views/RecordMarks.h"

class ClickLabel;
class Cursor;
class OutlineShape;
class QAction;
class QLabel;
class QPixmap;
class QWidget;
class YearGrid;
struct DateCellState;

// The year view as its zoomed month and week reach it: everything the zoom reads of the main window
// and every control of it that the zoom lays out again, hides or fills. The zoom draws its month with
// the year view's own date cells and outline, so it needs them, the month blocks around them and the
// totals and record buttons beside them; nothing else of the window is in its reach. The main window
// implements this and hands it to the zoom it makes.
class ZoomHost {
public:
    virtual ~ZoomHost() = default;

    // ---- The area, its pictures and the error trap ----
    // The main window's central area: the zoom makes its own controls there.
    virtual QWidget* Area() = 0;
    // Stacks one of the zoom's controls just beneath the instructions, the progress line and the date
    // popup, which a picking mode and a long step show over the views.
    virtual void StackBeneathOverlays(QWidget* control) = 0;
    // The main window's picture of that name scaled to the size, its proportions kept; a null
    // picture for a name the window has no picture for.
    virtual QPixmap Picture(const QString& controlName, int widthTwips, int heightTwips) const = 0;
    // Runs a handler's work under the main window's error trap, as its own handlers run.
    virtual void Trapped(const QString& operationEnglish, const QString& operationFrench,
                         const std::function<void()>& work) = 0;
    virtual void ShowErrorMessage(const QString& operationEnglish, const QString& operationFrench, int code,
                                  const QString& description) = 0;

    // ---- The window's variables the zoom reads and sets ----
    virtual qint16& miExitAllProcedures() = 0;
    virtual qint16& miZoomDisabled() = 0;
    // How many holiday marks are shown: the year's suns, or the zoom's large ones in their place.
    virtual qint16& miHolidayPictures() = 0;

    // ---- The date cells and their outline ----
    virtual const YearGrid& Grid() const = 0;
    // The state a cell is drawn from: the zoomed month fills in its lines and marks.
    virtual DateCellState& Cell(int index) = 0;
    // Date cell index, which the zoomed month places, boxes and aligns anew.
    virtual ClickLabel* DateCell(int index) = 0;
    // Redraws one cell's looks from its state.
    virtual void DrawCell(int index) = 0;
    // The side of a holiday's sun on a cell laid out as `cell` is, in twips: at most designedTwips,
    // and clear of the widest day number the cell can show.
    virtual int SunSideTwips(const QLabel& cell, int designedTwips) const = 0;
    // A click on date cell index, as the year view takes it.
    virtual void lblDATE_Click(int index) = 0;
    // The selected date's outline.
    virtual OutlineShape* DateOutline() = 0;
    // Moves the outline onto a cell at the year view's size.
    virtual void MoveOutlineToCell(int index) = 0;

    // ---- The month blocks ----
    // The title of month block `block` in the language shown.
    virtual QString MonthTitle(int block) const = 0;
    // Shows or hides the block's title, frame and weekday headers.
    virtual void ShowBlockFrame(int block, bool shown) = 0;
    // The block's controls out of sight; spread over the whole area; back in the block's own shape.
    virtual void ParkBlockLayer(int block) = 0;
    virtual void SpreadBlockLayer(int block) = 0;
    virtual void RestoreBlockLayer(int block) = 0;
    // The year view's suns removed; drawn again for the shown year; its record marks read again.
    virtual void UnloadHolidays() = 0;
    virtual void LoadHolidays() = 0;
    virtual void LoadAttendanceRecords() = 0;
    // The database the zoom reads its records and holidays from.
    virtual Cursor& datTolvane() = 0;

    // ---- The controls around the cells ----
    // Shows or hides the previous and next year buttons.
    virtual void ShowYearSteps(bool shown) = 0;
    // A menu item by its name (nullptr for an unknown name).
    virtual QAction* MenuAction(const QString& name) const = 0;
    virtual void UpdateMenuProperties() = 0;
    // The caption before the total ("Total for the year") and the total's text.
    virtual void SetTotalCaption(const QString& caption) = 0;
    virtual void SetTotalText(const QString& text) = 0;
    // The record buttons after the month's marking.
    virtual void SetRecordButtons(const RecordMarks::RecordButtons& buttons) = 0;
    // The create button's own setting, whatever a disabled main window makes it read.
    virtual bool CreateRecordsOn() const = 0;
    // A record command's picking mode (create, modify or remove) is on; the holiday mode is not one.
    virtual bool InRecordMode() const = 0;
    // The main window's Cancel, which ends a picking mode.
    virtual void cmdCancel_Click() = 0;
};
