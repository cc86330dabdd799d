#pragma once

#include <QString>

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

// Creates the Security row of the employee named by gsSecurityFamilyName, gsSecurityFirstName,
// gsSecurityEmployeeID and gsSecurityDepartment. The user ID is the first free form, or one the
// administrator types when both are taken (asked again until a free one is typed). The row is
// written by one short statement after the pause of userIdPauseMs, so a later candidate sees it.
// Appends "first family .......... ID  password" and CR LF to gsAssignedUsers; with
// giSingleEmployee -1 also leaves the ID and the plain password in gsNewUsername and gsNewPassword,
// and shows no progress text. A database failure is left to the caller, with no row written for
// this employee.
void AssignUserIDAndPassword(Database& db, MainWindowServices& calendar);

// Gives every active employee (of any fiscal year) who has no Security row a user ID and a password,
// then shows the administrator the list of what was created. Employees and rows are compared by the
// four identity values trimmed and without regard to case, so nobody gets a second row. Shows
// nothing when nobody needs a row. A failure part-way shows the error with the user IDs and
// passwords created until then; rows already written stay. gsAssignedUsers is empty at every end.
void AssignMissingUserIDs(Database& db, MainWindowServices& calendar);
