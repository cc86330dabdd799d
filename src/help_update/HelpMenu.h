#pragma once

class MainWindowServices;
class QWidget;
struct HelpTopic;

// The Help menu's commands: the overview, the sixteen topics and the support e-mail. Every user may
// run them; the main window's date-picking modes disable the menu itself.

// Shows one topic's text in the language in force in the message box's help layout, below the main
// window's top, with the selection box it is about painted red or the holiday icon lent meanwhile.
void ShowHelpTopic(MainWindowServices& services, const HelpTopic& topic);

void mnuHelpOverview_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIUpdateFiscalYears_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIUpdateDepartments_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIUpdateEmployees_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIUpdateCategories_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIUpdateEntitlements_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIUpdateHolidays_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoICreateRecords_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIModifyRecords_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIRemoveRecords_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIBackup_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIAdditionalDatabase_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIArchiveRecords_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIRelocateDatabase_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIOtherDatabase_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoINetwork_Click(MainWindowServices& services, QWidget* parent);
void mnuHelpHowDoIReports_Click(MainWindowServices& services, QWidget* parent);

// Opens the user's mail program on a message to the support address with the subject filled in; a
// missing or refused address, or no mail program, gives the failure message.
void mnuHelpContactUs_Click(MainWindowServices& services, QWidget* parent);
