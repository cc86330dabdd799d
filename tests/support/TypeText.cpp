/*
 * Sends each character straight to the widget as a key press followed by its release.
 */
#include "support/TypeText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // "a" gets 0x41, the value of Qt::Key_A; a space gets Key_unknown and counts by its text
        // alone.
        const int key =
            c.isLetterOrNumber() ? static_cast<int>(c.toUpper().unicode()) : static_cast<int>(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}
