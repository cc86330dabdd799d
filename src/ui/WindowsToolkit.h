#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QRect>
#include <QValidator>
#include <functional>

#include "core/KeyFilters.h"

class QWidget;
class QComboBox;
class QLineEdit;

// What every window leans on: twips, the program's colours, font substitutions, the hourglass,
// the key filters on boxes, and the one helper through which modal windows are shown.

// Positions and sizes are kept in twips; 15 twips make a pixel at 96 dpi (Qt scales high-DPI screens).
constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
// Places a widget by its twips rectangle.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);
// Sets a tool tip that shows text as it is: Qt reads a tool tip that looks like markup as rich text,
// and a name the user typed (a category, a holiday) may hold "<".
void SetPlainToolTip(QWidget* w, const QString& text);

// Drops the widgets among parent's own children named prefix followed by a number from first to
// last (hidden now, unnamed, deleted later). The calendar's numbered marks are such children.
void DropNumberedChildren(QWidget* parent, const QString& prefix, int first, int last);

// A colour kept as &H00BBGGRR (red in the low byte), or a system colour &H8000000N.
QColor ProgramColor(quint32 value);
// The stored form of a colour: red in the low byte, then green, then blue.
quint32 ProgramColorValue(const QColor& c);

// Registers substitutions for the font families the windows name, so they render with installed fonts.
void RegisterFontSubstitutions();
QFont ProgramFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

// Shows the hourglass for its lifetime.
class HourglassGuard {
public:
    HourglassGuard();
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;
};

// A box's key filter, applied to typed and pasted text alike. An entry the user picks from the list of
// the combo box that owns the box is taken as it stands: names stored by another program or an older
// file may hold what the filter keeps out of new names, and they must still be chosen as stored.
// With a length limit, the filter runs first and the limit then cuts what was just typed or pasted
// (never the text after the cursor), so a paste keeps as many accepted characters as the box holds;
// such a box carries no maximum length of its own, which would cut a paste before the filter sees it.
class KeyFilterValidator : public QValidator {
public:
    using Kind = KeyFilterKind;
    KeyFilterValidator(Kind kind, QObject* parent, int maxLength = 0);
    State validate(QString& input, int& pos) const override;

private:
    Kind mKind;
    int mMaxLength;
};
void ApplyKeyFilter(QLineEdit* box, KeyFilterValidator::Kind kind, int maxLength = 0);

// An editable combo box takes a typed text equal to one of its entries for a choice of that entry
// when the editing ends (the box left, Enter): it selects the entry and emits activated. After this
// call activated means only that the user chose an entry (from the list, or with the arrow keys), so
// a name typed for something new stays typed. Call it once the box is editable.
void ActivateOnChosenEntriesOnly(QComboBox* box);

// Every modal window and message box is shown through here. The helper counts the open modal
// windows; when the last one closes it posts the activation hook (queued), so the hook runs once
// the handler that opened the window has returned to the outermost loop, and waits again if a
// modal window is open by then.
namespace Modal {
int Exec(QDialog& dialog);
int OpenCount();
// The main window's activation hook; an empty function removes it.
void SetActivationHook(std::function<void()> hook);
// Runs the hook now if no modal window is open (the main window's first show).
void RunActivationHookNow();
}  // namespace Modal
