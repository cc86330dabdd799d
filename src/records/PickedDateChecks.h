#pragma once

#include <QString>
#include <array>

#include "records/AttendanceRecordChecks.h"

class Database;
class MainWindowServices;
class YearGrid;

// What the checks read of the pick and the two flags they set, as the main window keeps them. The
// window hands them over by reference, so a check sees nothing else of it.
struct PickedDateState {
    const YearGrid& grid;
    const qint16& clickedCell;  // the cell being picked
    // The employee's working days, Sunday first: -1 where he works that weekday.
    std::array<const qint16*, 7> worksOn;
    qint16& stopProcess;        // -1 refuses the date
    qint16& groupWarningShown;  // -1 once the small group's warning was shown during this pick
};

// The checks on a date picked for new attendance records: the employee's other records of the date
// (which the user may remove there and then), his working days, the statutory holidays and his
// group's minimum staff. Each reads the cell being picked from the pick's state and stops the pick by
// setting its stopProcess to -1. A read that fails is never taken for "nothing found": the
// error is shown and the pick stops.
class PickedDateChecks : public AttendanceRecordChecks {
public:
    PickedDateChecks(MainWindowServices& services, const PickedDateState& pick);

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
    PickedDateState mPick;
};
