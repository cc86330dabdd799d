#pragma once

#include <vector>

class MainWindowServices;
class QWidget;

// A menu command: what its item runs, with the main window's services and the window dialogs open over.
using MenuCommandFunction = void (*)(MainWindowServices& services, QWidget* parent);

// One row of the main window's command table.
struct MenuCommand {
    const char* name;             // the menu item's objectName
    MenuCommandFunction command;  // nullptr while the item has nothing to run yet
    bool administratorOnly;       // refused to an ordinary user before the command runs
};

// Every menu item that runs a command, in menu order. Commands for the administrator refuse an ordinary
// user themselves too: the table's flag guards the menu, the command guards a direct call. The flag is
// off for commands that order their own guards (the File upkeep items check the closed year first).
const std::vector<MenuCommand>& MenuCommands();

// The main window's own commands. The parent is the main window; each works on it.
void mnuFileUpdateHolidays_Click(MainWindowServices& services, QWidget* parent);
void mnuFilePrint_Click(MainWindowServices& services, QWidget* parent);
void mnuFileExit_Click(MainWindowServices& services, QWidget* parent);
void mnuViewChangeBackcolor_Click(MainWindowServices& services, QWidget* parent);
void mnuViewChangeTextColor_Click(MainWindowServices& services, QWidget* parent);
void mnuViewRestoreDefaults_Click(MainWindowServices& services, QWidget* parent);
void mnuViewSwitchLanguages_Click(MainWindowServices& services, QWidget* parent);
