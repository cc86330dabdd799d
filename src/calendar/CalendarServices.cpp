#include "calendar/CalendarServices.h"

#include "core/Cursor.h"
#include "core/ProgramState.h"

CalendarServices::~CalendarServices() = default;

Cursor& CalendarServices::datTolvane() {
    // Follows the program's database: a connection to another file replaces it.
    if (!mStandInCursor || mStandInDatabase != G().goDatabase.get()) {
        mStandInCursor = std::make_unique<Cursor>(G().goDatabase);
        mStandInDatabase = G().goDatabase.get();
    }
    return *mStandInCursor;
}
