#pragma once

#include <QString>

class Database;
class ReportRun;
struct ReportInputs;

// The list of users: each user's department, name and user ID, never a password or its hash.

// The query of the list, shown with a failure so the administrator can report it.
QString ListOfUsersQuery();

// Fills the run's grid: three columns ("Department", "Employee name", "User ID"), the titles' row
// 700 twips high with its cells centred at the bottom, the widths 28, 32 and 28 times the width of
// the letter x, one row per Security row but the template (by department, family name, first name),
// the administrator's with "   -----" for department and name, and the empty spare row kept last;
// the title row fixed, the list's title in the inputs' language, no sub-title and no hint to
// customise the titles, portrait paper.
//
// Returns the reason the list cannot be generated, or "" once it is filled: a database failure, or
// no row to list (security never switched on, "3021: No current record."), gives the failure's
// number and description, a line break and the query. The grid then holds whatever had been written.
QString ListOfUsers(ReportRun& run, Database& db, const ReportInputs& in);
