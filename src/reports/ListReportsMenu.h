#pragma once

class MainWindowServices;
class QWidget;

// Reports > the lists of attendance records of the shown fiscal year, in the report window. The
// global ones are the administrator's under security; an individual one runs for an ordinary user
// only when the selected employee is he.
void mnuReportsGlobalListAll_Click(MainWindowServices& services, QWidget* parent);
void mnuReportsIndividualListAll_Click(MainWindowServices& services, QWidget* parent);
void mnuReportsGlobalAbsencesNotExcused_Click(MainWindowServices& services, QWidget* parent);
void mnuReportsIndividualAbsencesNotExcused_Click(MainWindowServices& services, QWidget* parent);
void mnuReportsGlobalAllTimeBankRecords_Click(MainWindowServices& services, QWidget* parent);
void mnuReportsIndividualAllTimeBankRecords_Click(MainWindowServices& services, QWidget* parent);
// Reports > Monthly Reports: the month zoomed on the calendar, for everyone, the selected employee,
// the selected category, or the selected employee in the selected category.
void mnuReportsMonthlyListAllEmpl_Click(MainWindowServices& services, QWidget* parent);
void mnuReportsMonthlyListSpecificEmpl_Click(MainWindowServices& services, QWidget* parent);
void mnuReportsMtlyListAllEmplOneCateg_Click(MainWindowServices& services, QWidget* parent);
void mnuReportsMtlyListOneEmplOneCateg_Click(MainWindowServices& services, QWidget* parent);
// Reports > Attendance record lists by category: the selected category's records of the shown
// fiscal year, for everyone or for the selected employee.
void mnuReportsSpecificCategoryALL_Click(MainWindowServices& services, QWidget* parent);
void mnuReportsSpecificCategoryEmployee_Click(MainWindowServices& services, QWidget* parent);
// Reports > "Extract ALL attendance records from database", for the administrator under security.
void mnuReportsExtractAll_Click(MainWindowServices& services, QWidget* parent);
