/*
 * Removes the work files that carry the given flag and are marked for the timer, then checks each
 * path again instead of relying on the result of the removal.
 */
#include "calendar/UpdateLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool DeleteUpdateLeftovers(const QString& programFolder, UpdateFiles::Flag flag) {
    const QDir folder(programFolder);
    bool remaining = false;
    for (const UpdateFiles::WorkFile& f : UpdateFiles::kWorkFiles) {
        if (f.flag != flag || !f.deletedByTimer) {
            continue;
        }
        const QString path = folder.filePath(QString::fromLatin1(f.name));
        // exists() follows links, so a link whose target is gone needs the second test.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            QFile::remove(path);
        }
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            remaining = true;
        }
    }
    return remaining;
}
