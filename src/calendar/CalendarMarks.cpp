// The year view's record marks and total, and the clicks on its date cells in each picking mode.
// The rules are RecordMarks' and DatePicker's; this file draws their outcome.

#include <QLabel>
#include <QPushButton>
#include <array>

#include "calendar/Calendar.h"
#include "calendar/CalendarTexts.h"
#include "calendar/DatePicking.h"
#include "calendar/SelectionController.h"
#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/ProgramState.h"
#include "records/AttendanceRecordChecks.h"
#include "security/SecurityRights.h"
#include "ui/ClickLabel.h"
#include "ui/OutlineShape.h"
#include "ui/WindowsToolkit.h"
#include "views/RecordMarks.h"

namespace {

// Turns the window's mode into the one DatePicker understands. The switch has no default, so a
// compiler that checks switches can point out a new mode without a case; the return after it picks
// nothing.
PickingMode PickingModeOf(CalendarMode mode) {
    switch (mode) {
        case CalendarMode::None:
            return PickingMode::None;
        case CalendarMode::CreateRecords:
            return PickingMode::CreateRecords;
        case CalendarMode::ModifyRecords:
            return PickingMode::ModifyRecords;
        case CalendarMode::RemoveRecords:
            return PickingMode::RemoveRecords;
        case CalendarMode::Holidays:
            return PickingMode::Holidays;
    }
    return PickingMode::None;
}

}  // namespace

// Reads the marks for the current selection, puts them on the grid and then brings the total and
// the record buttons in line. It draws the year view; RepaintRecords chooses the zoomed month's
// counterpart when a month is shown.
void Calendar::LoadAttendanceRecords() {
    ProgramState& g = G();
    const bool categoryAndEmployee = !g.gsCategory.isEmpty() && !g.gsFamilyName.isEmpty();
    const bool restricted = IsOrdinaryUser();

    RecordMarks::Marks marks;
    bool failed = false;
    int errorCode = 0;
    QString errorText;
    // An error is only noted here and shown at the very end, so the grid, the total and the
    // buttons already agree when the message opens.
    try {
        marks = RecordMarks::Read(datTolvane().Db(), RecordMarks::FromProgramState());
    } catch (const DatabaseError& e) {
        failed = true;
        errorCode = e.Code();
        errorText = e.Text();
        marks = {};
    }

    // The marks as they were, kept so that only cells whose mark changes are drawn again: a cell
    // marked before and after is left alone, one that loses its mark is redrawn. A change to
    // another cell field, such as picked, is not noticed here.
    std::array<bool, YearGrid::kCells> before{};
    for (int i = 0; i < YearGrid::kCells; ++i) {
        before[static_cast<size_t>(i)] = mGrid.Cell(i).marked;
    }
    RecordMarks::Apply(mGrid, marks.dates);
    for (int i = 0; i < YearGrid::kCells; ++i) {
        if (mGrid.Cell(i).marked != before[static_cast<size_t>(i)]) {
            DrawCell(i);
        }
    }

    // CommitPickedDates compares this label with NoTotalText to tell whether records are shown, so
    // a failed read must leave exactly that text.
    lblANNUAL_TOTAL_TIME->setText(failed ? CalendarTexts::NoTotalText()
                                         : RecordMarks::TotalText(marks.total, g.gsngHoursPerWorkingDay, g.gsLanguage));
    // The duration formatter's shared inputs and outputs are left cleared, as every caller leaves them.
    g.gsDuration.clear();
    g.gsngDays = g.gsngHours = g.gsngMinutes = 0;
    g.giShowDays = 0;
    // A failed read counts as having no records, the same as a total of 0. Cancel can only be
    // turned off here; EnterRecordMode is what turns it on.
    const RecordMarks::RecordButtons buttons =
        RecordMarks::ButtonsAfterMarking(!failed && marks.total != 0, categoryAndEmployee, restricted);
    cmdCREATE_RECORDS->setEnabled(buttons.create);
    cmdMODIFY_RECORDS->setEnabled(buttons.modify);
    cmdREMOVE_RECORDS->setEnabled(buttons.remove);
    if (buttons.disableCancel) {
        cmdCANCEL->setEnabled(false);
    }
    if (failed) {
        // A read that fails is not "no records": the user is told, and the marks stay off.
        ShowErrorMessage(QStringLiteral("reading the attendance records"),
                         QString::fromUtf8("le programme lisait les absences"), errorCode, errorText);
    }
}

