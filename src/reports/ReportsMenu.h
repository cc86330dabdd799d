#pragma once

class MainWindowServices;
class QWidget;
class Reports;

// The report window every report fills, loaded when it is not: an abandoned report leaves it loaded
// and hidden with its grid; after Exit the next call loads a fresh window with an empty grid.
Reports& ReportsWindow(QWidget* parent);

// Security > "List of users and passwords": the user IDs of the employees in the report window, for
// the administrator.
void mnuSecurityUserAndPasswordsList_Click(MainWindowServices& services, QWidget* parent);
