#pragma once

class MainWindowServices;
class QWidget;

// The Database menu's commands and the File menu's connection to another database.

// "Make backup": a verified copy of the open database into a file the user names.
void mnuDatabaseBackUp_Click(MainWindowServices& services, QWidget* parent);
