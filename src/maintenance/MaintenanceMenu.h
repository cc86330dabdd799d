#pragma once

class MainWindowServices;
class QWidget;

// The Database menu's commands and the File menu's connection to another database.

// "Make backup": a verified copy of the open database into a file the user names.
void mnuDatabaseBackUp_Click(MainWindowServices& services, QWidget* parent);

// "Connect to another database": the running program switched to another database file; after a
// log-in whose change-password box was ticked, the change-of-password window opens. A restart on
// an unconfigured database or a fatal failure unloads the main window.
void mnuFileConnectToDatabase_Click(MainWindowServices& services, QWidget* parent);

// "Archive old records": the oldest closed fiscal year's attendance records moved to the archive.
void mnuDatabasePurge_Click(MainWindowServices& services, QWidget* parent);

// "Relocate database": the open database file moved to another folder; the program follows it.
void mnuDatabaseRelocate_Click(MainWindowServices& services, QWidget* parent);

// "Create additional database": an empty copy of the open database in another folder.
void mnuDatabaseAdditionalDatabase_Click(MainWindowServices& services, QWidget* parent);
