#include "calendar/CalendarServices.h"

#include "core/Cursor.h"
#include "core/ProgramState.h"

CalendarServices::~CalendarServices() = default;

Cursor& CalendarServices::datTolvane() {
    if (!mStandInCursor) {
        mStandInCursor = std::make_unique<Cursor>(G().goDatabase);
    }
    return *mStandInCursor;
}
