#pragma once

#include <QString>

// What the entitlement and time-bank checks read and set of the attendance-record window while it
// writes: the verdict (-1 go on, 0 stop), the record being replaced (0 when creating), the converted
// time of every picked date, and the category the window opened with.
struct RecordWriteState {
    qint16 miOkToProceed = 0;
    qint32 mlRecordNumber = 0;
    float msngTotalConvertedTime = 0;
    QString openingCategory;
};

// The checks the window's command runs before its confirmation, in this order: the entitlement row
// and its limit for a monitored category, then the time-bank sums and their limit for a time-bank
// category. Until the entitlement and time-bank checks are installed each lets the command go on.
class RecordWriteChecks {
public:
    virtual ~RecordWriteChecks() = default;
    virtual void GetEmployeeEntitlement(RecordWriteState& state) { state.miOkToProceed = -1; }
    virtual void WillEntitlementBeExceeded(RecordWriteState& state) { state.miOkToProceed = -1; }
    virtual void UpdateEmployeeTimeBank(RecordWriteState&) {}
    virtual void VerifyEmployeeTimeBank(RecordWriteState& state) { state.miOkToProceed = -1; }
};
