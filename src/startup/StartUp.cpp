#include "startup/StartUp.h"

#include <QDir>
#include <QFileInfo>

#include "core/Cursor.h"
#include "core/Database.h"
#include "core/DatabasePathFile.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/StartUpNotices.h"
#include "platform/UpdateFiles.h"

namespace {

const QString kDatabaseFileName = QStringLiteral("Tolvane.mdb");

// Replaces the run's database only by one that opened and verified.
bool TryPath(const QString& path) {
    std::shared_ptr<Database> db = OpenVerifiedDatabase(path);
    if (!db) {
        return false;
    }
    G().goDatabase = std::move(db);
    return true;
}

// Whether the query finds a row. A read that fails counts as a row found: only a database that
// surely lacks the rows sends the user into the first-run set-up.
bool FindsARow(Cursor* cursor, const QString& operation, const QString& sql, const QVariantList& params = {}) {
    try {
        if (cursor == nullptr) {
            throw DatabaseError(operation, 0, QStringLiteral("No database."));
        }
        cursor->SetQuery(sql, params);
        cursor->Refresh();
        return cursor->MoveFirst();
    } catch (const DatabaseError&) {
        return true;
    }
}

const QString kActiveFiscalYearSql =
    QStringLiteral("SELECT 1 FROM FiscalYear WHERE Active <> 0 ORDER BY rowid LIMIT 1");
// Case counts: a category called "vacation" is not the standard one.
const QString kDefaultCategorySql =
    QStringLiteral("SELECT 1 FROM Categories WHERE Category COLLATE BINARY IN (?, ?) ORDER BY rowid LIMIT 1");
QVariantList DefaultCategoryNames() {
    return {QStringLiteral("Vacation"), QStringLiteral("Vacances")};
}

}  // namespace

QString ProgramVersion() {
    return QStringLiteral("%1.%2.%3").arg(TOLVANE_VERSION_MAJOR).arg(TOLVANE_VERSION_MINOR).arg(TOLVANE_VERSION_PATCH);
}

std::shared_ptr<Database> OpenVerifiedDatabase(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return nullptr;
    }
    try {
        std::shared_ptr<Database> db = Database::Open(path, AppSettings().databaseKey);
        db->Query(QStringLiteral("SELECT * FROM Configuration ORDER BY rowid LIMIT 1"));
        return db;
    } catch (const std::exception&) {
        // Not a database, the wrong key, damaged, locked: the caller tries its next way.
        return nullptr;
    }
}

std::optional<QString> PathFileDatabasePath(const QString& programFolder) {
    std::optional<QString> path = ReadDatabasePathFile(programFolder);
    // A path written by hand without its folder means the program's folder, never whatever folder
    // the program happened to be started from.
    if (path && QDir::isRelativePath(*path)) {
        path = QDir(programFolder).absoluteFilePath(*path);
    }
    return path;
}

bool OpenDatabaseThroughPathFile(const QString& programFolder) {
    const std::optional<QString> path = PathFileDatabasePath(programFolder);
    if (!path) {
        return false;
    }
    G().gsDatabasePath = *path;
    return TryPath(*path);
}

bool DatabaseFileIsWhereLooked(const QString& programFolder) {
    const std::optional<QString> path = PathFileDatabasePath(programFolder);
    return (path && QFileInfo(*path).isFile()) || QFileInfo(QDir(programFolder).filePath(kDatabaseFileName)).isFile();
}

bool OpenDatabaseInProgramFolder(const QString& programFolder) {
    G().gsDatabasePath = QDir(programFolder).filePath(kDatabaseFileName);
    return TryPath(G().gsDatabasePath);
}

QString DatabaseNoticeTitle() {
    return QStringLiteral("Base de données introuvable / Database not found");
}

QString DatabaseNotFoundText() {
    return QStringLiteral(
               "La base de données du système «Tolvane» n'a pu être localisée! Il est possible que vous l'ayiez "
               "déplacée par inadverdence ou que vous ayiez installé «Tolvane» dans un répertoire autre que celui "
               "suggéré par défaut! Veuillez spécifier où se trouve présentement le fichier suivant: Tolvane.mdb.") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral(
               "«Tolvane»'s database could not be located! This could mean that you have moved it or that you did "
               "not install this program in the proposed default directory. Please specify where the following file "
               "may be found: Tolvane.mdb");
}

QString DatabaseShutDownText() {
    return QStringLiteral("Vous n'avez pas spécifié où se trouve la base de données Tolvane.mdb!") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("«Tolvane» ne pourra par conséquent pas être utilisé!") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("You did not specify the location of the Tolvane.mdb database!") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("«Tolvane» will now be shut down!");
}

QString DatabaseCannotOpenText() {
    return QStringLiteral(
               "Le fichier spécifié ne peut être ouvert: il ne s'agit pas d'une base de données «Tolvane» ou elle a "
               "été créée avec un autre mot-de-passe!") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral(
               "The file you specified cannot be opened: it is not a «Tolvane» database or it was made with another "
               "password!");
}

QString LocateDialogTitle() {
    return QStringLiteral("Specify the directory where the database was installed");
}

QString LocateDialogFilter() {
    // The filter names the program's own file: it is no file of another database program.
    return QStringLiteral("Tolvane database (Tolvane.mdb)|*.mdb");
}

