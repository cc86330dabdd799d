#pragma once

#include <vector>

#include <QtGlobal>

#include "core/ProgramState.h"

class MainWindowServices;

// How the record commands show the attendance-record window for the picked dates. The window ends
// with exactly one of giRecordsCreated, giCancelOperation and giChangeSelectedDates at -1. Until the
// window is installed the command ends as cancelled.
class RecordWindowDoor {
public:
    virtual ~RecordWindowDoor() = default;
    virtual void ShowRecordWindow(MainWindowServices&, bool /*modify*/, const std::vector<qint32>& /*dates*/) {
        G().giCancelOperation = -1;
    }
};
