#pragma once

#include <QString>

class Database;

// Switching security on for the first time, on a database whose security question has never been
// answered (Configuration.RestrictWithPassword empty): the person at the keyboard becomes the system
// administrator. Shows the administrator's user ID and initial password under the title in force,
// then writes the administrator's Security row and RestrictWithPassword "Yes" together, so that a
// failure leaves neither. Sets gsUsername to the administrator ID and giRestrictWithPassword to -1.
// Returns false, doing nothing, when the field is not empty (a later activation, handled by the
// security menu).
bool ActivateSecurityFirstTime(Database& db);

// The administrator message: user ID and initial password (the one place a password is shown).
QString AdministratorMessage(bool english, const QString& administratorId, const QString& password);
