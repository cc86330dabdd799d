#pragma once

#include <QChar>
#include <QString>

// What the program's text boxes let through. The same filters apply to a typed key and to pasted
// text, so a box never holds a character that typing could not put there. They keep names tidy; they
// are not what protects the database (values always reach it as bound parameters).

// Boxes that hold names: an apostrophe becomes a backquote; the double quote, per-cent sign, vertical
// bar and ampersand are dropped, and in the upkeep dialogs (inDialog) the hash as well. Every other
// character passes unchanged.
QString FilterNameText(const QString& text, bool inDialog);

// One typed character of a name box. Returns false when the key is swallowed; otherwise out is the
// character to insert (the backquote for an apostrophe, the character itself otherwise).
bool AcceptNameKey(QChar in, QChar& out, bool inDialog);

// Number boxes: only the digits 0 to 9 pass. Editing keys such as Backspace are not characters; the
// box keeps handling them itself.
QString FilterDigits(const QString& text);
bool AcceptDigitKey(QChar in);

// Number boxes that take a fraction (the hourly rate): the digits 0 to 9 and the decimal point.
QString FilterDecimal(const QString& text);
bool AcceptDecimalKey(QChar in);

// The filters by kind, for a box that is told which one it takes (the message box's input line).
enum class KeyFilterKind { Name, DialogName, Digits, Decimal };
QString FilterText(KeyFilterKind kind, const QString& text);