// The picker decides what a click means in the current mode; this method redraws the cells it
// reports and adds what the outcome needs on screen. Outcomes without a case need no more than
// that redraw.
void Calendar::lblDATE_Click(int index) {
    DatePicker picker(mGrid, v, G().glSelectedDates, RecordChecks());
    const DatePicker::Result result = picker.Click(index, PickingModeOf(mMode));
    for (int i : result.changedCells) {
        DrawCell(i);
    }
    switch (result.outcome) {
        case DatePicker::Outcome::Selected: {
            // The outline goes where the cell is drawn, in the year view or a zoomed month.
            const ClickLabel* cell = lblDATE[static_cast<size_t>(index)];
            shpOUTLINE_DATE->move(cell->pos());
            shpOUTLINE_DATE->raise();
            break;
        }
        case DatePicker::Outcome::Covered: {
            // Covers are numbered one above their cell: cell 0 gets picREMOVE_1, and
            // picREMOVE_Click subtracts the one again.
            const int coverIndex = index + 1;
            auto* cover = new ClickLabel(centralWidget());
            cover->setObjectName(QStringLiteral("picREMOVE_%1").arg(coverIndex));
            cover->setAlignment(Qt::AlignCenter);
            cover->setGeometry(lblDATE[static_cast<size_t>(index)]->geometry());
            // Without a picture the cover is still made and can still be clicked away; it just
            // shows nothing.
            if (picREMOVE0 != nullptr && !picREMOVE0->pixmap().isNull()) {
                cover->setPixmap(
                    picREMOVE0->pixmap().scaled(cover->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
            // The connection keeps the cover's number, not its pointer, and picREMOVE_Click finds
            // the widget by name.
            connect(cover, &ClickLabel::clicked, this, [this, coverIndex] {
                Trapped(QStringLiteral("selecting a date"), QString::fromUtf8("le programme sélectionnait une date"),
                        [this, coverIndex] { picREMOVE_Click(coverIndex); });
            });
            cover->show();
            cover->raise();
            break;
        }
        case DatePicker::Outcome::Holiday:
            // The date goes into v before the call, which has no parameter for it.
            v.mlHolidayDate = result.date;
            UpdateHolidays();
            break;
        default:
            break;
    }
}

// Whichever cell is double-clicked, this does what the zoom icon does: it asks whether to switch
// the date popup on or off.
void Calendar::lblDATE_DblClick(int) {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    imgZOOM_Click();
}

// Takes back one removal mark. The index is the cover's number, not the cell's.
void Calendar::picREMOVE_Click(int index) {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    QWidget* cover = findChild<QWidget*>(QStringLiteral("picREMOVE_%1").arg(index));
    // With no cover of that name nothing may change, or the count of marks would drop below the
    // covers that are left.
    if (cover == nullptr) {
        return;
    }
    // The call comes from the cover's own click signal, so the widget must outlive it: deleteLater
    // frees it once the event loop runs again. Until then it is hidden and nameless, so a new
    // cover on the same cell, which gets the same name, cannot be mistaken for it.
    cover->hide();
    cover->setObjectName(QString());
    cover->deleteLater();
    const int cell = index - 1;
    // Cover 5 belongs to cell 4; the range check keeps a number without a cell away from the grid.
    if (cell >= 0 && cell < YearGrid::kCells) {
        mGrid.Cell(cell).covered = false;
        DrawCell(cell);
    }
    // Keeps the count in step with the covers: cmdREMOVE_RECORDS_Click takes 0 to mean that
    // nothing is marked.
    --v.miRemoveMarks;
}
