/*
 * Moves the open database file to another folder by copying it, checking the copy and then
 * deleting the original. Everything up to the writing of DatabasePath.txt can be undone; once
 * g.goDatabase is swapped the move stands, even if the old file cannot be deleted. The copier
 * holds its lock on the source from before the copy until after the deletion. Two scope guards
 * cover the exits: one restores the main window, the other releases the lock and resets the marker
 * in the old file.
 */
#include "maintenance/Relocate.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "core/ConfigurationStore.h"
#include "core/Cursor.h"
#include "core/Database.h"
#include "core/DatabaseCopier.h"
#include "core/DatabasePathFile.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "core/Settings.h"
#include "maintenance/LocateDatabase.h"
#include "platform/Platform.h"
#include "startup/StartUp.h"

namespace {

constexpr qint16 kAnswerYes = 6;
// The progress area is raised to the second height while the work runs; the guard in
// RelocateDatabase puts back the first.
constexpr int kProgressRestTwips = 465;
constexpr int kProgressMaintenanceTwips = 920;

// Whichever set is shown, ConfirmReplace recognises Yes by the same value, kAnswerYes.
int YesNoButtons() {
    return IsEnglish() ? 4 : 9;
}

QString ProgressText(int step) {
    switch (step) {
        case 1:
            return Tr2("Creating temporary directory for the database transfer...",
                       "Création d'un répertoire temporaire pour le transfert de la base de données...");
        case 2:
            return Tr2("Copying the database in temporary directory...",
                       "Copie de la base de données dans le répertoire temporaire en cours...");
        case 3:
            return Tr2("Copying the database from temporary directory to its new location...",
                       "Copie de la base de données du répertoire temporaire vers le nouveau répertoire...");
        // Step 4, the last one shown, arrives here.
        default:
            return Tr2("Emptying and removing temporary directory...",
                       "Élimination du répertoire temporaire en cours...");
    }
}

void ShowStep(MainWindowServices& services, int step) {
    services.ShowProgress(ProgressText(step));
    // Without this the text might not be painted before the long step that follows blocks the
    // event loop.
    QCoreApplication::processEvents();
}

void ShowError(int code, const QString& description) {
    ShowMessageBox(Tr2("The following error has occurred:", "L'erreur suivante est survenue:") +
                       QStringLiteral("\r\n\r\n%1: %2").arg(code).arg(description),
                   Tr2("Unable to proceed!...", "Une erreur est survenue!..."), 0, kPicturePaniquing);
}

void ShowMoveFailed() {
    ShowMessageBox(Tr2("Your database has not been relocated in the specified directory!\r\n\r\nMake sure there is "
                       "sufficient disk space in the new directory and that the specified drive/device allows file "
                       "copying!",
                       "Votre base de données n'a pu être relocalisée dans le répertoire spécifié!\r\n\r\nAssurez-"
                       "vous qu'il y ait suffisamment d'espace disque dans le nouveau répertoire et que ce dernier "
                       "ne comporte aucune restriction empêchant qu'on y copie des fichiers!"),
                   Tr2("Operation has failed!...", "Opération non complétée!..."), 0, kPicturePaniquing);
}

bool ConfirmReplace(const QString& path) {
    const QString text = path + QStringLiteral("\r\n\r\n") +
                         Tr2("This file already exists!\r\n\r\nReplace existing file?",
                             "Ce fichier existe déjà!\r\n\r\nSouhaitez-vous le remplacer?");
    return ShowMessageBox(text, Tr2("Warning!...", "Avertissement!..."), YesNoButtons(), kPictureWarning) == kAnswerYes;
}

// Lets a DatabaseError through: the caller gives up when setting the marker fails, but ignores a
// failure to reset it.
void SetMarker(Cursor& cursor, bool on) {
    ConfigurationStore::Write(cursor, {{QStringLiteral("FileIsBeingRelocated"), on ? 1 : 0}});
}

}  // namespace

