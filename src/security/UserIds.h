#pragma once

#include <QString>
#include <functional>
#include <set>
#include <vector>

class MainWindowServices;
class Database;

// User IDs and initial passwords of employees. A user ID is upper case and at most 15 characters;
// the Security row keeps only the hash of the initial password, which is shown once, to the
// administrator, through gsAssignedUsers and gsNewPassword.

// Four letters A to Z, each drawn on its own from the cryptographic source. Upper case already, so
// the log-in, which upper-cases what is typed, takes it as shown.
QString DrawInitialPassword();

// The two forms tried for an employee's user ID, upper-cased; nothing is trimmed or removed, so
// blanks and hyphens stay. The first: the first name's first character and the family name's first
// 14. The second: the first name's first 14 characters and the family name's first.
QString FirstUserIdCandidate(const QString& firstName, const QString& familyName);
QString SecondUserIdCandidate(const QString& firstName, const QString& familyName);

// The user ID the administrator typed: its first 15 characters upper-cased, blanks kept.
QString TypedUserId(const QString& typed);

// An account made during an activation's paced steps and written with the others at its end. The
// plain password lives only in memory, to be listed once the rows are committed.
struct PendingAccount {
    QString userId, password, hash, familyName, firstName, employeeId, department, lastLogIn;
};

// Makes the account of the employee named by gsSecurityFamilyName, gsSecurityFirstName,
// gsSecurityEmployeeID and gsSecurityDepartment, with its pause of userIdPauseMs and its hash, and
// writes nothing. The user ID is the first form free both in the Security rows and among
// givenInRun, or one the administrator types when both are taken (asked again until a free one is
// typed). With giSingleEmployee -1 no progress text is shown.
PendingAccount PrepareAccount(Database& db, MainWindowServices& calendar, const std::set<QString>& givenInRun);

// Inserts the accounts' rows inside the caller's transaction.
void WriteAccounts(Database& db, const std::vector<PendingAccount>& accounts);

// The lines "first family .......... ID  password" and CR LF of the accounts.
QString ListedAccounts(const std::vector<PendingAccount>& accounts);

// One employee's account, written at once by one statement. Appends its line to gsAssignedUsers;
// with giSingleEmployee -1 also leaves the ID and the plain password in gsNewUsername and
// gsNewPassword. A database failure is left to the caller, with no row written.
void AssignUserIDAndPassword(Database& db, MainWindowServices& calendar);

// Gives every active employee (of any fiscal year) who has no Security row a user ID and a password,
// then shows the administrator the list of what was created. Employees and rows are compared by the
// four identity values trimmed and without regard to case, so nobody gets a second row. Every row
// is written in one transaction after the last pause, together with what alsoWrite writes, and the
// list is shown only after the commit; with nobody missing alsoWrite is still written, and nothing
// is shown. A failure rolls everything back and shows the error, with nothing created, and returns
// false. gsAssignedUsers is empty at every end.
bool AssignMissingUserIDs(Database& db, MainWindowServices& calendar, const std::function<void()>& alsoWrite = {});
