#pragma once

#include "core/CalendarDuties.h"

// The duties the main window's life cycle runs, each handed to its owner's procedure.
class ProgramDuties : public CalendarDuties {
public:
    void WhenWasLastBackUp(MainWindowServices& calendar) override;
};
