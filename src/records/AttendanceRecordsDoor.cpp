/*
 * Builds the attendance-record window as a local object for each request, lends it the held write
 * checks, and runs it modally unless its set-up already ended it.
 */
#include "records/AttendanceRecordsDoor.h"

#include "core/MainWindowServices.h"
#include "records/AttendanceRecords.h"
#include "ui/WindowsToolkit.h"

AttendanceRecordsDoor::AttendanceRecordsDoor(std::unique_ptr<RecordWriteChecks> checks) {
    SetWriteChecks(std::move(checks));
}

void AttendanceRecordsDoor::SetWriteChecks(std::unique_ptr<RecordWriteChecks> checks) {
    // A null argument installs the base checks, so mChecks can be dereferenced without a test.
    mChecks = checks ? std::move(checks) : std::make_unique<RecordWriteChecks>();
}

void AttendanceRecordsDoor::ShowRecordWindow(MainWindowServices& services, bool modify,
                                             const std::vector<qint32>& dates) {
    AttendanceRecords window(services, *mChecks, modify, dates, services.DialogParent());
    if (window.EndedAtLoad()) {
        return;
    }
    Modal::Exec(window);
}
