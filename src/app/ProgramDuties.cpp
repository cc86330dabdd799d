/*
 * Hands the backup reminder to the free function of that name; without the leading :: the method
 * would call itself.
 */
#include "app/ProgramDuties.h"

#include "maintenance/BackUp.h"

void ProgramDuties::WhenWasLastBackUp(MainWindowServices& calendar) {
    ::WhenWasLastBackUp(calendar);
}
