#pragma once

#include <QString>

class MainWindowServices;
class Database;

// How a locating of a database ended.
struct LocatedDatabase {
    QString path;           // the path chosen in the dialog (msLocatedDatabasePath), empty when none
    bool located = false;   // the chosen file is the database in use now
    bool askAgain = false;  // the first run's set-up refused the choice and asks its question again
};

// The main window's locating of a database file: the open dialog, the name test, the same-file test
// and the opening with the installation's key. It serves the first-run set-up's network installation
// (giInitialConfiguration -1, no language yet), where every refusal is explained in both languages
// and asks the set-up's question again, and the File menu's connection to another database, which
// reads whether the file was located only.
//
// On success goDatabase (and with it the main window's cursor) names the chosen file. In the network
// installation DatabasePath.txt then names the chosen file and gsDatabasePath follows; the database
// the program started on is deleted only when it is verified to be a new, unconfigured file (template
// rows only, no language), checked again just before. On every failure the database in use stays in
// use.
LocatedDatabase LocateDatabase(MainWindowServices& services);

// The open dialog's title and filter, both in both languages, French first: the dialog also serves
// the first run before a language is chosen.
QString LocateDatabaseTitle();
QString LocateDatabaseFilter();
// The filter of the save dialogs that make a database file (a relocation, an additional database, a
// backup copy), in the language in force.
QString DatabaseFileFilter();

// Whether a database holds only what a new file holds: no language, and nothing but the template
// rows in every keyed table. Any failure to read counts as not new.
bool IsNewUnconfiguredDatabase(Database& db);

// Whether a path names a file called Tolvane.mdb, in any letter case.
bool IsDatabaseFileName(const QString& path);
