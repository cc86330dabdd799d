/*
 * Filters password text, decides when a password change may be submitted, and checks and stores
 * passwords through a cursor. The steps are tied by the cursor's position: ValidatePassword leaves
 * it on the matched row, and WriteNewPassword edits whatever row is current, so it must follow a
 * successful check with no move between.
 */
#include "security/ChangePasswordRules.h"

#include "core/Cursor.h"
#include "core/Passwords.h"

namespace ChangePasswordRules {

namespace {

const QString kTemplateKey = QStringLiteral("%%%%%");

}  // namespace

bool AcceptPasswordKey(QChar c) {
    const char16_t u = c.unicode();
    // The gaps between the ranges are the digits and letters: '@' (64) is refused, 'A' (65)
    // passes.
    const bool refused = (u >= 32 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126);
    return !refused;
}

QString FilterPasswordText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (AcceptPasswordKey(c)) {
            kept += c;
        }
    }
    return kept;
}

bool AcceptEnabled(const QString& oldPassword, const QString& newPassword, const QString& verifyPassword) {
    return !oldPassword.isEmpty() && !newPassword.isEmpty() && !verifyPassword.isEmpty();
}

bool ValidatePassword(Cursor& cursor, const QString& userId, const QString& oldPassword) {
    // User ID "jdoe" finds a row named "JDOE" but not one named "Jdoe".
    const QString wanted = userId.toUpper();
    cursor.SetTable(QStringLiteral("Security"));
    cursor.Refresh();
    for (bool more = cursor.MoveFirst(); more && !cursor.EndOfFile(); cursor.MoveNext()) {
        const QString username = cursor.Text(QStringLiteral("Username"));
        // The template row holds no password: an empty stored value would match an empty typed one.
        if (username == kTemplateKey || username != wanted) {
            continue;
        }
        if (CheckPassword(oldPassword, cursor.Text(QStringLiteral("Password")))) {
            return true;
        }
    }
    return false;
}

void WriteNewPassword(Cursor& cursor, const QString& newPassword) {
    try {
        cursor.Edit();
        // Hashing happens after Edit, so a failure here also reaches CancelUpdate.
        cursor.SetField(QStringLiteral("Password"), HashPassword(newPassword));
        cursor.Update();
    } catch (...) {
        cursor.CancelUpdate();
        throw;
    }
}

}  // namespace ChangePasswordRules
