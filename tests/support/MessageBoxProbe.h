#pragma once

#include <QString>

#include "ui/MessageBox.h"

// What a test may read of the message box beside what the user sees (a hidden window's
// visibility says nothing): whether its first tick has run, the picture it shows, its beeps, its
// default button and whether the text's scroll bar shows. It reads only.
class MessageBoxProbe {
public:
    explicit MessageBoxProbe(const MessageBox& window) : w(window) {}

    bool FirstTickDone() const { return w.miPictureShown == -1; }
    QString ShownPicture() const { return w.mShownPicture; }
    int BeepCount() const { return w.mBeepCount; }
    int DefaultButton() const { return w.mDefaultButton; }
    // Whether the text's scroll bar shows: asked for, or the text is too long for its box.
    bool ScrollBarShown() const { return w.mScrollBarShown; }

private:
    const MessageBox& w;
};
