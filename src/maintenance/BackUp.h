#pragma once

#include <QString>

class MainWindowServices;

// The backup copy: the save dialog (starting in the program's BackUp folder, else the home folder),
// the refusal of the database file itself under any name, the question before a file is replaced,
// the verified copy with its three progress texts, and LastBackUpDate set to today. A refusal, No,
// Cancel or a failure leaves the target and LastBackUpDate as they were; a failure shows
// "Unable to proceed!..." with the error's number and description. The main window is disabled and
// miOperationInProgress -1 while it runs; both are put back at every end.
void MakeBackUp(MainWindowServices& services);

// The reminder shown after the main window loads and after a connection to another database: no
// backup ever made, or the last one a week old or more. Skipped for an ordinary user under security.
// A failed read shows the main window's error message and returns.
void WhenWasLastBackUp(MainWindowServices& services);

// Texts the tests and the command share.
namespace BackUpTexts {
QString DialogTitle();
QString DialogFilter();
QString Progress(int step);  // 1 to 3
}  // namespace BackUpTexts
