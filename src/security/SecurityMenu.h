#pragma once

class MainWindowServices;
class QWidget;

// The Security menu's commands. The list of users is a report: reports/ReportsMenu.h.

// "Activate" / "Deactivate": the item's caption tells which way it goes. The activation runs in its
// three cases; the menus follow whatever it left, also when it failed part-way.
void mnuSecurityActivateDeactivate_Click(MainWindowServices& services, QWidget* parent);

// "Change password": the change-of-password window for the logged-in user, modally.
void mnuSecurityChangePassword_Click(MainWindowServices& services, QWidget* parent);