void LocateDatabase(const QString& programFolder, StartUpNotices& notices) {
    if (OpenDatabaseThroughPathFile(programFolder)) {
        return;
    }
    // A file that is there but does not open has not been moved: telling the user so would send him
    // looking for another file, when the one found is damaged, foreign or keyed for another installation.
    notices.ShowNotice(DatabaseNoticeTitle(),
                       DatabaseFileIsWhereLooked(programFolder) ? DatabaseCannotOpenText() : DatabaseNotFoundText());
    for (;;) {
        const std::optional<QString> chosen =
            Platform::TheCommonDialog().ShowOpen(LocateDialogTitle(), LocateDialogFilter(), QString());
        // The name must match exactly: the installations' shared file is always called this.
        if (!chosen || !chosen->endsWith(kDatabaseFileName, Qt::CaseSensitive)) {
            notices.ShowNotice(DatabaseNoticeTitle(), DatabaseShutDownText());
            G().giExitProgram = -1;
            return;
        }
        if (TryPath(*chosen)) {
            G().gsDatabasePath = *chosen;
            // The next start finds the file at once; a folder that cannot be written only costs the
            // dialog again next time.
            WriteDatabasePathFile(programFolder, *chosen);
            return;
        }
        // A right-named file that does not open is never written to DatabasePath.txt: every later
        // start would fail on it again.
        notices.ShowNotice(DatabaseNoticeTitle(), DatabaseCannotOpenText());
    }
}

void ReadConfiguration(Cursor* cursor) {
    ProgramState& g = G();
    bool haveRow = false;
    if (cursor != nullptr) {
        try {
            cursor->SetTable(QStringLiteral("Configuration"));
            cursor->Refresh();
            haveRow = cursor->MoveFirst();
        } catch (const DatabaseError&) {
            haveRow = false;
        }
    }
    // Each field on its own: one that cannot be read counts as empty, as the first run expects.
    auto text = [&](const char* field) -> QString {
        if (!haveRow)
            return QString();
        try {
            return cursor->Text(QString::fromLatin1(field));
        } catch (const DatabaseError&) {
            return QString();
        }
    };

    const QString language = text("Language");
    if (language.isEmpty()) {
        g.giInitialConfiguration = -1;
    } else {
        g.gsLanguage = language;
    }

    const QString alternate = text("AlternateDatabasePath");
    g.gsAlternateDatabasePath = alternate.isEmpty() ? QString() : alternate;

    const QString restrict = text("RestrictWithPassword");
    if (restrict.isEmpty()) {
        g.giSecurityConfigured = 0;
        g.giRestrictWithPassword = 0;
    } else {
        g.giSecurityConfigured = -1;
        // Case counts: "yes" answers the question but leaves security off.
        g.giRestrictWithPassword = restrict == QLatin1String("Yes") ? -1 : 0;
    }
    if (g.giSecurityConfigured == 0) {
        g.giInitialConfiguration = -1;
    }

    g.giDisplayAttendanceRecords = -1;
    if (haveRow) {
        try {
            g.giDisplayAttendanceRecords = cursor->Flag(QStringLiteral("DisplayAttendanceRecords"));
        } catch (const DatabaseError&) {
            g.giDisplayAttendanceRecords = -1;
        }
    }
}

void LookForActiveFiscalYear(Cursor* cursor) {
    ProgramState& g = G();
    g.giActiveFiscalYearExists = 0;
    if (FindsARow(cursor, QStringLiteral("Reading the fiscal years"), kActiveFiscalYearSql)) {
        g.giActiveFiscalYearExists = -1;
    }
    if (g.giActiveFiscalYearExists == 0) {
        g.giInitialConfiguration = -1;
    }
}

void LookForDefaultCategories(Cursor* cursor) {
    ProgramState& g = G();
    g.giDefaultCategoriesExist = 0;
    if (g.giActiveFiscalYearExists == -1 &&
        FindsARow(cursor, QStringLiteral("Reading the categories"), kDefaultCategorySql, DefaultCategoryNames())) {
        g.giDefaultCategoriesExist = -1;
    }
    if (g.giDefaultCategoriesExist == 0) {
        g.giInitialConfiguration = -1;
    }
}

bool IsConfiguredDatabase(Cursor& cursor) {
    ProgramState& g = G();
    cursor.SetTable(QStringLiteral("Configuration"));
    cursor.Refresh();
    cursor.MoveFirst();
    // A table without its row fails here with "No current record.", as any read of a field does.
    if (cursor.Text(QStringLiteral("Language")).isEmpty() ||
        cursor.Text(QStringLiteral("RestrictWithPassword")).isEmpty()) {
        return false;
    }
    cursor.SetQuery(kActiveFiscalYearSql);
    cursor.Refresh();
    if (!cursor.MoveFirst()) {
        return false;
    }
    g.giActiveFiscalYearExists = -1;
    cursor.SetQuery(kDefaultCategorySql, DefaultCategoryNames());
    cursor.Refresh();
    if (!cursor.MoveFirst()) {
        return false;
    }
    g.giDefaultCategoriesExist = -1;
    return true;
}

void NoteUpdateLeftovers(const QString& programFolder) {
    ProgramState& g = G();
    g.giDeleteUpgradeFiles = 0;
    g.giDeleteDownloadFiles = 0;
    g.giJustUpgraded = 0;
    const QDir folder(programFolder);
    for (const UpdateFiles::WorkFile& f : UpdateFiles::kWorkFiles) {
        if (!QFileInfo(folder.filePath(QString::fromLatin1(f.name))).exists()) {
            continue;
        }
        if (f.flag == UpdateFiles::Flag::Upgrade) {
            g.giDeleteUpgradeFiles = -1;
        } else {
            g.giDeleteDownloadFiles = -1;
        }
        if (f.marksJustUpgraded) {
            g.giJustUpgraded = -1;
        }
    }
}
