#pragma once

#include <QtGlobal>

#include "records/AttendanceRecords.h"

// What a test may read of the attendance-record window beside what the user sees: the record's
// total the boxes give now, the number of the record it replaces, and whether a command still holds
// the window busy. It reads only; a test changes the window through the driver, as the user does.
// The tests include the window through this header.
class AttendanceRecordsProbe {
public:
    explicit AttendanceRecordsProbe(const AttendanceRecords& window) : w(window) {}

    // Hours of one record: the duration at its factor.
    float RecordTotalTime() const { return w.msngRecordTotalTime; }
    // The record a modification replaces; the new number once it is replaced.
    qint32 RecordNumber() const { return w.mlRecordNumber; }
    // -1 while a command or the loading works, 0 otherwise.
    qint16 Busy() const { return w.miBusy; }

private:
    const AttendanceRecords& w;
};
