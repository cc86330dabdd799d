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
// Reports > "Extract ALL attendance records from database", for the administrator under security.
void mnuReportsExtractAll_Click(MainWindowServices& services, QWidget* parent);
