#include "security/UserIds.h"

#include <sodium.h>

#include <QDateTime>
#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"

namespace {

constexpr int kUserIdLength = 15;
constexpr int kPasswordLength = 4;
constexpr int kProgressRestTwips = 465;
// Tall enough for the longest of the list steps' texts on two lines.
constexpr int kProgressListTwips = 920;

// Restores the normal pointer however the step ends.
class StepEnd {
public:
    explicit StepEnd(MainWindowServices& calendar) : mCalendar(calendar) {}
    ~StepEnd() { mCalendar.SetBusyPointer(false); }
    StepEnd(const StepEnd&) = delete;
    StepEnd& operator=(const StepEnd&) = delete;

private:
    MainWindowServices& mCalendar;
};

// Waits until more than `pause` milliseconds have passed since `start`. The clock's wait lets the
// windows repaint. A clock set back meanwhile never makes the wait longer than the setting.
void PauseSince(const QDateTime& start, int pause) {
    if (pause <= 0) {
        return;
    }
    Clock& clock = Platform::TheClock();
    const qint64 passed = start.msecsTo(clock.Now());
    const qint64 left = std::clamp<qint64>(pause + 1 - passed, 0, pause + 1);
    if (left > 0) {
        clock.Wait(static_cast<int>(left));
    }
}

// A progress text with the events processed once, then its pause, timed from just before the text.
void ProgressStep(MainWindowServices& calendar, const QString& text, int pause) {
    const QDateTime start = Platform::TheClock().Now();
    calendar.ShowProgress(text);
    PauseSince(start, pause);
}

void EndProgress(MainWindowServices& calendar) {
    calendar.HideProgress();
    calendar.SetProgressHeight(kProgressRestTwips);
    calendar.SetBusyPointer(false);
}

// Every row counts, the administrator's and the template's included, and case counts. An empty ID
// counts as taken: nobody can log in under it.
// The IDs given earlier in the same run count too: their rows are not written yet.
bool UserIdTaken(Database& db, const QString& userId, const std::set<QString>& givenInRun) {
    if (userId.isEmpty() || givenInRun.count(userId) != 0) {
        return true;
    }
    return !db.Query(QStringLiteral("SELECT 1 FROM Security WHERE Username = ? COLLATE BINARY LIMIT 1"), {userId})
                .rows.empty();
}

// Asks until the administrator types an ID that is free. There is no way out without one: the
// employee's row must be written.
QString AskUserId(Database& db, MainWindowServices& calendar, const QString& firstName, const QString& familyName,
                  const std::set<QString>& givenInRun) {
    ProgramState& g = G();
    const QString name = firstName + QLatin1Char(' ') + familyName;
    const QString text = Tr2(
        QStringLiteral("The two user IDs I have tried to assign to %1 have already been used!\r\n\r\n"
                       "Please specify your own user ID for this employee.")
            .arg(name),
        QString::fromUtf8("Les deux noms d'utilisateur que j'ai tenté d'assigner à %1 ont déjà été utilisés!\r\n\r\n"
                          "Veuillez spécifier vous-même un nom d'utilisateur pour cet employé.")
            .arg(name));
    const QString title = g.gsMessageTitle;
    for (;;) {
        calendar.SetBusyPointer(false);
        const QString typed = ShowMessageBox(Inform(text, title).WithInput()).inputText;
        calendar.SetBusyPointer(true);
        if (typed.isEmpty()) {
            continue;
        }
        const QString userId = TypedUserId(typed);
        if (!UserIdTaken(db, userId, givenInRun)) {
            return userId;
        }
        g.gsMsgBxInputText.clear();
    }
}

// One employee: family name, first name, employee ID, department. A missing value reads as empty.
using Identity = std::array<QString, 4>;

Identity IdentityOf(const DatabaseRow& row) {
    return {row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()};
}

// The form two identities are compared in: blanks around a value and letter case do not count.
Identity Compared(const Identity& e) {
    Identity key;
    std::transform(e.begin(), e.end(), key.begin(), [](const QString& v) { return v.trimmed().toCaseFolded(); });
    return key;
}

// The active employees of every fiscal year, each identity once, in table order. The values kept
// are those of the first row met.
std::vector<Identity> ActiveEmployees(Database& db) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT FamilyName, FirstName, EmployeeID, Department FROM Employees WHERE Active <> 0 "
                                "ORDER BY rowid"));
    std::vector<Identity> list;
    std::set<Identity> seen;
    for (const DatabaseRow& row : r.rows) {
        Identity e = IdentityOf(row);
        if (seen.insert(Compared(e)).second) {
            list.push_back(std::move(e));
        }
    }
    return list;
}

