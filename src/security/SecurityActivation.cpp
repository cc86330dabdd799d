/*
 * Switches security on and off by keeping two things in step: RestrictWithPassword in the database
 * and the user and flag in the shared program state. ActivateSecurity picks one of three routes
 * from the stored state. Two of them hand their own write as a callback to AssignMissingUserIDs,
 * so that "Yes" is stored with the employees' rows, while the first-run route writes through
 * WriteAdministratorRow. On each route the database comes first and SecurityOn runs only once that
 * has succeeded. DeactivateSecurity keeps the same order with "No" and 0.
 */
#include "security/SecurityActivation.h"

#include <QDateTime>

#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "security/LogIn.h"
#include "security/UserIds.h"

namespace {

const QString kTemplateKey = QStringLiteral("%%%%%");

// Reads the first row by rowid, the same one UpdateRestrictWithPassword writes. A table without
// rows is an error, while an empty value is a normal result that callers take as the question not
// yet answered.
QString StoredRestrictWithPassword(Database& db) {
    const DatabaseResult config =
        db.Query(QStringLiteral("SELECT RestrictWithPassword FROM Configuration ORDER BY rowid LIMIT 1"));
    if (config.rows.empty()) {
        throw DatabaseError(QStringLiteral("Reading the configuration"), DatabaseError::kNoCurrentRecord,
                            QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
    }
    return config.rows.front().front().toString();
}

// In an empty table the subquery gives NULL, which equals no rowid, so nothing is updated. No
// transaction is opened here, which lets the callers run this inside theirs.
void UpdateRestrictWithPassword(Database& db, const QString& value) {
    db.Execute(QStringLiteral("UPDATE Configuration SET RestrictWithPassword = ? WHERE rowid = "
                              "(SELECT rowid FROM Configuration ORDER BY rowid LIMIT 1)"),
               {value});
}

// Security is on from here: the administrator is the user.
void SecurityOn() {
    // Changes memory only. Callers run it after their database write has gone through, so a failed
    // write leaves the previous user and flag in place.
    ProgramState& g = G();
    g.gsUsername = AppSettings().administratorId;
    g.giRestrictWithPassword = -1;
}

// The administrator's password in the log-in box, its user ID filled and locked.
QString AskAdministratorPassword() {
    ProgramState& g = G();
    MessageRequest r = LogInRequest(/*okOnly=*/true);
    r.prompt = Tr2(QStringLiteral("Specify the System Administrator password and click OK"),
                   QString::fromUtf8("Spécifiez le mot-de-passe de l'Administrateur du système et cliquez sur «OK»."));
    r.lockUsername = true;
    r.lockedUsername = AppSettings().administratorId;
    r.changePasswordDisabled = true;
    // The box leaves what was typed in gsUsername and gsPassword: this is no log-in, so the current
    // user stays who he is and the password is kept no longer than the check.
    const QString user = g.gsUsername;
    const qint16 changePassword = g.giChangePassword;
    const QString typed = ShowMessageBox(r).password;
    // The typed text is already held in a local, so the shared state can be wiped and put back
    // before returning.
    g.gsPassword.clear();
    g.gsUsername = user;
    g.giChangePassword = changePassword;
    return typed;
}

// Main window disabled for the span of a step, enabled again however the step ends.
struct DisabledWindow {
    // Held by reference: the services object must outlive the guard.
    MainWindowServices& calendar;
    explicit DisabledWindow(MainWindowServices& c) : calendar(c) { calendar.SetMainWindowEnabled(false); }
    ~DisabledWindow() { calendar.SetMainWindowEnabled(true); }
};

// Unlike DisabledWindow this disables nothing and acts only on destruction. ActivateSecurity holds
// one over its whole run, which also covers the first-run route, where no DisabledWindow is
// created.
struct EnabledAtEnd {
    MainWindowServices& calendar;
    ~EnabledAtEnd() { calendar.SetMainWindowEnabled(true); }
};

void ActivateLater(Database& db, MainWindowServices& calendar) {
    const QString typed = AskAdministratorPassword();
    // An empty answer ends here too, since CheckAdministratorPassword turns it down without
    // reading the table.
    if (!CheckAdministratorPassword(db, typed)) {
        ShowMessageBox(Tr2(QString::fromUtf8("The password you have specified was not the correct one! Please try "
                                             "again. The security feature of «Tolvane» will remain deactivated."),
                           QString::fromUtf8("Le mot-de-passe que vous avez spécifié n'est pas le bon! Essayez à "
                                             "nouveau. La fonction de sécurité de «Tolvane» demeurera désactivée.")),
                       Tr2(QStringLiteral("Unable to proceed!..."), QString::fromUtf8("Opération refusée!...")), 0,
                       kPicturePaniquing);
        return;
    }
    // "Yes" goes with the missing employees' rows: a run stopped or refused part-way leaves security
    // off, so nobody is left without an account while it is on, and the menu offers the activation again.
    bool activated = false;
    {
        // The inner block ends this guard before SecurityOn runs, so the window is enabled again
        // by the time the user changes.
        DisabledWindow disabled(calendar);
        // The write of "Yes" is passed in rather than made here, so it can share the fate of the
        // employees' rows. Calling it before or after instead would allow "Yes" without the
        // accounts, or the accounts without "Yes".
        activated =
            AssignMissingUserIDs(db, calendar, [&db] { UpdateRestrictWithPassword(db, QStringLiteral("Yes")); });
    }
    if (activated) {
        SecurityOn();
    }
}

void ActivateFirstTime(Database& db, MainWindowServices& calendar) {
    const bool english = IsEnglish();
    const QString warning =
        english ? QString::fromUtf8(
                      "You are activating the security feature of «Tolvane» for the first time! If you proceed with "
                      "this operation, you will be assigned the role of System Administrator and will be given a "
                      "special user ID and password. You and you alone will be able to make entries and update "
                      "records in this system. Other users of this system will be restricted to looking at their own "
                      "records and generating their own reports.\r\n\r\n"
                      "Do you wish to activate the security feature and become System Administrator?")
                : QString::fromUtf8(
                      "Vous activez la fonction de sécurité de «Tolvane» pour la première fois! Si vous complétez "
                      "cette opération, vous vous verrez assigné le rôle d'Administrateur du système et recevrez un "
                      "nom d'utilisateur et un mot-de-passe réservés à cet effet. Vous et vous seul pourrez effectuer "
                      "des mises à jour dans ce système. Les autres utilisateurs n'auront accès qu'à l'information qui "
                      "les concerne et ne pourront imprimer que leurs rapports personnels.\r\n\r\n"
                      "Souhaitez-vous compléter cette opération et devenir Administrateur du système?");
    // Only a clear yes makes somebody the administrator; a box closed without an answer is no yes.
    if (ShowMessageBox(warning, english ? QStringLiteral("Warning!...") : QStringLiteral("Mise en garde!..."),
                       english ? 4 : 9, kPictureWarning) != 6) {
        return;
    }
    const Settings& settings = AppSettings();
    // Shown before anything is written. The password displayed is the same setting that
    // PrepareAdministratorRow hashes, so the message and the stored row agree.
    ShowMessageBox(AdministratorMessage(english, settings.administratorId, settings.initialAdministratorPassword),
                   english ? QStringLiteral("Activating security feature!...")
                           : QString::fromUtf8("Activation de la fonction de sécurité!..."),
                   0, kPicturePresenting);
    // The administrator's row and "Yes" go with the employees' rows: a run stopped or refused
    // part-way leaves security off, and the menu offers the activation again.
    const AdministratorRow admin = PrepareAdministratorRow();
    // The callback holds db and admin by reference, so both must live until the call returns. A
    // false result skips SecurityOn and leaves the current user as he was.
    if (AssignMissingUserIDs(db, calendar, [&] { StoreAdministratorRow(db, admin); })) {
        SecurityOn();
    }
}

}  // namespace

AdministratorRow PrepareAdministratorRow() {
    const Settings& settings = AppSettings();
    // Filled by position, so the order must follow the fields of AdministratorRow: userId, hash,
    // lastLogIn. All three are strings, and a swap would compile without complaint.
    return {settings.administratorId, HashPassword(settings.initialAdministratorPassword),
            Platform::TheClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
}

// The caller must have a transaction open: without one, a failure between the statements could
// leave the administrator's row changed but "Yes" unwritten.
void StoreAdministratorRow(Database& db, const AdministratorRow& row) {
    const QString& admin = row.userId;
    const DatabaseResult existing = db.Query(
        QStringLiteral("SELECT rowid FROM Security WHERE Username = ? COLLATE BINARY ORDER BY rowid LIMIT 1"), {admin});
    if (existing.rows.empty()) {
        // The name columns, EmployeeID and Department all get the administrator ID. The log-in
        // accepts only a row with a non-empty FamilyName, and a Department equal to this ID makes
        // it leave gsDepartment empty, which opens every department.
        db.Execute(QStringLiteral("INSERT INTO Security (Username, Password, FamilyName, FirstName, EmployeeID, "
                                  "Department, LastLogIn) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {admin, row.hash, admin, admin, admin, admin, row.lastLogIn});
    } else {
        // Only the password changes here: the names, Department and LastLogIn of the existing row
        // stay, and row.lastLogIn goes unused.
        db.Execute(QStringLiteral("UPDATE Security SET Password = ? WHERE rowid = ?"),
                   {row.hash, existing.rows.front().front()});
    }
    UpdateRestrictWithPassword(db, QStringLiteral("Yes"));
}

// The two-string arg fills both places in one pass, so an ID containing "%2" would be shown as it
// is, not replaced by the password. The closing sentences are added after that and hold no
// markers.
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

// The stored value is looked at first, so an administrator row makes no difference while it is
// empty. Once it holds something, the row decides: "No" with no such row gives FirstTime, "No"
// with one gives AdministratorExists.
ActivationCase FindActivationCase(Database& db) {
    if (StoredRestrictWithPassword(db).isEmpty()) {
        return ActivationCase::QuestionUnanswered;
    }
    const DatabaseResult admin =
        db.Query(QStringLiteral("SELECT 1 FROM Security WHERE Username = ? COLLATE BINARY LIMIT 1"),
                 {AppSettings().administratorId});
    return admin.rows.empty() ? ActivationCase::FirstTime : ActivationCase::AdministratorExists;
}

void WriteAdministratorRow(Database& db) {
    // The hash is computed before the transaction opens, so the transaction spans only the
    // database statements. An exception before Commit abandons the row and "Yes" together.
    const AdministratorRow admin = PrepareAdministratorRow();
    Transaction t(db);
    StoreAdministratorRow(db, admin);
    t.Commit();
}

bool CheckAdministratorPassword(Database& db, const QString& typed) {
    if (typed.isEmpty()) {
        return false;
    }
    const DatabaseResult rows =
        db.Query(QStringLiteral("SELECT Password FROM Security WHERE Username = ? COLLATE BINARY AND Username <> ? "
                                "ORDER BY rowid"),
                 {AppSettings().administratorId, kTemplateKey});
    // Several rows may hold the administrator ID; a match with one of them is enough.
    for (const auto& row : rows.rows) {
        if (CheckPassword(typed, row.front().toString())) {
            return true;
        }
    }
    return false;
}

void SetRestrictWithPassword(Database& db, const QString& value) {
    UpdateRestrictWithPassword(db, value);
}

bool ActivateSecurityFirstTime(Database& db) {
    // Any stored value, "Yes" or "No", ends the call before the box is shown or a row is touched.
    if (!StoredRestrictWithPassword(db).isEmpty()) {
        return false;
    }
    const Settings& settings = AppSettings();
    // No title of its own: the box stays under the title in force (the set-up's, in the first run).
    ShowMessageBox(AdministratorMessage(IsEnglish(), settings.administratorId, settings.initialAdministratorPassword),
                   G().gsMessageTitle, 0, kPicturePresenting);
    // Must come before SecurityOn: if the write throws, the program state still says what the
    // database says.
    WriteAdministratorRow(db);
    SecurityOn();
    return true;
}

void ActivateSecurity(Database& db, MainWindowServices& calendar) {
    // Created before the stored state is read, so the window is also enabled when
    // FindActivationCase throws.
    const EnabledAtEnd enabled{calendar};
    switch (FindActivationCase(db)) {
        case ActivationCase::QuestionUnanswered:
            ActivateSecurityFirstTime(db);
            break;
        case ActivationCase::AdministratorExists:
            ActivateLater(db, calendar);
            break;
        case ActivationCase::FirstTime:
            ActivateFirstTime(db, calendar);
            break;
    }
}

bool DeactivateSecurity(Database& db) {
    ProgramState& g = G();
    const bool english = IsEnglish();
    const QString text = english ? QString::fromUtf8(
                                       "If you deactivate the security feature of «Tolvane», all other users of this "
                                       "system in your organization will be able to add, modify or remove records in "
                                       "you database!\r\n\r\nAre you sure you want to deactivate the security feature?")
                                 : QString::fromUtf8(
                                       "Si vous désactivez la fonction de sécurité de «Tolvane», tous(tes) les "
                                       "utilisateurs de ce système dans votre organisation seront en mesure de mettre "
                                       "à jour ou modifier l'information contenue dans votre base de "
                                       "données!\r\n\r\nVoulez-vous vraiment désactiver la fonction de sécurité?");
    // "No" is the default: Enter alone never switches the protection off.
    const MessageAnswer answer =
        ShowMessageBox(Ask(text, english ? QStringLiteral("Warning!...") : QStringLiteral("Mise en garde!..."),
                           english ? 4 : 9, kPictureWarning)
                           .WithDefaultButton(1));
    // Switching the protection off takes a clear yes: a box closed without an answer leaves it on.
    if (answer.code != 6) {
        return false;
    }
    // The database goes first: if this throws, giRestrictWithPassword keeps its value and the
    // running program stays restricted.
    SetRestrictWithPassword(db, QStringLiteral("No"));
    g.giRestrictWithPassword = 0;
    return true;
}
