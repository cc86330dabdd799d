#pragma once

// The checks a date must pass before it is picked for new attendance records. Each reads the date
// of the cell being picked (the window's miClickedCell) and the selected employee, asks what it must
// through the message box, and refuses the date by setting the window's miStopProcess to -1. The
// record commands provide them; until then every date passes.
class AttendanceRecordChecks {
public:
    virtual ~AttendanceRecordChecks() = default;
    virtual void AreThereOtherRecordsOnThisDate() {}
    virtual void DoesEmployeeWorkOnThatDay() {}
    virtual void IsThisAHoliday() {}
    // Asked only for an employee in a group when the category constitutes an absence.
    virtual void WillItAffectTheGroup() {}
};
