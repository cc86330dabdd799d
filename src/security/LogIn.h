#pragma once

#include <QString>

#include "core/MessageDoor.h"

class Cursor;

// The log-in while security is on: at start-up, and when the running program connects to another
// database whose security is on. Both show the message box in its log-in mode and hand each attempt
// to ValidatePassword; they differ only in the picture of the refusal of a wrong combination.

// The log-in box in the language in force: the title, the text in red 12 pt bold, the captions of
// the user ID, password and change-password fields, and "OK" with "Cancel" (French "Annuler"), or
// "OK" alone when okOnly.
MessageRequest LogInRequest(bool okOnly = false);

// Checks the user ID and password the log-in box left in gsUsername and gsPassword against the
// Security rows of the cursor's database, in table order, the template row aside. Only rows whose
// user ID matches exactly have their password checked. On success the user's identity goes into
// gsFamilyName, gsFirstName, gsEmployeeID and gsDepartment (empty for the administrator), the row's
// LastLogIn is stamped and a password still kept in plain text is replaced by its hash. A refusal
// shows its message (a wrong combination with refusalPicture) and sets no identity. gsPassword is
// cleared in every case once checked. Returns whether the attempt was accepted.
bool ValidatePassword(Cursor& cursor, int refusalPicture);

// The start-up log-in: asks until an attempt is accepted (true) or the user cancels (false).
bool StartUpLogIn(Cursor& cursor);
