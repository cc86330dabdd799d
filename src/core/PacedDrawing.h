#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>

// Draws a progress display only as often as a person can read it. A long step hands over a text
// per item (an employee, a record, an account), and drawing each one synchronously costs a round
// trip to the display: two thousand of them are most of what a report's user waits for.
//
// The first text after a rest is drawn at once, and later ones once kIntervalMs have passed since
// the last drawing. A text handed over in between is drawn when the event loop next turns, which is
// as soon as the program waits for the user (a question, a message, a window), so the text on the
// screen is always the last one handed over. Nothing here turns the event loop itself: no click can
// get in while the step runs.
class PacedDrawing {
public:
    static constexpr qint64 kIntervalMs = 50;

    // draw puts the latest text on the screen synchronously. context owns this object: a drawing
    // still waiting in the event queue is dropped with it. elapsedMs, when given, replaces the
    // monotonic clock (milliseconds from any fixed start).
    PacedDrawing(QObject* context, std::function<void()> draw, std::function<qint64()> elapsedMs = {});

    // A new text is there to be drawn.
    void Changed();
    // Draws the latest text now, due or not: before a pause that is meant to show it.
    void DrawNow();
    // The display went away: a waiting drawing is dropped, and the next text is drawn at once.
    void Rest();
    // True while a text handed over is not yet on the screen.
    bool Waiting() const { return mWaiting; }

private:
    qint64 Now() const;
    void DrawWaiting();

    QPointer<QObject> mContext;
    std::function<void()> mDraw;
    std::function<qint64()> mElapsedMs;
    QElapsedTimer mClock;
    qint64 mLastDrawn = 0;
    bool mResting = true;
    bool mWaiting = false;
    bool mQueued = false;
};
