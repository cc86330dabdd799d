/*
 * Turns password protection on for a database whose configuration has not answered the question
 * yet. It reads the first Configuration row, shows the administrator's ID and initial password,
 * then stores both the account and the answer in one transaction. The globals change only after
 * the commit, so a database error leaves them as they were. AppSettings() must already hold the
 * loaded settings, because the ID and password come from there.
 */
#include "core/SecurityActivation.h"

#include <QDateTime>

#include "core/Database.h"
#include "core/MessageDoor.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"

// The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside the ID or
// password stays as it is.
QString AdministratorMessage(bool english, const QString& administratorId, const QString& password) {
    if (english) {
        return QStringLiteral(
                   "The following System Administrator user ID and password have been assigned to you:"
                   "\r\n\r\nUser ID:   \t%1\r\nPassword:\t%2\r\n\r\n")
                   .arg(administratorId, password) +
               QString::fromUtf8(
                   "Make sure to write this information down as you will be required to provide this "
                   "user ID and password the next time you activate «Tolvane»!");
    }
    return QString::fromUtf8(
               "Le nom d'utilisateur et le mot-de-passe suivants vous ont été assignés:"
               "\r\n\r\nNom d'utilisateur:\t%1\r\nMot-de-passe:\t%2\r\n\r\n")
               .arg(administratorId, password) +
           QString::fromUtf8(
               "Assurez-vous de bien noter cette information car vous serez tenu de spécifier ce nom "
               "d'utilisateur et ce mot-de-passe la prochaine fois que vous activerez «Tolvane»!");
}

bool ActivateSecurityFirstTime(Database& db) {
    const DatabaseResult config =
        db.Query(QStringLiteral("SELECT RestrictWithPassword FROM Configuration ORDER BY rowid LIMIT 1"));
    // An empty table is an error, not an unanswered question: the UPDATE below would match no row
    // and the answer would be lost.
    if (config.rows.empty()) {
        throw DatabaseError(QStringLiteral("Reading the configuration"), DatabaseError::kNoCurrentRecord,
                            QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
    }
    // NULL and "" both count as unanswered; any other text, even "No", ends here.
    if (!config.rows.front().front().toString().isEmpty()) {
        return false;
    }
    const Settings& settings = AppSettings();
    const QString admin = settings.administratorId;
    ProgramState& g = G();
    // No title of its own: the box stays under the title in force (the set-up's, in the first run).
    ShowMessageBox(AdministratorMessage(IsEnglish(), admin, settings.initialAdministratorPassword), g.gsMessageTitle, 0,
                   kPicturePresenting);

    const QString now = Platform::TheClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    {
        Transaction t(db);
        db.Execute(QStringLiteral("INSERT INTO Security (Username, Password, FamilyName, FirstName, EmployeeID, "
                                  "Department, LastLogIn) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {admin, HashPassword(settings.initialAdministratorPassword), admin, admin, admin, admin, now});
        // The same ordering as in the query above, so the row updated is the row that was read.
        db.Execute(QStringLiteral("UPDATE Configuration SET RestrictWithPassword = ? WHERE rowid = "
                                  "(SELECT rowid FROM Configuration ORDER BY rowid LIMIT 1)"),
                   {QStringLiteral("Yes")});
        t.Commit();
    }
    g.gsUsername = admin;
    g.giRestrictWithPassword = -1;
    return true;
}
