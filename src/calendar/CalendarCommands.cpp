/*
 * Ties menu items to the code they run. One table pairs an item's objectName with a plain function
 * and a flag for administrator commands, so an item can be looked up by name and its function
 * called with the main window's services and a parent widget. The functions of the other menus
 * come from the included menu headers. The seven defined here hand the call to the Calendar method
 * of the same name, reached by casting the services back to the window.
 */
#include "calendar/CalendarCommands.h"

#include "calendar/Calendar.h"
#include "fiscal_years/FiscalYearsMenu.h"
#include "help_update/HelpMenu.h"
#include "maintenance/MaintenanceMenu.h"
#include "organisation/OrganisationMenu.h"
#include "reports/ListReportsMenu.h"
#include "reports/ReportsMenu.h"
#include "security/SecurityMenu.h"

namespace {

// The main window's own commands are installed by the main window alone, over itself.
Calendar& MainWindow(MainWindowServices& services) {
    // The cast goes down from the interface to the window class and is checked at run time. Its
    // reference form cannot yield null: services that are not a Calendar make it throw
    // std::bad_cast here, before any window method runs.
    return dynamic_cast<Calendar&>(services);
}

}  // namespace

// The widget parameter has no name because the command works on the window itself, yet it must
// stay: the table stores pointers of type MenuCommandFunction, and a function without it would not
// fit. The same holds for the six commands after this one.
void mnuFileUpdateHolidays_Click(MainWindowServices& services, QWidget*) {
    // This is no recursion, since the call names the Calendar method through the object. That
    // method goes on to imgUPDATE_HOLIDAYS_Click, which refuses an ordinary user itself, so the
    // refusal also holds when the table's flag was not consulted.
    MainWindow(services).mnuFileUpdateHolidays_Click();
}
void mnuFilePrint_Click(MainWindowServices& services, QWidget*) {
    MainWindow(services).mnuFilePrint_Click();
}
void mnuFileExit_Click(MainWindowServices& services, QWidget*) {
    MainWindow(services).mnuFileExit_Click();
}
void mnuViewChangeBackcolor_Click(MainWindowServices& services, QWidget*) {
    MainWindow(services).mnuViewChangeBackcolor_Click();
}
void mnuViewChangeTextColor_Click(MainWindowServices& services, QWidget*) {
    MainWindow(services).mnuViewChangeTextColor_Click();
}
void mnuViewRestoreDefaults_Click(MainWindowServices& services, QWidget*) {
    MainWindow(services).mnuViewRestoreDefaults_Click();
}
void mnuViewSwitchLanguages_Click(MainWindowServices& services, QWidget*) {
    MainWindow(services).mnuViewSwitchLanguages_Click();
}

