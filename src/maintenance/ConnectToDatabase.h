#pragma once

class MainWindowServices;

// How a connection to another database ended.
enum class ConnectOutcome {
    Stayed,    // nothing chosen, refused, or the user went back: the database in use stays, unchanged
    Reloaded,  // the main window works on the chosen database
    Restart,   // the chosen database is not configured: the program starts again on it
    Fatal,     // a failure after the chosen file opened: the program ends
};

// The File menu's switch of the running program to another database file. The database in use is
// kept aside while the chosen file is located, opened and tested, so that going back (No to the
// restart offer, Cancel at the log-in) puts it back as it was, the user's ID, family name and
// change-password choice included. A configured database with security on is entered through the
// log-in box (any number of tries); the main window is then reloaded on it, the backup reminder
// runs and the user may keep it for the next start. An unconfigured one is offered a restart. For
// Restart and Fatal the caller unloads the main window. Does nothing while a month or week is zoomed.
ConnectOutcome ConnectToAnotherDatabase(MainWindowServices& services);
