/*
 * Asks for a user ID and password in a message box and checks them against the Security table.
 * LogInRequest describes the box, the answer travels through gsUsername and gsPassword in the
 * shared program state, and ValidatePassword takes them from there, looks up the row with FindUser
 * and writes the user's identity back to the same state. StartUpLogIn repeats these steps until an
 * attempt passes or the user cancels. The cursor is shared too: FindUser leaves it on the matched
 * row, which ValidatePassword then edits.
 */
#include "security/LogIn.h"

#include "core/Cursor.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"

namespace {

const QString kTemplateKey = QStringLiteral("%%%%%");

void ShowRefusal(const QString& text, int picture) {
    ShowMessageBox(text, Tr2(QStringLiteral("Unable to proceed!..."), QStringLiteral("Opération refusée!...")), 0,
                   picture);
}

// The row's columns, copied out while the cursor stands on it. While found is false the strings
// are empty.
struct FoundUser {
    bool found = false;
    QString familyName, firstName, employeeId, department;
};

// Walks the rows of the typed user ID and stops at the first whose password matches. The row stays
// current in the cursor for the stamp.
FoundUser FindUser(Cursor& cursor, const QString& username, const QString& password) {
    // The binary collation makes case count: "JDOE" does not select a row named "jdoe".
    cursor.SetTable(QStringLiteral("Security"), QStringLiteral("Username = ? COLLATE BINARY AND Username <> ?"),
                    {username, kTemplateKey});
    cursor.Refresh();
    FoundUser u;
    for (bool more = cursor.MoveFirst(); more && !cursor.EndOfFile(); cursor.MoveNext()) {
        // Several rows may share the ID. A mismatch moves on to the next one, and the break below
        // keeps MoveNext from leaving the matched row.
        if (CheckPassword(password, cursor.Text(QStringLiteral("Password")))) {
            u.found = true;
            u.familyName = cursor.Text(QStringLiteral("FamilyName"));
            u.firstName = cursor.Text(QStringLiteral("FirstName"));
            u.employeeId = cursor.Text(QStringLiteral("EmployeeID"));
            u.department = cursor.Text(QStringLiteral("Department"));
            break;
        }
    }
    return u;
}

}  // namespace

MessageRequest LogInRequest(bool okOnly) {
    MessageRequest r;
    r.title = Tr2(QStringLiteral("Log in procedure"), QStringLiteral("Procédure d'accès au système"));
    r.prompt = Tr2(QStringLiteral("Specify your user ID and password and click OK."),
                   QStringLiteral("Spécifiez votre nom d'utilisateur et mot-de-passe et cliquez sur «OK»."));
    // The button set depends on the language: 1 in English, 6 in French. With okOnly it is 0 in
    // both.
    r.buttons = okOnly ? 0 : (IsEnglish() ? 1 : 6);
    r.picture = kPictureWarning;
    r.logIn = true;
    r.messageRedLargeBold = true;
    r.lblUsername = Tr2(QStringLiteral("Username"), QStringLiteral("Nom d'utilisateur"));
    r.lblPassword = Tr2(QStringLiteral("Password"), QStringLiteral("Mot-de-passe"));
    r.lblChangePassword = Tr2(QStringLiteral("Change password"), QStringLiteral("Changer mot-de-passe"));
    // The user ID of the previous attempt stays in its box.
    r.initialUsername = G().gsUsername;
    return r;
}

bool ValidatePassword(Cursor& cursor, int refusalPicture) {
    ProgramState& g = G();
    // The typed password lives only as long as the check: it is never kept for the run.
    const QString password = g.gsPassword;
    // Cleared before the first check, so no return or error below leaves it in the shared state.
    g.gsPassword.clear();

    if (g.gsUsername.isEmpty()) {
        ShowRefusal(Tr2(QStringLiteral("You must specify your username!"),
                        QStringLiteral("Vous devez spécifier votre nom d'utilisateur!")),
                    kPictureWarning);
        return false;
    }
    if (password.isEmpty()) {
        ShowRefusal(Tr2(QStringLiteral("You must specify your password!"),
                        QStringLiteral("Vous devez spécifier votre mot-de-passe!")),
                    kPictureWarning);
        return false;
    }

    try {
        const FoundUser u = FindUser(cursor, g.gsUsername, password);
        // A match with an empty family name is treated as no match and falls through to the
        // refusal at the end.
        if (u.found && !u.familyName.isEmpty()) {
            // The stamp and any new hash go out in one Update, and the identity is set only after
            // it. If the write fails, gsFamilyName and the fields after it keep their former
            // values.
            cursor.Edit();
            cursor.SetField(QStringLiteral("LastLogIn"),
                            Platform::TheClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            // The typed password has just matched this row, so its hash can replace the stored
            // text without changing what the user types next time.
            if (IsPlainTextPassword(cursor.Text(QStringLiteral("Password")))) {
                cursor.SetField(QStringLiteral("Password"), HashPassword(password));
            }
            cursor.Update();
            g.gsFamilyName = u.familyName;
            g.gsFirstName = u.firstName;
            g.gsEmployeeID = u.employeeId;
            // The administrator sees every department.
            g.gsDepartment = u.department == AppSettings().administratorId ? QString() : u.department;
            return true;
        }
    } catch (const DatabaseError& e) {
        // An unreadable table or a row that cannot be stamped would otherwise bring the box back for
        // ever without a word; the user may try again or cancel.
        cursor.CancelUpdate();
        ShowRefusal(QStringLiteral("%1\r\n\r\n%2 (%3)").arg(e.Operation(), e.Text()).arg(e.Code()), kPictureWarning);
        return false;
    } catch (const std::exception& e) {
        // FindUser may have thrown before Edit, so this can run with no edit open.
        cursor.CancelUpdate();
        ShowRefusal(QString::fromUtf8(e.what()), kPictureWarning);
        return false;
    }

    ShowRefusal(Tr2(QStringLiteral("The combination user ID/Password you have specified is not valid!") +
                        QStringLiteral("\r\n\r\n") +
                        QStringLiteral("If you have forgotten your user ID or password you may get that information "
                                       "from your system administrator."),
                    QStringLiteral("La combinaison nom d'utilisateur/mot-de-passe que vous avez spécifiée n'est pas "
                                   "valide!") +
                        QStringLiteral("\r\n\r\n") +
                        QStringLiteral("Si vous avez oublié votre nom d'utilisateur ou votre mot-de-passe, vous pouvez "
                                       "obtenir cette information auprès de votre administrateur du système.")),
                refusalPicture);
    return false;
}

bool StartUpLogIn(Cursor& cursor) {
    // -1 means still waiting and 0 accepted; a refusal puts -1 back and the box returns.
    qint16 miLogInPending = -1;
    while (miLogInPending == -1) {
        // Code 2 is the cancel answer. ValidatePassword is not reached on this path, so the
        // password is cleared here.
        if (ShowMessageBox(LogInRequest()).code == 2) {
            G().gsPassword.clear();
            return false;
        }
        miLogInPending = ValidatePassword(cursor, kPictureWarning) ? 0 : -1;
    }
    return true;
}
