#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// DatabasePath.txt in the program's folder names the database an installation opens (typically a
// file on a shared network drive). It holds one line, the full path, ended by CR LF.

QString DatabasePathFileName();

// The path held by the file's content. A first line that begins with a double quote (after leading
// blanks) runs to the next double quote, both dropped; any other first line is taken whole, leading
// blanks dropped, so a path holding a comma survives. Nothing when the line is empty.
std::optional<QString> ParseDatabasePathText(const QByteArray& content);

// The path named by the program folder's DatabasePath.txt. A missing, unreadable or empty file, or a
// folder of that name, gives nothing: the installation then counts as having no such file.
std::optional<QString> ReadDatabasePathFile(const QString& programFolder);

// The one line written for a path: the path itself, quoted only where a plain line would be read
// back differently (leading blanks, a leading quote). Nothing for a path no line can hold (a line
// break, or a quote where quoting is needed).
std::optional<QByteArray> DatabasePathLine(const QString& path);

// Replaces the file with one line naming the path, atomically: the file is whole or unchanged.
// Returns false when it could not be written (the old file then stays as it was).
bool WriteDatabasePathFile(const QString& programFolder, const QString& path);
