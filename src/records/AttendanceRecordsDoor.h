#pragma once

#include <memory>

#include "records/RecordWindowDoor.h"
#include "records/RecordWriteChecks.h"

// Shows the attendance-record window for the record commands, with the write checks it runs before
// its confirmation (pass-throughs until the entitlement and time-bank checks are installed).
class AttendanceRecordsDoor : public RecordWindowDoor {
public:
    explicit AttendanceRecordsDoor(std::unique_ptr<RecordWriteChecks> checks = nullptr);
    void ShowRecordWindow(MainWindowServices& services, bool modify, const std::vector<qint32>& dates) override;
    void SetWriteChecks(std::unique_ptr<RecordWriteChecks> checks);
    RecordWriteChecks& WriteChecks() { return *mChecks; }

private:
    std::unique_ptr<RecordWriteChecks> mChecks;
};
