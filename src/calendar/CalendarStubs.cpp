// Procedures of the main window that later work fills in. Each stands empty here, called where the
// window's life cycle calls it, until its own file takes it over (and removes it from this one).

#include "calendar/Calendar.h"

// ---- Record marks and date picking ----
void Calendar::cmdCREATE_RECORDS_Click() {}
void Calendar::cmdMODIFY_RECORDS_Click() {}
void Calendar::cmdREMOVE_RECORDS_Click() {}
void Calendar::imgTIME_ACCUMULATED_Click() {}
void Calendar::imgTIME_BORROWED_Click() {}
void Calendar::imgTIME_CLAIMED_Click() {}
void Calendar::imgTIME_PAID_Click() {}

// ---- Zoomed month and week ----
void Calendar::LoadZoomOnMonthImages() {}

// ---- Menu items whose windows and reports come later ----
void Calendar::mnuFileUpdateDepartments_Click() {}
void Calendar::mnuFileUpdateCategories_Click() {}
void Calendar::mnuFileUpdateEmployees_Click() {}
void Calendar::mnuFileUpdateEmployeeEntitlements_Click() {}
void Calendar::mnuFileConnectToDatabase_Click() {}
void Calendar::mnuReportsGlobalYTD_Click() {}
void Calendar::mnuReportsGlobalListAll_Click() {}
void Calendar::mnuReportsIndividualYTD_Click() {}
void Calendar::mnuReportsIndividualListAll_Click() {}
void Calendar::mnuReportsGlobalTimeBankStats_Click() {}
void Calendar::mnuReportsIndividualTimeBankStats_Click() {}
void Calendar::mnuReportsGlobalAllTimeBankRecords_Click() {}
void Calendar::mnuReportsIndividualAllTimeBankRecords_Click() {}
void Calendar::mnuReportsSpecificCategoryALL_Click() {}
void Calendar::mnuReportsSpecificCategoryEmployee_Click() {}
void Calendar::mnuReportsMonthlyListAllEmpl_Click() {}
void Calendar::mnuReportsMonthlyListSpecificEmpl_Click() {}
void Calendar::mnuReportsMtlyListAllEmplOneCateg_Click() {}
void Calendar::mnuReportsMtlyListOneEmplOneCateg_Click() {}
void Calendar::mnuReportsGlobalAbsenteismCost_Click() {}
void Calendar::mnuReportsIndividualAbsenteismCost_Click() {}
void Calendar::mnuReportsGlobalAbsenteismCostCateg_Click() {}
void Calendar::mnuReportsGlobalAbsencesNotExcused_Click() {}
void Calendar::mnuReportsIndividualAbsencesNotExcused_Click() {}
void Calendar::mnuReportsExtractAll_Click() {}
void Calendar::mnuDatabaseBackUp_Click() {}
void Calendar::mnuDatabasePurge_Click() {}
void Calendar::mnuDatabaseRelocate_Click() {}
void Calendar::mnuDatabaseAdditionalDatabase_Click() {}
void Calendar::mnuHelpOverview_Click() {}
void Calendar::mnuHelpHowDoIUpdateFiscalYears_Click() {}
void Calendar::mnuHelpHowDoIUpdateDepartments_Click() {}
void Calendar::mnuHelpHowDoIUpdateEmployees_Click() {}
void Calendar::mnuHelpHowDoIUpdateCategories_Click() {}
void Calendar::mnuHelpHowDoIUpdateEntitlements_Click() {}
void Calendar::mnuHelpHowDoIUpdateHolidays_Click() {}
void Calendar::mnuHelpHowDoICreateRecords_Click() {}
void Calendar::mnuHelpHowDoIModifyRecords_Click() {}
void Calendar::mnuHelpHowDoIRemoveRecords_Click() {}
void Calendar::mnuHelpHowDoIBackup_Click() {}
void Calendar::mnuHelpHowDoIAdditionalDatabase_Click() {}
void Calendar::mnuHelpHowDoIArchiveRecords_Click() {}
void Calendar::mnuHelpHowDoIRelocateDatabase_Click() {}
void Calendar::mnuHelpHowDoIOtherDatabase_Click() {}
void Calendar::mnuHelpHowDoINetwork_Click() {}
void Calendar::mnuHelpHowDoIReports_Click() {}
void Calendar::mnuHelpContactUs_Click() {}