// A new command needs a function of the MenuCommandFunction type and a row here. The compiler
// cannot check a row's name against the menu, so a misspelt one still builds. Set the flag for
// each row on its own, not by analogy: it is false for mnuReportsIndividualYTD but true for
// mnuReportsIndividualAbsenteismCost.
const std::vector<MenuCommand>& MenuCommands() {
    // Built on the first call and kept from then on. The names point to string literals, which
    // live as long as the program, so the rows own nothing that must be freed.
    static const std::vector<MenuCommand> table = {
        {"mnuFileUpdateFiscalYears", &mnuFileUpdateFiscalYears_Click, true},
        {"mnuFileUpdateDepartments", &mnuFileUpdateDepartments_Click, false},
        {"mnuFileUpdateCategories", &mnuFileUpdateCategories_Click, false},
        {"mnuFileUpdateEmployees", &mnuFileUpdateEmployees_Click, false},
        {"mnuFileUpdateHolidays", &mnuFileUpdateHolidays_Click, true},
        {"mnuFileUpdateEmployeeEntitlements", &mnuFileUpdateEmployeeEntitlements_Click, false},
        {"mnuFilePrint", &mnuFilePrint_Click, false},
        {"mnuFileConnectToDatabase", &mnuFileConnectToDatabase_Click, false},
        {"mnuFileExit", &mnuFileExit_Click, false},
        {"mnuViewChangeBackcolor", &mnuViewChangeBackcolor_Click, false},
        {"mnuViewChangeTextColor", &mnuViewChangeTextColor_Click, false},
        {"mnuViewRestoreDefaults", &mnuViewRestoreDefaults_Click, false},
        {"mnuViewSwitchLanguages", &mnuViewSwitchLanguages_Click, false},
        {"mnuReportsGlobalYTD", &mnuReportsGlobalYTD_Click, true},
        {"mnuReportsGlobalListAll", &mnuReportsGlobalListAll_Click, true},
        {"mnuReportsIndividualYTD", &mnuReportsIndividualYTD_Click, false},
        {"mnuReportsIndividualListAll", &mnuReportsIndividualListAll_Click, false},
        {"mnuReportsGlobalTimeBankStats", &mnuReportsGlobalTimeBankStats_Click, true},
        {"mnuReportsIndividualTimeBankStats", &mnuReportsIndividualTimeBankStats_Click, false},
        {"mnuReportsGlobalAllTimeBankRecords", &mnuReportsGlobalAllTimeBankRecords_Click, true},
        {"mnuReportsIndividualAllTimeBankRecords", &mnuReportsIndividualAllTimeBankRecords_Click, false},
        {"mnuReportsSpecificCategoryALL", &mnuReportsSpecificCategoryALL_Click, true},
        {"mnuReportsSpecificCategoryEmployee", &mnuReportsSpecificCategoryEmployee_Click, false},
        {"mnuReportsMonthlyListAllEmpl", &mnuReportsMonthlyListAllEmpl_Click, true},
        {"mnuReportsMonthlyListSpecificEmpl", &mnuReportsMonthlyListSpecificEmpl_Click, false},
        {"mnuReportsMtlyListAllEmplOneCateg", &mnuReportsMtlyListAllEmplOneCateg_Click, true},
        {"mnuReportsMtlyListOneEmplOneCateg", &mnuReportsMtlyListOneEmplOneCateg_Click, false},
        {"mnuReportsGlobalAbsenteismCost", &mnuReportsGlobalAbsenteismCost_Click, true},
        {"mnuReportsIndividualAbsenteismCost", &mnuReportsIndividualAbsenteismCost_Click, true},
        {"mnuReportsGlobalAbsenteismCostCateg", &mnuReportsGlobalAbsenteismCostCateg_Click, true},
        {"mnuReportsGlobalAbsencesNotExcused", &mnuReportsGlobalAbsencesNotExcused_Click, true},
        {"mnuReportsIndividualAbsencesNotExcused", &mnuReportsIndividualAbsencesNotExcused_Click, false},
        {"mnuReportsExtractAll", &mnuReportsExtractAll_Click, true},
        {"mnuDatabaseBackUp", &mnuDatabaseBackUp_Click, true},
        {"mnuDatabasePurge", &mnuDatabasePurge_Click, true},
        {"mnuDatabaseRelocate", &mnuDatabaseRelocate_Click, true},
        {"mnuDatabaseAdditionalDatabase", &mnuDatabaseAdditionalDatabase_Click, true},
        {"mnuSecurityActivateDeactivate", &mnuSecurityActivateDeactivate_Click, true},
        {"mnuSecurityChangePassword", &mnuSecurityChangePassword_Click, false},
        {"mnuSecurityUserAndPasswordsList", &mnuSecurityUserAndPasswordsList_Click, true},
        {"mnuHelpOverview", &mnuHelpOverview_Click, false},
        {"mnuHelpHowDoIUpdateFiscalYears", &mnuHelpHowDoIUpdateFiscalYears_Click, false},
        {"mnuHelpHowDoIUpdateDepartments", &mnuHelpHowDoIUpdateDepartments_Click, false},
        {"mnuHelpHowDoIUpdateEmployees", &mnuHelpHowDoIUpdateEmployees_Click, false},
        {"mnuHelpHowDoIUpdateCategories", &mnuHelpHowDoIUpdateCategories_Click, false},
        {"mnuHelpHowDoIUpdateEntitlements", &mnuHelpHowDoIUpdateEntitlements_Click, false},
        {"mnuHelpHowDoIUpdateHolidays", &mnuHelpHowDoIUpdateHolidays_Click, false},
        {"mnuHelpHowDoICreateRecords", &mnuHelpHowDoICreateRecords_Click, false},
        {"mnuHelpHowDoIModifyRecords", &mnuHelpHowDoIModifyRecords_Click, false},
        {"mnuHelpHowDoIRemoveRecords", &mnuHelpHowDoIRemoveRecords_Click, false},
        {"mnuHelpHowDoIBackup", &mnuHelpHowDoIBackup_Click, false},
        {"mnuHelpHowDoIAdditionalDatabase", &mnuHelpHowDoIAdditionalDatabase_Click, false},
        {"mnuHelpHowDoIArchiveRecords", &mnuHelpHowDoIArchiveRecords_Click, false},
        {"mnuHelpHowDoIRelocateDatabase", &mnuHelpHowDoIRelocateDatabase_Click, false},
        {"mnuHelpHowDoIOtherDatabase", &mnuHelpHowDoIOtherDatabase_Click, false},
        {"mnuHelpHowDoINetwork", &mnuHelpHowDoINetwork_Click, false},
        {"mnuHelpHowDoIReports", &mnuHelpHowDoIReports_Click, false},
        {"mnuHelpContactUs", &mnuHelpContactUs_Click, false},
    };
    // The reference stays valid until the program ends, so a caller may keep it, or a pointer to a
    // row, without copying the table.
    return table;
}
