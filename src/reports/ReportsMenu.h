#pragma once

class MainWindowServices;
class QWidget;

// Security > "List of users and passwords": the user IDs of the employees in the report window, for
// the administrator.
void mnuSecurityUserAndPasswordsList_Click(MainWindowServices& services, QWidget* parent);
