#pragma once

class MainWindowServices;

// "Relocate database": moves the open Tolvane.mdb to another folder. The source is marked (committed),
// then copied under the copier's lock, which holds until the old file is deleted so that no other
// workstation's write falls between the copy and the move. The copy is accepted when it passes the
// integrity check with a language and its marker set; its marker then goes False and it is renamed
// into place (over an existing file only after Yes). In order: the new file opened and verified on a
// new connection; DatabasePath.txt rewritten (a failure undoes the move); the main connection
// swapped, from which point the move stands; the old file deleted under the lock; the message. Every
// failure before the swap releases the lock, resets the source's marker, removes the copy and keeps
// the old connection.
void RelocateDatabase(MainWindowServices& services);
