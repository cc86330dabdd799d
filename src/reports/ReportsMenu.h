#pragma once

class MainWindowServices;
class QWidget;

// Security > "List of users and passwords": the user IDs of the employees in the report window, for
// the administrator.
void mnuSecurityUserAndPasswordsList_Click(MainWindowServices& services, QWidget* parent);

// Reports > Global Reports > "Global year-to-date statistics": every active employee of the shown
// year, for the administrator.
void mnuReportsGlobalYTD_Click(MainWindowServices& services, QWidget* parent);
// Reports > Individual Reports > "Individual year-to-date statistics": the selected employee; an
// ordinary user only for himself.
void mnuReportsIndividualYTD_Click(MainWindowServices& services, QWidget* parent);

// The time-bank statistics of every active employee of the shown year (administrator only).
void mnuReportsGlobalTimeBankStats_Click(MainWindowServices& services, QWidget* parent);
// The time-bank statistics of the selected employee; an ordinary user only for himself.
void mnuReportsIndividualTimeBankStats_Click(MainWindowServices& services, QWidget* parent);
