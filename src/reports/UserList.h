#pragma once

#include <QString>

class Database;
class ReportGrid;

// The list of users shown in the report window: each user's department, name and user ID, never a
// password or its hash.

// The query of the list, shown with a failure so the administrator can report it.
QString ListOfUsersQuery();

// Fills the grid: three columns ("Department", "Employee name", "User ID"), the titles' row 700
// twips high with its cells centred at the bottom, the widths 28, 32 and 28 times the width of the
// letter x, one row per Security row but the template (by department, family name, first name), the
// administrator's with "   -----" for department and name, and the empty spare row kept last.
// Suggests portrait paper. A database failure, or no row to list, throws DatabaseError; the grid then
// holds whatever had been written.
void FillListOfUsers(ReportGrid& grid, Database& db, bool english, int letterXWidthTwips);
