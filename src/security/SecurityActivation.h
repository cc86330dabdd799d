#pragma once

#include <QString>

class MainWindowServices;
class Database;

// Switching the security feature on and off. Switching it on makes the person at the keyboard the
// system administrator: the first activation writes the administrator's Security row and shows its
// user ID and initial password; a later activation asks for the administrator's password first.
// Except when it answers the first run's security question, an activation then gives every active
// employee without a Security row a user ID and a password.

// The three ways an activation goes, by the stored state of the database.
enum class ActivationCase {
    QuestionUnanswered,   // Configuration.RestrictWithPassword empty: the first run's question is answered now
    AdministratorExists,  // a Security row holds the administrator ID: a later activation
    FirstTime,            // the first run answered "No"; security is switched on for the first time
};
ActivationCase FindActivationCase(Database& db);

// Writes the administrator's Security row and RestrictWithPassword "Yes" together, so that a
// failure leaves neither. A row with the administrator ID that exists already has its password
// reset to the initial one instead of getting a second row beside it.
void WriteAdministratorRow(Database& db);

// The administrator's row made ready (its hash computed) before a write, and stored inside the
// caller's transaction with RestrictWithPassword "Yes"; WriteAdministratorRow is the two in one
// transaction of its own.
struct AdministratorRow {
    QString userId, hash, lastLogIn;
};
AdministratorRow PrepareAdministratorRow();
void StoreAdministratorRow(Database& db, const AdministratorRow& row);

// Whether a typed password is the administrator's (an empty one never is).
bool CheckAdministratorPassword(Database& db, const QString& typed);

// Configuration.RestrictWithPassword: "Yes" while security is on, "No" while it is off.
void SetRestrictWithPassword(Database& db, const QString& value);

// The first run's activation (the question unanswered): shows the administrator's user ID and
// initial password under the title in force, writes the administrator's row and "Yes", and sets
// gsUsername to the administrator ID and giRestrictWithPassword to -1. Returns false, doing
// nothing, when the question has been answered before.
bool ActivateSecurityFirstTime(Database& db);

// The security menu's activation, whichever of the three cases applies, with its messages. The main
// window is enabled again at every end. Afterwards giRestrictWithPassword tells whether security is
// on. An activation that gives employees their accounts writes "Yes" with their rows in one final
// transaction: refused or killed before it commits, it leaves security off and no new row. A database
// failure while reading the stored state propagates to the caller's error trap.
void ActivateSecurity(Database& db, MainWindowServices& calendar);

// The security menu's deactivation: asks first (No as the default button); only "Yes" switches
// security off (RestrictWithPassword "No", giRestrictWithPassword 0). Returns whether it did.
bool DeactivateSecurity(Database& db);

// The administrator message: user ID and initial password (the one place a password is shown).
QString AdministratorMessage(bool english, const QString& administratorId, const QString& password);
