#pragma once

#include <QString>

#include "records/AttendanceRecordChecks.h"

class Database;
class MainWindowServices;
class YearGrid;
struct CalendarVariables;

// The checks on a date picked for new attendance records: the employee's other records of the date
// (which the user may remove there and then), his working days, the statutory holidays and his
// group's minimum staff. Each reads the cell being picked from the main window's variables and stops
// the pick by setting miStopProcess to -1. A read that fails is never taken for "nothing found": the
// error is shown and the pick stops.
class PickedDateChecks : public AttendanceRecordChecks {
public:
    PickedDateChecks(MainWindowServices& services, const YearGrid& grid, CalendarVariables& v);

    void AreThereOtherRecordsOnThisDate() override;
    void DoesEmployeeWorkOnThatDay() override;
    void IsThisAHoliday() override;
    void WillItAffectTheGroup() override;

private:
    qint32 PickedDate() const;
    void Stop();
    void StopOnError(const QString& operationEnglish, const QString& operationFrench, int code, const QString& text);
    static Database& Db();

    MainWindowServices& mServices;
    const YearGrid& mGrid;
    CalendarVariables& v;
};
