#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

class Cursor;

// The one-row Configuration table: the language, the colours, the date popup's switch, whether
// security is on and the rest of the installation's stored choices. Every reader and writer goes
// through the cursor it is given (the main window's datTolvane), so a failure is the cursor's
// DatabaseError; a table without its row is 3021 "No current record.".
namespace ConfigurationStore {

// The row's field, as stored (NULL for an empty field).
QVariant Read(Cursor& cursor, const QString& field);

// Writes the given fields of the row in one update.
void Write(Cursor& cursor, std::initializer_list<std::pair<QString, QVariant>> fields);

// The colours shown: the window's background and the labels' text (&H00BBGGRR), with the defaults
// for a field that holds nothing usable.
struct Colours {
    quint32 background = 0;
    quint32 text = 0;
};
Colours ReadColours(Cursor& cursor, quint32 defaultBackground, quint32 defaultText);
void WriteColours(Cursor& cursor, const Colours& colours);

}  // namespace ConfigurationStore