// Drops the employees who already have a Security row. The template row is no user's: it never
// stands for an employee, even one whose identity is empty.
void RemoveThoseWithRows(Database& db, std::vector<Identity>& list) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT FamilyName, FirstName, EmployeeID, Department FROM Security "
                                "WHERE coalesce(Username, '') <> ? COLLATE BINARY"),
                 {QStringLiteral("%%%%%")});
    std::set<Identity> withRows;
    for (const DatabaseRow& row : r.rows) {
        withRows.insert(Compared(IdentityOf(row)));
    }
    std::erase_if(list, [&](const Identity& e) { return withRows.count(Compared(e)) != 0; });
}

QString FinalMessageText(bool english, const QString& assigned) {
    if (english) {
        return QStringLiteral(
                   "The security feature has been activated. A user ID and a password have been assigned to each "
                   "of the employees who did not have one.\r\n\r\n"
                   "Below is a listing of the new user IDs and passwords which were just created.\r\n") +
               assigned;
    }
    return QString::fromUtf8(
               "La fonction de sécurité de «Tolvane» a été activée. Un nom d'utilisateur et un mot-de-passe ont été "
               "assignés aux employés qui n'en avaient pas.\r\n\r\n"
               "Voici la liste des nouveaux noms d'utilisateurs et des mot-de-passe qui viennent d'être créés.\r\n") +
           assigned;
}

QString FailureMessageText(bool english, int code, const QString& description) {
    QString text = english ? QStringLiteral(
                                 "The following error has occurred while user IDs and passwords were being "
                                 "assigned:")
                           : QString::fromUtf8(
                                 "L'erreur suivante est survenue au moment où les noms d'utilisateur et les "
                                 "mot-de-passe étaient assignés:");
    text += QStringLiteral("\r\n\r\n%1: %2").arg(QString::number(code), description);
    return text;
}

// Nothing of the run was written, so no user ID or password of it is shown.
void ReportFailure(MainWindowServices& calendar, int code, const QString& description) {
    ProgramState& g = G();
    const bool english = IsEnglish();
    calendar.SetBusyPointer(false);
    ShowMessageBox(Inform(FailureMessageText(english, code, description),
                          Tr2("An error has occured!...", "Une erreur est survenue!..."), kPicturePaniquing));
    g.gsAssignedUsers.clear();
    EndProgress(calendar);
}

}  // namespace

QString DrawInitialPassword() {
    if (sodium_init() < 0) {
        throw std::runtime_error("The cryptographic library could not be initialised.");
    }
    QString password;
    for (int i = 0; i < kPasswordLength; ++i) {
        password += QChar(u'A' + static_cast<char16_t>(randombytes_uniform(26)));
    }
    return password;
}

QString FirstUserIdCandidate(const QString& firstName, const QString& familyName) {
    // Upper-casing can lengthen a letter (ß gives SS): the cut after it keeps the ID within bounds.
    return (firstName.left(1) + familyName.left(kUserIdLength - 1)).toUpper().left(kUserIdLength);
}

QString SecondUserIdCandidate(const QString& firstName, const QString& familyName) {
    return (firstName.left(kUserIdLength - 1) + familyName.left(1)).toUpper().left(kUserIdLength);
}

QString TypedUserId(const QString& typed) {
    return typed.left(kUserIdLength).toUpper().left(kUserIdLength);
}

PendingAccount PrepareAccount(Database& db, MainWindowServices& calendar, const std::set<QString>& givenInRun) {
    ProgramState& g = G();
    const bool english = IsEnglish();
    const QString familyName = g.gsSecurityFamilyName;
    const QString firstName = g.gsSecurityFirstName;
    const QString name = firstName + QLatin1Char(' ') + familyName;

    g.gsMessageTitle = english ? QStringLiteral("UPDATING SECURITY TABLE!...")
                               : QString::fromUtf8("MISE À JOUR DE LA TABLE DE LA SÉCURITÉ!...");
    const StepEnd end(calendar);
    calendar.SetBusyPointer(true);
    PendingAccount account;
    account.password = DrawInitialPassword();

    QString userId = FirstUserIdCandidate(firstName, familyName);
    if (UserIdTaken(db, userId, givenInRun)) {
        g.gsMsgBxInputText.clear();
        userId = SecondUserIdCandidate(firstName, familyName);
        if (UserIdTaken(db, userId, givenInRun)) {
            g.gsMsgBxInputText.clear();
            userId = AskUserId(db, calendar, firstName, familyName, givenInRun);
        }
    }

    const QDateTime start = Platform::TheClock().Now();
    if (g.giSingleEmployee == 0) {
        calendar.ShowProgress(
            english ? QStringLiteral("Assigning user ID and password to %1...").arg(name)
                    : QString::fromUtf8("Création d'un nom d'utilisateur et d'un mot-de-passe pour %1...").arg(name));
    }
    // Hashing takes a moment of its own; done inside the pause, the final write only stores it.
    account.hash = HashPassword(account.password);
    PauseSince(start, AppSettings().userIdPauseMs);

    account.userId = userId;
    account.familyName = familyName;
    account.firstName = firstName;
    account.employeeId = g.gsSecurityEmployeeID;
    account.department = g.gsSecurityDepartment;
    account.lastLogIn = Platform::TheClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return account;
}

