/*
 * Applies a click on a date cell to the grid's cell states according to the picking mode, and
 * reports the outcome with the cells to redraw. Click drops blocked clicks and cells without a
 * date, deals with selection, removal and holidays itself, and passes the create and modify modes
 * to their own methods. Create mode can gather many dates and rebuilds the whole list after each
 * change, while a pick in modify mode replaces any earlier one and uses only the list's first
 * entry. The attendance checks refuse a date through the shared miStopProcess.
 */
#include "calendar/DatePicking.h"

#include "calendar/CalendarVariables.h"
#include "core/ProgramState.h"
#include "records/AttendanceRecordChecks.h"
#include "views/YearGrid.h"

DatePicker::DatePicker(YearGrid& grid, CalendarVariables& vars, SelectedDates& selectedDates,
                       AttendanceRecordChecks& checks)
    : mGrid(grid), v(vars), mSelectedDates(selectedDates), mChecks(checks) {}

void DatePicker::RebuildSelectedDates(const YearGrid& grid, SelectedDates& selectedDates) {
    selectedDates.fill(0);
    size_t n = 0;
    // Stopping one short of the array's 367 entries leaves room for 366 dates, a full leap year,
    // and a closing 0 that marks the end of the list.
    for (int i = 0; i < YearGrid::kCells && n + 1 < selectedDates.size(); ++i) {
        const DateCellState& cell = grid.Cell(i);
        if (cell.picked && cell.date != 0) {
            selectedDates[n++] = cell.date;
        }
    }
}

DatePicker::Result DatePicker::Click(int index, PickingMode mode) {
    Result result;
    if (v.miExitAllProcedures == -1 || v.miDateClickRunning == -1) {
        return result;
    }
    if (index < 0 || index >= YearGrid::kCells || mGrid.Cell(index).date == 0) {
        return result;
    }
    DateCellState& cell = mGrid.Cell(index);
    result.date = cell.date;
    switch (mode) {
        case PickingMode::None: {
            ProgramState& g = G();
            g.glSelectedDate = cell.date;
            g.giSelectedCell = static_cast<qint16>(index);
            result.outcome = Outcome::Selected;
            return result;
        }
        case PickingMode::CreateRecords:
            return ClickInCreateMode(index);
        case PickingMode::ModifyRecords:
            return ClickInModifyMode(index);
        case PickingMode::RemoveRecords:
            // A cell already covered is skipped, so clicking the same date twice adds 1 to
            // miRemoveMarks, not 2. Nothing is deleted here; the cell is only covered and counted.
            if (!cell.marked || cell.covered) {
                return result;
            }
            cell.covered = true;
            ++v.miRemoveMarks;
            result.outcome = Outcome::Covered;
            result.changedCells.push_back(index);
            return result;
        case PickingMode::Holidays:
            result.outcome = Outcome::Holiday;
            return result;
    }
    return result;
}

DatePicker::Result DatePicker::ClickInCreateMode(int index) {
    Result result;
    DateCellState& cell = mGrid.Cell(index);
    result.date = cell.date;
    // The checks wait in message boxes; a second click meanwhile is dropped.
    v.miDateClickRunning = -1;
    // The destructor lowers the flag on every way out, including an exception from a check. If it
    // stayed at -1, Click would ignore all later clicks.
    struct EndOfClick {
        CalendarVariables& v;
        ~EndOfClick() { v.miDateClickRunning = 0; }
    } endOfClick{v};

    if (cell.picked) {
        cell.picked = false;
        result.outcome = Outcome::Unpicked;
    } else {
        // The checks are called without arguments, so the clicked cell is recorded before the
        // first of them runs.
        v.miClickedCell = static_cast<qint16>(index);
        const ProgramState& g = G();
        mChecks.AreThereOtherRecordsOnThisDate();
        if (v.miStopProcess != -1) {
            mChecks.DoesEmployeeWorkOnThatDay();
        }
        if (v.miStopProcess != -1) {
            mChecks.IsThisAHoliday();
        }
        // The group check runs last, and only when a group is named and the record constitutes an
        // absence.
        if (v.miStopProcess != -1 && !g.gsGroupName.isEmpty() && g.giConstitutesAnAbsence == -1) {
            mChecks.WillItAffectTheGroup();
        }
        // The refusal is consumed here. A leftover -1 would make the next click skip its later
        // checks, and would keep the window's timer from doing its work.
        if (v.miStopProcess == -1) {
            v.miStopProcess = 0;
            result.outcome = Outcome::Refused;
            return result;
        }
        // A check may have removed records of the date or rebuilt the grid meanwhile.
        DateCellState& picked = mGrid.Cell(index);
        if (picked.date == 0) {
            return result;
        }
        picked.picked = true;
        result.outcome = Outcome::Picked;
    }
    result.changedCells.push_back(index);
    RebuildSelectedDates(mGrid, mSelectedDates);
    return result;
}

DatePicker::Result DatePicker::ClickInModifyMode(int index) {
    Result result;
    DateCellState& cell = mGrid.Cell(index);
    result.date = cell.date;
    if (!cell.marked) {
        return result;
    }
    if (cell.picked) {
        mSelectedDates[0] = 0;
        cell.picked = false;
        result.outcome = Outcome::Unpicked;
        result.changedCells.push_back(index);
        return result;
    }
    // Only one date can be modified at a time, so earlier picks are cleared first and reported for
    // redrawing. With cell 40 picked, a click on marked cell 52 returns changedCells 40 and 52 and
    // puts the date of 52 in the first entry.
    for (int i = 0; i < YearGrid::kCells; ++i) {
        if (mGrid.Cell(i).picked) {
            mGrid.Cell(i).picked = false;
            result.changedCells.push_back(i);
        }
    }
    cell.picked = true;
    result.changedCells.push_back(index);
    mSelectedDates[0] = cell.date;
    result.outcome = Outcome::Picked;
    return result;
}
