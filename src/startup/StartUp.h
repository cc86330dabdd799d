#pragma once

#include <QString>
#include <memory>
#include <optional>

class Cursor;
class Database;
class StartUpNotices;

// The start-up's work that needs no window: finding and opening the database, reading the
// configuration and the facts that decide whether the first-run set-up is due, and noting what an
// interrupted update left behind. Each step leaves its results in the program state.

// The program's version: major, minor and revision joined by ".".
QString ProgramVersion();

// Opens a database file with the installation's key and checks that its configuration can be read.
// Nothing when either fails: a file that opens but cannot be read is no way to the database.
std::shared_ptr<Database> OpenVerifiedDatabase(const QString& path);

// The database path DatabasePath.txt names, a relative one taken in the program's folder; nothing
// without such a file or line.
std::optional<QString> PathFileDatabasePath(const QString& programFolder);

// The first way: the file named by DatabasePath.txt. Sets gsDatabasePath to the path read and, when
// it opens, goDatabase. False when there is no such file or its database does not open.
bool OpenDatabaseThroughPathFile(const QString& programFolder);

// The second way: Tolvane.mdb in the program's folder. Sets gsDatabasePath and, when it opens,
// goDatabase. False when it does not open.
bool OpenDatabaseInProgramFolder(const QString& programFolder);

// Whether a file (not a folder) is at one of the two places the start-up looks: the path that
// DatabasePath.txt names, or Tolvane.mdb in the program's folder.
bool DatabaseFileIsWhereLooked(const QString& programFolder);

// The third way, when the first two failed: the path file once more, then the notice and the open
// dialog until a right-named file opens. The first notice says that the database cannot be opened
// when a file is where the start-up looked (DatabaseFileIsWhereLooked), and that it could not be
// located when none is. On success gsDatabasePath and goDatabase name the chosen
// file and DatabasePath.txt is rewritten with it. When the user gives up (cancel, or a file not
// named Tolvane.mdb) the shut-down notice shows and giExitProgram becomes -1.
void LocateDatabase(const QString& programFolder, StartUpNotices& notices);

// The notices' common title and texts (French first: no language is known yet).
QString DatabaseNoticeTitle();
QString DatabaseNotFoundText();
QString DatabaseShutDownText();
QString DatabaseCannotOpenText();
// The open dialog's title and filter.
QString LocateDialogTitle();
QString LocateDialogFilter();

// Reads the Configuration row: gsLanguage, gsAlternateDatabasePath, giSecurityConfigured,
// giRestrictWithPassword, giDisplayAttendanceRecords, and giInitialConfiguration for a missing
// language or security answer. Without a cursor (no database) or a readable row, every field counts
// as unreadable: language and security empty, attendance records displayed.
void ReadConfiguration(Cursor* cursor);

// giActiveFiscalYearExists: some fiscal year is open. None makes the first run due; rows that cannot
// be read count as found, so that a damaged table does not start the set-up over a live file.
void LookForActiveFiscalYear(Cursor* cursor);

// giDefaultCategoriesExist: with an open fiscal year, some category is named exactly "Vacation" or
// "Vacances". Still 0 afterwards (also when the look was skipped) makes the first run due; rows that
// cannot be read count as found.
void LookForDefaultCategories(Cursor* cursor);

// The same facts for a database the running program connects to, all four required: a language, an
// answer to the security question, an open fiscal year and a standard vacation category. Each look
// runs only while the ones before it hold; a find raises giActiveFiscalYearExists or
// giDefaultCategoriesExist, nothing clears them. A failed read throws DatabaseError (an empty
// Configuration table: 3021).
bool IsConfiguredDatabase(Cursor& cursor);

// Raises giDeleteUpgradeFiles, giDeleteDownloadFiles and giJustUpgraded for the update's work files
// found in the program's folder. Deletes nothing.
void NoteUpdateLeftovers(const QString& programFolder);