void WriteAccounts(Database& db, const std::vector<PendingAccount>& accounts) {
    for (const PendingAccount& a : accounts) {
        db.Execute(QStringLiteral("INSERT INTO Security (Username, Password, FamilyName, FirstName, EmployeeID, "
                                  "Department, LastLogIn) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {a.userId, a.hash, a.familyName, a.firstName, a.employeeId, a.department, a.lastLogIn});
    }
}

QString ListedAccounts(const std::vector<PendingAccount>& accounts) {
    QString list;
    for (const PendingAccount& a : accounts) {
        list += a.firstName + QLatin1Char(' ') + a.familyName + QStringLiteral(" .......... ") + a.userId +
                QStringLiteral("  ") + a.password + QStringLiteral("\r\n");
    }
    return list;
}

void AssignUserIDAndPassword(Database& db, MainWindowServices& calendar) {
    ProgramState& g = G();
    const PendingAccount account = PrepareAccount(db, calendar, {});
    WriteAccounts(db, {account});
    g.gsAssignedUsers += ListedAccounts({account});
    if (g.giSingleEmployee == -1) {
        g.gsNewUsername = account.userId;
        g.gsNewPassword = account.password;
    }
}

bool AssignMissingUserIDs(Database& db, MainWindowServices& calendar, const std::function<void()>& alsoWrite) {
    ProgramState& g = G();
    const bool english = IsEnglish();
    const int pause = AppSettings().missingUserIdsPauseMs;

    g.gsAssignedUsers.clear();
    g.giSingleEmployee = 0;
    calendar.SetBusyPointer(true);
    calendar.SetProgressHeight(kProgressListTwips);
    const QDateTime start = Platform::TheClock().Now();
    calendar.ShowProgress(english ? QStringLiteral("Loading list of employees...")
                                  : QString::fromUtf8("Identification de la liste des employés..."));
    PauseSince(start, pause);

    try {
        std::vector<Identity> list = ActiveEmployees(db);

        ProgressStep(
            calendar,
            english ? QStringLiteral("Verifying that each employee has a valid user ID and password...")
                    : QString::fromUtf8("Vérification de l'existence d'un nom d'utilisateur et d'un mot-de-passe pour "
                                        "chaque employé..."),
            pause);
        RemoveThoseWithRows(db, list);
        if (list.empty()) {
            if (alsoWrite) {
                Transaction t(db);
                alsoWrite();
                t.Commit();
            }
            EndProgress(calendar);
            return true;
        }

        ProgressStep(calendar,
                     english
                         ? QStringLiteral("Assigning a user ID and a password to employees who do not have one...")
                         : QString::fromUtf8(
                               "Création d'un nom d'utilisateur et d'un mot-de-passe pour les employés qui n'en ont "
                               "pas..."),
                     pause);
        // Nothing is written during the paced steps: a run stopped part-way leaves no account whose
        // password nobody saw, and the next run simply starts again.
        std::vector<PendingAccount> accounts;
        std::set<QString> givenInRun;
        accounts.reserve(list.size());
        for (const Identity& e : list) {
            g.gsSecurityFamilyName = e[0];
            g.gsSecurityFirstName = e[1];
            g.gsSecurityEmployeeID = e[2];
            g.gsSecurityDepartment = e[3];
            accounts.push_back(PrepareAccount(db, calendar, givenInRun));
            givenInRun.insert(accounts.back().userId);
        }
        {
            Transaction t(db);
            if (alsoWrite) {
                alsoWrite();
            }
            WriteAccounts(db, accounts);
            t.Commit();
        }

        calendar.SetBusyPointer(false);
        ShowMessageBox(Inform(FinalMessageText(english, ListedAccounts(accounts)),
                              english ? QStringLiteral("Security feature activated successfully!...")
                                      : QString::fromUtf8("La fonction de sécurité a été activée avec succès!..."),
                              kPicturePresenting)
                           .WithScrollBar());
        g.gsAssignedUsers.clear();
        EndProgress(calendar);
        return true;
    } catch (const DatabaseError& e) {
        ReportFailure(calendar, e.Code(), e.Text());
    } catch (const std::exception& e) {
        ReportFailure(calendar, 0, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportFailure(calendar, 0, Tr2(QStringLiteral("Unknown error."), QStringLiteral("Erreur inconnue.")));
    }
    return false;
}
