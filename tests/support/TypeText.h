#pragma once

#include <QString>

class QWidget;

// Types text into a widget with key events that carry the text, so accented letters ("é") arrive
// as a user would type them (QTest::keyClicks cannot send them).
void TypeText(QWidget* widget, const QString& text);
