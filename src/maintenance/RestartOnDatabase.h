#pragma once

#include <QString>

// The restart hand-over to another database: DatabasePath.txt is replaced, atomically, by the one line
// naming the path, then the program is started again through the process launcher. The caller then
// closes the main window, which ends this run. Throws std::runtime_error (nothing started) when the
// file cannot be written or the program cannot be started.
void RestartOnDatabase(const QString& path);
