/*
 * Lets the user choose a database file, tests it, and makes it the database in use if it passes.
 * The tests run from cheap to costly: the file's name, whether it is the database already open,
 * then an actual opening and a first query. Until these succeed g.goDatabase is untouched, so a
 * refusal has nothing to undo. A network installation also records the new path before the switch
 * and afterwards may delete the file the program started on.
 */
#include "maintenance/LocateDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Database.h"
#include "core/DatabasePathFile.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "maintenance/KeyedTables.h"
#include "platform/Platform.h"

namespace {

QString NotLocatedText() {
    return QString::fromUtf8(
        "Vous n'avez pas spécifié le répertoire où se trouve votre base de données! L'installation réseau ne peut "
        "par conséquent pas être complétée.\r\n\r\nYou did not provide the location of your database! As a "
        "result, the network installation cannot be completed.");
}

// The single arg call fills both places marked %1, one in each language.
QString SameDatabaseText(const QString& path) {
    return QString::fromUtf8(
               "Le répertoire que vous venez de spécifier (%1) est le même que celui où vous venez d'installer "
               "«Tolvane»! Il ne peut donc pas s'agir de votre base de données installée en réseau.\r\n\r\nThe "
               "directory "
               "you just provided (%1) is the same as the directory where «Tolvane» was just installed. If your "
               "database "
               "resides on a server, then it must be in a different directory.")
        .arg(path);
}

// The number is filled in before the description, so a percent sign inside the description is not
// taken for a place still to be filled.
QString OpeningFailedText(int code, const QString& description) {
    return QString::fromUtf8(
               "L'accès à la base de données dans le répertoire spécifié  a échoué pour la raison suivante:\r\n\r\nThe "
               "database could not be accessed in the specified directory for the following reason:\r\n\r\n    %1:%2"
               "\r\n\r\nL'installation réseau ne peut par conséquent pas être complétée.\r\n\r\nAs a result, the "
               "network "
               "installation cannot be completed.")
        .arg(code)
        .arg(description);
}

// Opens the file named by path read-only in spirit: only queries are run on it here.
std::shared_ptr<Database> OpenForCheck(const QString& path) {
    // A file that cannot be opened comes back as null, which LocateDatabase treats as not new and
    // so leaves undeleted.
    try {
        return Database::Open(path, AppSettings().databaseKey);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

QString LocateDatabaseTitle() {
    return QStringLiteral("Localisez la base de données / Locate the database");
}

QString LocateDatabaseFilter() {
    return QStringLiteral("Base de données Tolvane / Tolvane database (Tolvane.mdb)|*.mdb");
}

QString DatabaseFileFilter() {
    return Tr2(QStringLiteral("Tolvane database (*.mdb)|*.mdb"),
               QString::fromUtf8("Base de données Tolvane (*.mdb)|*.mdb"));
}

bool IsDatabaseFileName(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    // The folder plays no part: /srv/data/tolvane.mdb passes, /srv/data/Tolvane.mdb.bak does not.
    return QFileInfo(path).fileName().toUpper() == QLatin1String("TOLVANE.MDB");
}

bool IsNewUnconfiguredDatabase(Database& db) {
    try {
        const DatabaseResult config =
            db.Query(QStringLiteral("SELECT Language, RestrictWithPassword FROM Configuration ORDER BY rowid"));
        // Exactly one row is required, with both fields empty; a NULL field also reads as an empty
        // string. A database whose language has been chosen stops here.
        if (config.rows.size() != 1 || !config.rows.front()[0].toString().isEmpty() ||
            !config.rows.front()[1].toString().isEmpty()) {
            return false;
        }
        for (const KeyedTable& t : kKeyedTables) {
            // NULL keys are asked for by name because NULL <> '%%%%%' is not true in SQL and such
            // rows would go uncounted. With the rows "%%%%%" and "2005" in FiscalYear the count is
            // 1 and the database is not new; a table without rows counts 0 and passes.
            const DatabaseResult r = db.Query(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL OR %2 <> ?")
                                                  .arg(QLatin1String(t.table), QLatin1String(t.key)),
                                              {QStringLiteral("%%%%%")});
            if (r.rows.empty() || r.rows.front().front().toLongLong() != 0) {
                return false;
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

LocatedDatabase LocateDatabase(MainWindowServices& services) {
    ProgramState& g = G();
    const bool firstRun = g.giInitialConfiguration == -1;
    const QString title = g.gsMessageTitle;
    LocatedDatabase outcome;
    // Ends a failed attempt with the outcome as filled so far, the chosen path included. Outside
    // the first run it is silent and leaves askAgain false.
    auto refuse = [&](const QString& text) {
        if (firstRun) {
            outcome.askAgain = true;
            ShowMessageBox(text, title, 0, kPictureWarning);
        }
        return outcome;
    };

    const std::optional<QString> chosen =
        Platform::TheCommonDialog().ShowOpen(LocateDatabaseTitle(), LocateDatabaseFilter(), QDir::homePath());
    const QString path = chosen.value_or(QString());
    outcome.path = path;

    // Cancelled, nothing chosen, or a file of another name.
    if (!IsDatabaseFileName(path)) {
        return refuse(NotLocatedText());
    }
    // The very database in use.
    if (path.toUpper() == g.gsDatabasePath.toUpper() ||
        (QFileInfo(path).exists() &&
         QFileInfo(path).canonicalFilePath() == QFileInfo(g.gsDatabasePath).canonicalFilePath())) {
        return refuse(SameDatabaseText(path));
    }

    // Open and verify the chosen file before anything of the database in use is let go.
    std::shared_ptr<Database> located;
    try {
        located = Database::Open(path, AppSettings().databaseKey);
        // Opening alone is not taken as proof: Configuration must also be readable. The rows are
        // not looked at, so an empty table passes.
        located->Query(QStringLiteral("SELECT * FROM Configuration ORDER BY rowid LIMIT 1"));
    } catch (const DatabaseError& e) {
        return refuse(OpeningFailedText(e.Code(), e.Text()));
    } catch (const std::exception& e) {
        return refuse(OpeningFailedText(0, QString::fromLocal8Bit(e.what())));
    }

    const bool networkInstallation = firstRun && g.gsLanguage.isEmpty();
    if (networkInstallation) {
        // The new path must be recorded before the program commits to it: a file that cannot be written
        // leaves the database in use in place.
        if (!WriteDatabasePathFile(ProgramFolder(), path)) {
            return refuse(OpeningFailedText(0, QStringLiteral("The file DatabasePath.txt could not be written in "
                                                              "the program's folder.")));
        }
    }

    const QString startedOn = g.gsDatabasePath;
    // Must be worked out before the next line, while g.goDatabase is still the database the
    // program started on.
    const bool startedOnNewFile = networkInstallation && g.goDatabase && IsNewUnconfiguredDatabase(*g.goDatabase);
    g.goDatabase = located;
    services.datTolvane();  // rebinds the main window's cursor, letting go of the old connection
    outcome.located = true;
    // For a plain connection gsDatabasePath still names the former file on return.
    if (!networkInstallation) {
        return outcome;
    }

    g.gsDatabasePath = path;
    // The database the program started on is deleted only when it is, still, a new unconfigured file:
    // anything else (a real database a user pointed the installation at) is left alone.
    if (startedOnNewFile && QFileInfo(startedOn).isFile()) {
        bool stillNew = false;
        // A fresh connection sees what may have been written since the first test. It is released
        // at the end of this if, before the file is removed.
        if (std::shared_ptr<Database> check = OpenForCheck(startedOn)) {
            stillNew = IsNewUnconfiguredDatabase(*check);
        }
        if (stillNew) {
            QFile::remove(startedOn);
        }
    }
    return outcome;
}
