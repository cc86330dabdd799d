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
    // A check could not read what it needed: it has told the user, and the command stops with the
    // window left open and nothing written.
    bool failed = false;
};

// The checks the window's command runs before its confirmation, in this order: the entitlement row
// and its limit for a monitored category, then the time-bank sums and their limit for a time-bank
// category. The neutral form lets the command go on at each step (WriteChecks is the real one).
class RecordWriteChecks {
public:
    virtual ~RecordWriteChecks() = default;
    virtual void GetEmployeeEntitlement(RecordWriteState& state) { state.miOkToProceed = -1; }
    virtual void WillEntitlementBeExceeded(RecordWriteState& state) { state.miOkToProceed = -1; }
    virtual void UpdateEmployeeTimeBank(RecordWriteState&) {}
    virtual void VerifyEmployeeTimeBank(RecordWriteState& state) { state.miOkToProceed = -1; }
};
