/*
 * Creates the shared state on first use and counts picked dates up to the first 0 or the array's
 * end.
 */
#include "core/ProgramState.h"

#include "core/Database.h"

ProgramState& G() {
    static ProgramState state;
    return state;
}

int ProgramState::SelectedDateCount() const {
    int n = 0;
    while (n < static_cast<int>(glSelectedDates.size()) && glSelectedDates[n] != 0) {
        ++n;
    }
    return n;
}
