#pragma once

#include <array>
#include <vector>

#include <QtGlobal>

class AttendanceRecordChecks;
class YearGrid;
struct CalendarVariables;

// The year view's date-picking modes, started by the record commands and the holiday icon.
enum class PickingMode { None, CreateRecords, ModifyRecords, RemoveRecords, Holidays };

// A click on a date cell in each mode, on the cell model: picks and unpicks dates, keeps the picked
// dates' list, covers dates for removal. The window draws the cells it names afterwards.
class DatePicker {
public:
    using SelectedDates = std::array<qint32, 367>;

    DatePicker(YearGrid& grid, CalendarVariables& v, SelectedDates& selectedDates, AttendanceRecordChecks& checks);

    enum class Outcome {
        Ignored,   // nothing changed
        Selected,  // plain selection: the date is the selected date, the outline moves to the cell
        Picked,
        Unpicked,
        Refused,  // a check refused the date
        Covered,  // remove mode: the cell is covered and counted in miRemoveMarks
        Holiday,  // holiday mode: the date goes to the holiday dialogue
    };
    struct Result {
        Outcome outcome = Outcome::Ignored;
        qint32 date = 0;
        std::vector<int> changedCells;  // cells whose looks changed
    };

    // The click on cell index in the given mode. Ignored while miExitAllProcedures or
    // miDateClickRunning is -1, and on a cell without a date.
    Result Click(int index, PickingMode mode);

    // Every picked cell's date, in cell order (which is date order), then 0 to the end.
    static void RebuildSelectedDates(const YearGrid& grid, SelectedDates& selectedDates);

private:
    Result ClickInCreateMode(int index);
    Result ClickInModifyMode(int index);

    YearGrid& mGrid;
    CalendarVariables& v;
    SelectedDates& mSelectedDates;
    AttendanceRecordChecks& mChecks;
};
