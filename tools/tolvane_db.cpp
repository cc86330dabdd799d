// tolvane-db: the database tool of a Tolvane installation.
//
//   tolvane-db init FOLDER DEFAULT_KEY_FILE   settings file and new database of a program folder,
//                                             each made only when missing
//   tolvane-db create DATABASE SETTINGS_FILE  a new, empty database keyed as the settings say
//   tolvane-db sql DATABASE SETTINGS_FILE STATEMENT
//                                             runs one statement (collation registered) and prints
//                                             its rows tab-separated
//   tolvane-db check DATABASE SETTINGS_FILE   PRAGMA integrity_check
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "core/Database.h"
#include "core/Settings.h"

namespace {

// Goes to stderr, so output meant for rows stays free of it. The exit code 2 tells a wrong call
// from a failed command, which gives 1.
int Usage() {
    std::fputs(
        "usage: tolvane-db init FOLDER DEFAULT_KEY_FILE\n"
        "       tolvane-db create DATABASE SETTINGS_FILE\n"
        "       tolvane-db sql DATABASE SETTINGS_FILE STATEMENT\n"
        "       tolvane-db check DATABASE SETTINGS_FILE\n",
        stderr);
    return 2;
}

// Only the folder of the given path is used, as Settings::Load takes a folder; the file name
// itself plays no part.
QString KeyOf(const QString& settingsFile) {
    const QFileInfo fi(settingsFile);
    return Settings::Load(fi.absolutePath()).databaseKey;
}

// A null value prints as the word NULL, the same as a text holding that word. Tabs and line breaks
// inside values are not escaped.
void PrintResult(const DatabaseResult& r) {
    QTextStream out(stdout);
    for (const DatabaseRow& row : r.rows) {
        QStringList cells;
        for (const QVariant& v : row) {
            cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        out << cells.join(u'\t') << '\n';
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // Four entries are the program name, the command and two operands, the least a command needs.
    // The statement of sql is a fifth, checked at its own branch.
    if (a.size() < 4) {
        return Usage();
    }
    const QString command = a[1];
    try {
        if (command == QLatin1String("init")) {
            const QString folder = a[2];
            QFile keyFile(a[3]);
            // The key file is opened before the folder is made, so a wrong path leaves nothing
            // behind.
            if (!keyFile.open(QIODevice::ReadOnly)) {
                std::fputs("tolvane-db: cannot read the default key file\n", stderr);
                return 1;
            }
            // Trimming keeps a final line break in the file out of the key.
            const QString key = QString::fromUtf8(keyFile.readAll()).trimmed();
            QDir().mkpath(folder);
            if (!Settings::WriteDefaultsIfMissing(folder, key)) {
                std::fputs("tolvane-db: cannot write the settings file\n", stderr);
                return 1;
            }
            // The settings are read back because an existing file is kept with its own key. The
            // database must be made with that key, not with the default one.
            const Settings s = Settings::Load(folder);
            const QString db = QDir(folder).filePath(QStringLiteral("Tolvane.mdb"));
            if (!QFileInfo::exists(db)) {
                Database::CreateNew(db, s.databaseKey);
            }
            return 0;
        }
        if (command == QLatin1String("create")) {
            Database::CreateNew(a[2], KeyOf(a[3]));
            return 0;
        }
        if (command == QLatin1String("sql") && a.size() >= 5) {
            auto db = Database::Open(a[2], KeyOf(a[3]));
            PrintResult(db->Query(a[4]));
            return 0;
        }
        if (command == QLatin1String("check")) {
            auto db = Database::Open(a[2], KeyOf(a[3]));
            const DatabaseResult r = db->Query(QStringLiteral("PRAGMA integrity_check"));
            PrintResult(r);
            // SQLite answers with a single row "ok" when it finds no problem and with descriptions
            // otherwise. The test for empty rows comes first because front() needs a row.
            return (!r.rows.empty() && r.rows.front().front().toString() == QLatin1String("ok")) ? 0 : 1;
        }
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "tolvane-db: %s (%d)\n", qPrintable(e.Text()), e.Code());
        return 1;
    }
    // Reached by an unknown command and by sql without a statement.
    return Usage();
}
