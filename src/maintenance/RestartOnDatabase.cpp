/*
 * Records the path before launching, so a failed write starts nothing, while a failed launch
 * leaves DatabasePath.txt already naming the new database.
 */
#include "maintenance/RestartOnDatabase.h"

#include <stdexcept>

#include "core/DatabasePathFile.h"
#include "core/Settings.h"
#include "platform/Platform.h"

void RestartOnDatabase(const QString& path) {
    if (!WriteDatabasePathFile(ProgramFolder(), path)) {
        throw std::runtime_error("The file DatabasePath.txt could not be written in the program's folder.");
    }
    if (!Platform::TheProcessLauncher().RestartProgram()) {
        throw std::runtime_error("The program could not be started again.");
    }
}
