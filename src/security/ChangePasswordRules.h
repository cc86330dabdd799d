#pragma once

#include <QChar>
#include <QString>

class Cursor;

// The rules of the change-of-password window, kept apart from the window so they can be checked
// without one: what its three password boxes let through, when «Accept» may be clicked, finding the
// user's Security row by the old password, and writing the new one.
namespace ChangePasswordRules {

// Passwords are kept to letters and digits: the space and every printable ASCII character that is
// neither (codes 32 to 47, 58 to 64, 91 to 96, 123 to 126) is refused. Everything else passes, accented
// letters and control keys included.
bool AcceptPasswordKey(QChar c);
// The same filter over pasted text: the refused characters are dropped.
QString FilterPasswordText(const QString& text);

// «Accept» is enabled exactly when the three password boxes all hold something.
bool AcceptEnabled(const QString& oldPassword, const QString& newPassword, const QString& verifyPassword);

// Reads the whole Security table into the cursor and walks it in table order, the template row
// aside, for the first row whose Username equals the upper-cased user ID (case counts) and whose
// stored password matches the typed old one. Returns whether such a row was found; the cursor then
// stands on it. A failure to read the table is a DatabaseError.
bool ValidatePassword(Cursor& cursor, const QString& userId, const QString& oldPassword);

// Stores the hash of the new password in the cursor's current row. On a failure the pending edit is
// dropped, the row keeps its old password and the error goes to the caller.
void WriteNewPassword(Cursor& cursor, const QString& newPassword);

}  // namespace ChangePasswordRules
