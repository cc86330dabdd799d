#pragma once

#include <QString>
#include <functional>

#include "reports/ReportRun.h"

class Database;
class MainWindowServices;
class QWidget;
struct ReportInputs;

// What a report's generator is: it fills the run from the database and its inputs and returns a
// reason for having nothing to show ("" when the grid is ready), or throws.
using ReportGenerator = std::function<QString(ReportRun&, Database&, const ReportInputs&)>;

// The one place a report runs: the rights before anything is read, the generator filling the run,
// then one of the three ends (the finished grid shown, the reason, the error path).
void RunReport(MainWindowServices& services, QWidget* parent, const QString& menuItem, ReportScope scope,
               const ReportGenerator& generate);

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

// The cost reports are the administrator's alone, the individual one too (its submenu is closed to
// an ordinary user). The absenteeism cost of every active employee with an hourly rate.
void mnuReportsGlobalAbsenteismCost_Click(MainWindowServices& services, QWidget* parent);
// The absenteeism cost of the selected employee.
void mnuReportsIndividualAbsenteismCost_Click(MainWindowServices& services, QWidget* parent);
// The cost of the selected category for every active employee with an hourly rate; nothing while no
// category is selected or the selected one is not an absence.
void mnuReportsGlobalAbsenteismCostCateg_Click(MainWindowServices& services, QWidget* parent);
