// The year view as the zoomed month and week reach it: the window's own cells, outline, month
// blocks, totals and record buttons, lent to the zoom the window makes. The zoom sees them through
// ZoomHost only, so what it may touch of the window is written down in one place.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calendar/Calendar.h"
#include "calendar/ZoomedCalendar.h"
#include "ui/ClickLabel.h"
#include "ui/OutlineShape.h"
#include "views/ZoomHost.h"

// Being nested in Calendar, this adapter can reach the window's private members. It owns nothing
// it hands out: the widgets, cells and variables stay the window's, so neither the adapter nor
// what it returned may be used once the window is gone.
class Calendar::CalendarZoomHost : public ZoomHost {
public:
    explicit CalendarZoomHost(Calendar& w) : w(w) {}

    QWidget* Area() override { return w.centralWidget(); }
    // stackUnder works only between siblings, so the control needs the same parent as
    // txtINSTRUCTIONS.
    void StackBeneathOverlays(QWidget* control) override { control->stackUnder(w.txtINSTRUCTIONS); }
    QPixmap Picture(const QString& controlName, int widthTwips, int heightTwips) const override {
        return w.Picture(controlName, widthTwips, heightTwips);
    }
    void Trapped(const QString& operationEnglish, const QString& operationFrench,
                 const std::function<void()>& work) override {
        w.Trapped(operationEnglish, operationFrench, work);
    }
    void ShowErrorMessage(const QString& operationEnglish, const QString& operationFrench, int code,
                          const QString& description) override {
        w.ShowErrorMessage(operationEnglish, operationFrench, code, description);
    }

    // These three come back as references, so what the zoom writes lands in the window's own
    // variables. Raising miExitAllProcedures to -1 here, for instance, makes DatePicker::Click
    // ignore clicks until it is lowered again.
    qint16& miExitAllProcedures() override { return w.v.miExitAllProcedures; }
    qint16& miZoomDisabled() override { return w.v.miZoomDisabled; }
    qint16& miHolidayPictures() override { return w.v.miHolidayPictures; }

    const YearGrid& Grid() const override { return w.mGrid; }
    // The grid's own cell state, not a copy: a change to picked or covered made through it is what
    // DatePicker sees at the next click.
    DateCellState& Cell(int index) override { return w.mGrid.Cell(index); }
    ClickLabel* DateCell(int index) override { return w.lblDATE[static_cast<size_t>(index)]; }
    void DrawCell(int index) override { w.DrawCell(index); }
    int SunSideTwips(const QLabel& cell, int designedTwips) const override {
        // The Calendar:: prefix is needed: the bare name would find this override first, and it
        // would call itself without end.
        return Calendar::SunSideTwips(cell, designedTwips);
    }
    void lblDATE_Click(int index) override { w.lblDATE_Click(index); }
    OutlineShape* DateOutline() override { return w.shpOUTLINE_DATE; }
    void MoveOutlineToCell(int index) override { w.MoveOutlineToCell(index); }

    // Read from the label rather than computed, so the title matches the caption the window last
    // set, even while ShowBlockFrame keeps that label hidden.
    QString MonthTitle(int block) const override { return w.lblMONTH[static_cast<size_t>(block)]->text(); }
    // Shows or hides the month's title, its shape and its weekday labels, but not its date cells.
    // lblWeekday is indexed by weekday first and block second, so block 3 takes entry 3 of each
    // weekday's array of twelve.
    void ShowBlockFrame(int block, bool shown) override {
        const auto b = static_cast<size_t>(block);
        w.lblMONTH[b]->setVisible(shown);
        w.shpMONTH[b]->setVisible(shown);
        for (const std::array<QLabel*, 12>& weekday : w.lblWeekday) {
            weekday[b]->setVisible(shown);
        }
    }
    void ParkBlockLayer(int block) override { w.ParkBlockLayer(block); }
    void SpreadBlockLayer(int block) override { w.SpreadBlockLayer(block); }
    void RestoreBlockLayer(int block) override { w.RestoreBlockLayer(block); }
    void UnloadHolidays() override { w.UnloadHolidays(); }
    void LoadHolidays() override { w.LoadHolidays(); }
    void LoadAttendanceRecords() override { w.LoadAttendanceRecords(); }
    Cursor& datTolvane() override { return w.datTolvane(); }

    void ShowYearSteps(bool shown) override {
        w.cmdPREVIOUS_YEAR->setVisible(shown);
        w.cmdNEXT_YEAR->setVisible(shown);
    }
    QAction* MenuAction(const QString& name) const override { return w.MenuAction(name); }
    void UpdateMenuProperties() override { w.UpdateMenuProperties(); }
    void SetTotalCaption(const QString& caption) override { w.lblANNUAL_TOTAL->setText(caption); }
    void SetTotalText(const QString& text) override { w.lblANNUAL_TOTAL_TIME->setText(text); }
    // Create, modify and remove are set both ways, but cancel can only be switched off here: a
    // false disableCancel leaves the button as it was.
    void SetRecordButtons(const RecordMarks::RecordButtons& buttons) override {
        w.cmdCREATE_RECORDS->setEnabled(buttons.create);
        w.cmdMODIFY_RECORDS->setEnabled(buttons.modify);
        w.cmdREMOVE_RECORDS->setEnabled(buttons.remove);
        if (buttons.disableCancel) {
            w.cmdCANCEL->setEnabled(false);
        }
    }
    // isEnabled() also follows a disabled main window; the button's own setting does not.
    bool CreateRecordsOn() const override { return !w.cmdCREATE_RECORDS->testAttribute(Qt::WA_ForceDisabled); }
    // Only the three record commands count; any other mode, plain selection included, gives false.
    bool InRecordMode() const override {
        return w.mMode == CalendarMode::CreateRecords || w.mMode == CalendarMode::ModifyRecords ||
               w.mMode == CalendarMode::RemoveRecords;
    }
    void cmdCancel_Click() override { w.cmdCancel_Click(); }

private:
    Calendar& w;
};

// The host is made first because the zoomed calendar receives a reference to it. mZoomHost keeps
// the host alive, so it must stay set for as long as the zoomed views are in use.
void Calendar::MakeZoomedViews() {
    mZoomHost = std::make_shared<CalendarZoomHost>(*this);
    SetZoomedViews(std::make_unique<ZoomedCalendar>(*mZoomHost));
}
