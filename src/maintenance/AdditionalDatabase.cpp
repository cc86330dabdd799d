/*
 * Creates a blank database at a place the user picks, by copying the open one and emptying the
 * copy. The source is marked in its Configuration table before the copy is taken, and the copy
 * must carry that mark to be accepted. It is then cut down to its template rows, compacted and
 * checked, and only after that put in place. Scope guards restore the window and the mark, and a
 * failure during the copying is kept as text and shown once the guards of that part have run.
 */
#include "maintenance/AdditionalDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/ConfigurationStore.h"
#include "core/Cursor.h"
#include "core/Database.h"
#include "core/DatabaseCopier.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "core/Settings.h"
#include "maintenance/KeyedTables.h"
#include "maintenance/LocateDatabase.h"
#include "platform/Platform.h"

namespace {

// Key value of the rows that survive the emptying. It is bound as a parameter and compared with =
// and <>, never LIKE, so the percent signs are plain characters and not wildcards.
const QString kTemplate = QStringLiteral("%%%%%");
constexpr int kProgressRestTwips = 465;
constexpr int kProgressMaintenanceTwips = 920;

// The copy did not carry the source's marker: it is not the copy just made.
class UnrecognisedCopy : public std::runtime_error {
public:
    UnrecognisedCopy() : std::runtime_error("unrecognised copy") {}
};

QString ProgressText(int step) {
    switch (step) {
        case 1:
            return Tr2("Creating temporary directory to store the new database...",
                       "Création d'un répertoire temporaire en cours...");
        case 2:
            return Tr2("Copying the database in temporary directory...",
                       "Copie de la base de données dans le répertoire temporaire en cours...");
        case 3:
            return Tr2("Preparing the new database...", "Préparation de la nouvelle base de données en cours...");
        default:
            return Tr2("Installing new database in the specified directory...",
                       "Installation de la nouvelle base de données dans le répertoire spécifié en cours...");
    }
}

void ShowSamePlace() {
    ShowMessageBox(Tr2("Their cannot be two databases with the same in the same directory!",
                       "Il ne peut y avoir deux bases de données avec le même nom et dans le même répertoire!"),
                   Tr2("Unable to proceed!...", "Cette opération ne peut être complétée!..."), 0, kPictureWarning);
}

void ShowRenaming() {
    ShowMessageBox(Tr2("Renaming of the database is not allowed!\r\n\r\nEvery new database that you create must be "
                       "named «Tolvane.mdb».",
                       "Vous ne pouvez pas renommer votre base de données!\r\n\r\nChaque nouvelle base de données "
                       "que vous créez doit être désignée sous le nom de «Tolvane.mdb»."),
                   Tr2("Operation denied!...", "Opération refusée!..."), 0, kPicturePaniquing);
}

void ShowFailure(const QString& detail) {
    ShowMessageBox(Tr2("The following error has occurred:", "L'erreur suivante est survenue:") +
                       QStringLiteral("\r\n\r\n") + detail,
                   Tr2("Unable to proceed!...", "Une erreur est survenue!..."), 0, kPicturePaniquing);
}

// The work runs on the calling thread, so events are processed here to let the new text be painted
// before the next long step.
void ShowStep(MainWindowServices& services, int step) {
    services.ShowProgress(ProgressText(step));
    QCoreApplication::processEvents();
}

// A path is taken when anything answers to it, a dangling symbolic link included.
bool Exists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

// Commit is reached only when each table has been rewritten and checked; a throw on the way skips
// it. For a table of 300 rows with one template row, one row is set aside, 300 are deleted, one is
// put back, and the check then counts 0.
void EmptyToTemplateRows(Database& db) {
    Transaction transaction(db);
    // The copy inherited the source's mark and password restriction; both are cleared in it, and
    // the source is not touched.
    db.Execute(QStringLiteral("UPDATE Configuration SET FileIsBeingRelocated = 0, RestrictWithPassword = ''"));
    for (const KeyedTable& t : kKeyedTables) {
        const QString table = QLatin1String(t.table);
        const QString key = QLatin1String(t.key);
        // Emptying a table whole is far quicker than deleting row by row: the template rows are set
        // aside and put back.
        db.Execute(
            QStringLiteral("CREATE TEMP TABLE TolvaneTemplateRows AS SELECT * FROM %1 WHERE %2 = ?").arg(table, key),
            {kTemplate});
        db.Execute(QStringLiteral("DELETE FROM %1").arg(table));
        // SELECT * fits because the temporary table was made from this same table and has its
        // columns in the same order.
        db.Execute(QStringLiteral("INSERT INTO %1 SELECT * FROM TolvaneTemplateRows").arg(table));
        // The next table reuses the same temporary name, so it has to be gone before the loop
        // comes round.
        db.Execute(QStringLiteral("DROP TABLE TolvaneTemplateRows"));
    }
    // A separate loop, so the count sees the state after all tables have been rewritten. NULL keys
    // are asked for explicitly, since NULL <> ? is not true in SQL and such rows would go
    // uncounted.
    for (const KeyedTable& t : kKeyedTables) {
        const DatabaseResult left = db.Query(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL OR %2 <> ?")
                                                 .arg(QLatin1String(t.table), QLatin1String(t.key)),
                                             {kTemplate});
        if (left.rows.front().front().toLongLong() != 0) {
            throw DatabaseError(QStringLiteral("Emptying the new database"), 0,
                                QStringLiteral("The table %1 keeps rows of the database it was made from.")
                                    .arg(QLatin1String(t.table)));
        }
    }
    transaction.Commit();
}

void MakeAdditionalDatabase(MainWindowServices& services) {
    ProgramState& g = G();
    // Declared before putBack and so destroyed after it: the operation still counts as in progress
    // while the window is being enabled again.
    ScopedFlag<qint16> busy(services.miOperationInProgress(), -1, 0);
    services.SetMainWindowEnabled(false);
    // Also covers the early returns below, such as a cancelled dialog or a refused name.
    ScopeExit putBack([&services] {
        services.HideProgress();
        services.SetProgressHeight(kProgressRestTwips);
        services.SetBusyPointer(false);
        services.SetMainWindowEnabled(true);
    });

    const std::optional<QString> chosen = Platform::TheCommonDialog().ShowSave(
        Tr2("Specify a location for the new database", "Spécifiez un répertoire pour la nouvelle base de données:"),
        DatabaseFileFilter(), QDir(QDir::homePath()).filePath(QStringLiteral("Tolvane.mdb")));
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const QString target = *chosen;
    // Comes before the name check, so picking an existing Tolvane.mdb is reported as a clash of
    // places, not as a renaming. Whatever already exists at the target is refused, not
    // overwritten.
    if (IsSameFile(target, g.gsDatabasePath) || Exists(target)) {
        ShowSamePlace();
        return;
    }
    if (!IsDatabaseFileName(target)) {
        ShowRenaming();
        return;
    }

    services.SetBusyPointer(true);
    services.SetProgressHeight(kProgressMaintenanceTwips);
    Cursor& cursor = services.datTolvane();
    Database& source = cursor.Db();
    try {
        // Has to precede the copying, because the copy is recognised by carrying this mark.
        // resetMarker does not exist yet, so a failure here shows its message and returns
        // directly.
        ConfigurationStore::Write(cursor, {{QStringLiteral("FileIsBeingRelocated"), 1},
                                           {QStringLiteral("AlternateDatabasePath"), g.gsDatabasePath}});
    } catch (const DatabaseError& e) {
        ShowFailure(QStringLiteral("%1: %2").arg(e.Code()).arg(e.Text()));
        return;
    }

    QString failure;
    {
        // The enclosing block ends before any message is shown, so the source is neither locked
        // nor waiting for its reset while the user reads. resetMarker is declared after the copier
        // and therefore runs while the copier still exists.
        DatabaseCopier copier(source, AppSettings().databaseKey);
        // Every way out: the copier's lock first, so the marker's reset does not wait for it.
        ScopeExit resetMarker([&] {
            // On the normal path the lock was already released after the copying, so ReleaseLock
            // must accept a second call.
            copier.ReleaseLock();
            try {
                ConfigurationStore::Write(cursor, {{QStringLiteral("FileIsBeingRelocated"), 0}});
            } catch (const DatabaseError&) {
                // A marker left Yes only makes a later copy's check stricter; the copy itself is settled.
            }
        });
        try {
            ShowStep(services, 1);
            copier.CreateTemporary(target);
            ShowStep(services, 2);
            // The lock spans the copying alone; preparing the copy afterwards does not hold up
            // other users of the source.
            copier.LockSource();
            copier.Copy([] { QCoreApplication::processEvents(); });
            copier.ReleaseLock();
            ShowStep(services, 3);
            {
                // This block drops its handle on the copy before PlaceNew deals with the file.
                std::shared_ptr<Database> copy = copier.OpenCopy();
                const DatabaseResult marker = copy->Query(
                    QStringLiteral("SELECT FileIsBeingRelocated FROM Configuration ORDER BY rowid LIMIT 1"));
                // The source was set to 1, so the copy must read 1; no row, 0 or NULL rejects it.
                // The test has to come before EmptyToTemplateRows, which sets the mark to 0.
                if (marker.rows.empty() || marker.rows.front().front().toInt() == 0) {
                    throw UnrecognisedCopy();
                }
                EmptyToTemplateRows(*copy);
                ShowStep(services, 4);
                // No deleted row may stay readable in the file's free pages.
                copy->Execute(QStringLiteral("VACUUM"));
                DatabaseCopier::CheckIntegrity(*copy);
            }
            // Last on purpose: a throw from an earlier step skips it, and an unfinished copy is
            // never put in place.
            copier.PlaceNew();
        } catch (const UnrecognisedCopy&) {
            failure = Tr2("Could not connect to new instance of the database!",
                          "La connexion à la nouvelle base de données n'a pu être établie!");
        } catch (const DatabaseError& e) {
            // The text holds at least the ": " between code and message, so it is never empty and
            // the test for failure below can rely on that.
            failure = QStringLiteral("%1: %2").arg(e.Code()).arg(e.Text());
        }
    }
    // putBack would do this only on return, after the message box has closed. Doing it here gives
    // the message a normal pointer; enabling the window is left to the guard.
    services.HideProgress();
    services.SetProgressHeight(kProgressRestTwips);
    services.SetBusyPointer(false);
    if (!failure.isEmpty()) {
        ShowFailure(failure);
        return;
    }
    ShowMessageBox(Tr2("A new blank database has been created in the specified directory.\r\n\r\nTo connect to it "
                       "and update it, select the «Connect to another database» option under the File menu.",
                       "Une nouvelle base de données a été créée dans le répertoire spécifié!\r\n\r\nPour procéder "
                       "à la mise à jour de cette base de données, sélectionnez l'option «Exploiter une autre base "
                       "de données» sous le menu Fichier."),
                   Tr2("Operation successful!...", "Opération complétée!..."), 0, kPictureCongratulating);
}
