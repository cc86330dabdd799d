#pragma once

#include <QString>

#include "platform/UpdateFiles.h"

// Deletes the online update's work files of one flag from the program's folder, by their exact names
// (the main window's timer deletes, the update writes, the start-up notes them: one list). Every
// deletion is tried on its own and a failure is ignored. Returns true when one of them is still
// there, so that the caller raises its flag again and tries at a later tick.
bool DeleteUpdateLeftovers(const QString& programFolder, UpdateFiles::Flag flag);
