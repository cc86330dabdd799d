#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <span>

// A window's controls declared once, side by side with their captions: name, kind, twips rectangle,
// tab index and the English and French caption. BuildFromTable makes the children (named, placed,
// in tab order); ApplyCaptions sets every caption from the current language. A window then styles
// the few controls that need more (fonts, colours, validators) by name.
enum class ControlKind {
    Label,         // QLabel, plain text
    Button,        // QPushButton that never answers Enter unless the window says so
    TextBox,       // QLineEdit
    MultiLine,     // QPlainTextEdit, read-only text shown over several lines
    ComboBox,      // QComboBox
    ListBox,       // QListWidget
    CheckBox,      // QCheckBox
    OptionButton,  // QRadioButton
    Frame,         // QFrame drawn as a box (frames and shapes)
    Picture,       // QLabel showing a picture
};

struct ControlRow {
    const char* name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    int tabIndex;         // -1: not in the tab order
    const char* english;  // caption, UTF-8; nullptr for none
    const char* french;
};

// The controls of one window by name.
class Controls {
public:
    QWidget* operator[](const QString& name) const;
    template <typename T>
    T* Get(const char* name) const {
        return static_cast<T*>((*this)[QString::fromLatin1(name)]);
    }

private:
    friend Controls BuildFromTable(QWidget* parent, std::span<const ControlRow> rows);
    std::map<QString, QWidget*> mByName;
};

// Makes every control of the table as a child of the window, placed in twips, and chains the tab
// order by tab index. Captions are left to ApplyCaptions.
Controls BuildFromTable(QWidget* parent, std::span<const ControlRow> rows);

// Sets the caption of every control of the table that has one, in the current language.
void ApplyCaptions(const Controls& controls, std::span<const ControlRow> rows, bool english);