void RelocateDatabase(MainWindowServices& services) {
    ProgramState& g = G();
    ScopedFlag<qint16> busy(services.miOperationInProgress(), -1, 0);
    services.SetMainWindowEnabled(false);
    // Runs on every way out, early returns included. The paths that end in a message hide the
    // progress and the busy pointer themselves beforehand, so that neither stays up while the
    // message waits for an answer.
    ScopeExit putBack([&services] {
        services.HideProgress();
        services.SetProgressHeight(kProgressRestTwips);
        services.SetBusyPointer(false);
        services.SetMainWindowEnabled(true);
    });

    const QString oldPath = g.gsDatabasePath;
    const std::optional<QString> chosen = Platform::TheCommonDialog().ShowSave(
        Tr2("Move database to:", "Déplacer la base de données dans:"), DatabaseFileFilter(), oldPath);
    QCoreApplication::processEvents();
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const QString newPath = *chosen;
    if (!IsDatabaseFileName(newPath)) {
        ShowMessageBox(Tr2("If you change the name of your database from «Tolvane.mdb» to anything else, the system "
                           "will no longer work!\r\n\r\nPlease specify the new directory where you want the database "
                           "to be relocated but do not change the name of the database itself.",
                           "Si vous changez le nom de votre base de données de «Tolvane.mdb» à quoique ce soit "
                           "d'autre, le système cessera de foncionner!\r\n\r\nS'il-vous-plaît, veuillez spécifier le "
                           "répertoire où la base de donnée doit être relocalisée sans en changer le nom."),
                       Tr2("Operation not allowed!...", "Opération refusée!..."), 0, kPicturePaniquing);
        return;
    }
    // Has to come before the replace question: a Yes to replacing the open file would end with the
    // deletion of the database itself.
    if (IsSameFile(newPath, oldPath)) {
        ShowMessageBox(Tr2("You must specify a different directory in order to complete this operation!",
                           "Vous devez spécifier un répertoire différent afin de compléter cette opération!"),
                       Tr2("Unable to proceed!...", "Cette opération ne peut être complétée!..."), 0, kPictureWarning);
        return;
    }
    // exists() follows links and is false for a link whose target is gone, so the link itself is
    // tested too and is not replaced without asking.
    if ((QFileInfo::exists(newPath) || QFileInfo(newPath).isSymLink()) && !ConfirmReplace(newPath)) {
        return;
    }

    services.SetBusyPointer(true);
    services.SetProgressHeight(kProgressMaintenanceTwips);
    Cursor& cursor = services.datTolvane();
    // A second owner: the copier works on this connection, which must outlive the swap of
    // g.goDatabase below.
    std::shared_ptr<Database> oldDb = g.goDatabase;
    // The marker is written before the copy so that the copy carries it, which the check below
    // relies on. If this fails nothing has been made yet, and a plain return is enough.
    try {
        SetMarker(cursor, true);
    } catch (const DatabaseError& e) {
        services.HideProgress();
        services.SetBusyPointer(false);
        ShowError(e.Code(), e.Text());
        return;
    }

    DatabaseCopier copier(*oldDb, AppSettings().databaseKey);
    // The moved file is the same database for the same people: whoever could open it at its old place
    // (another workstation's account through its group, say) opens it at the new one.
    copier.KeepSourcePermissions();
    // Makes the undoing happen once at most, and not at all after the swap.
    bool settled = false;
    // Every way out before the swap: the lock first (the marker's reset would wait for it), then the
    // old file's marker.
    auto rollBack = [&] {
        if (settled) {
            return;
        }
        settled = true;
        copier.ReleaseLock();
        try {
            SetMarker(cursor, false);
        } catch (const DatabaseError&) {
            // The marker only matters to a copy of this file; the old database stays in use either way.
        }
    };
    // The guard holds a copy of the lambda, but settled is captured by reference, so the direct
    // call in the catch block and the guard share one flag. The guard also acts when an exception
    // of another type leaves the function.
    ScopeExit undo(rollBack);
    std::shared_ptr<Database> newDb;
    try {
        ShowStep(services, 1);
        copier.CreateTemporary(newPath);
        ShowStep(services, 2);
        // Taken before the first byte is copied, so that no write to the source can be missing
        // from the copy.
        copier.LockSource();
        copier.Copy([] { QCoreApplication::processEvents(); });
        ShowStep(services, 3);
        {
            // The inner block ends this connection before the copy is renamed into place.
            std::shared_ptr<Database> copy = copier.OpenAndCheck();
            const DatabaseResult c = copy->Query(
                QStringLiteral("SELECT Language, FileIsBeingRelocated FROM Configuration ORDER BY rowid LIMIT 1"));
            // Language filled and marker 1 is accepted; no row, an empty language or marker 0 is
            // not, since the source was configured and marked just before.
            if (c.rows.empty() || c.rows.front()[0].toString().isEmpty() || c.rows.front()[1].toInt() == 0) {
                throw DatabaseError(QStringLiteral("Checking the copy"), 0,
                                    QStringLiteral("The copy is not the database just copied."));
            }
            // Cleared while the copy is still temporary, so the file never appears at its new
            // place marked as being moved.
            copy->Execute(QStringLiteral("UPDATE Configuration SET FileIsBeingRelocated = 0"));
        }
        copier.PlaceReplacing();
        newDb = OpenVerifiedDatabase(newPath);
        if (!newDb) {
            throw DatabaseError(QStringLiteral("Opening the moved database"), 0,
                                QStringLiteral("The database does not open at its new place."));
        }
        // The last step that can fail before the swap. Standing after the opening test, it never
        // records a file that does not open, and the catch block has no path file to restore.
        if (!WriteDatabasePathFile(ProgramFolder(), newPath)) {
            throw DatabaseError(QStringLiteral("Writing DatabasePath.txt"), 0,
                                QStringLiteral("The file DatabasePath.txt could not be written in the program's "
                                               "folder."));
        }
    } catch (const DatabaseError&) {
        // Nothing of the move stays: the placed copy goes too (the old file is still the database).
        newDb.reset();
        if (copier.Placed()) {
            QFile::remove(newPath);
        }
        // Called here rather than left to the guard, because the lock would otherwise be held for
        // as long as the message stays open.
        rollBack();
        services.HideProgress();
        services.SetBusyPointer(false);
        ShowMoveFailed();
        return;
    }

    // From here the move stands: the program works on the new file.
    g.goDatabase = newDb;
    g.gsDatabasePath = newPath;
    services.datTolvane();
    // From now on the guard must do nothing: the cursor has been rebound, and the old file is
    // about to go.
    settled = true;
    ShowStep(services, 4);
    oldDb.reset();
    const QByteArray oldName = QFile::encodeName(oldPath);
    const int removed = ::unlink(oldName.constData());
    // Saved at once, because the calls that follow may change errno. The value is used only when
    // unlink has failed.
    const int removeError = errno;
    copier.ReleaseLock();
    services.HideProgress();
    services.SetBusyPointer(false);
    // A failed deletion does not undo the move: the old file's marker is cleared if the file still
    // opens, the error is shown, and the message of success follows all the same.
    if (removed != 0) {
        // The old file stays, as a database at rest.
        if (std::shared_ptr<Database> old = OpenVerifiedDatabase(oldPath)) {
            try {
                old->Execute(QStringLiteral("UPDATE Configuration SET FileIsBeingRelocated = 0"));
            } catch (const DatabaseError&) {
            }
        }
        ShowError(removeError, QString::fromLocal8Bit(std::strerror(removeError)));
    }
    ShowMessageBox(Tr2("Your database was moved to the specified directory.",
                       "Votre base de données a été relocalisée dans le répertoire spécifié!"),
                   Tr2("Operation completed!...", "Opération complétée!..."), 0, kPictureCongratulating);
}
