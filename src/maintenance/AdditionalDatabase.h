#pragma once

class Database;
class MainWindowServices;

// "Create additional database": an empty database file, Tolvane.mdb in a folder the user picks, made
// from a copy of the open one: the marker and AlternateDatabasePath are set on the source in one
// short write, the copy is taken under the source's lock into a hidden temporary file in the target's
// folder and must carry the marker; then, in one transaction on the copy, its marker goes No, its
// security answer "" and every row but the template rows leaves the nine keyed tables; the copy is
// checked to hold only template rows, vacuumed (no deleted row stays readable in free pages),
// checked for integrity and renamed into place, never over an existing file. The source's marker is
// reset on every way out; the main connection never leaves the open file. Any failure shows its
// message and leaves nothing at the target.
void MakeAdditionalDatabase(MainWindowServices& services);

// Empties an open database of every row but the template rows of the keyed tables, in one
// transaction: marker No and RestrictWithPassword "" in Configuration; Configuration and Help stay.
// Throws DatabaseError (nothing changed) when a table keeps any other row.
void EmptyToTemplateRows(Database& db);
