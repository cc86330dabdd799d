/*
 * Spaces out calls to the drawing function. Changed draws directly after a rest or once the
 * interval has passed; otherwise it marks a drawing as waiting and queues a single DrawWaiting on
 * the context's event loop. Both routes end in DrawNow, which restarts the interval.
 */
#include "core/PacedDrawing.h"

#include <QMetaObject>
#include <QObject>
#include <utility>

PacedDrawing::PacedDrawing(QObject* context, std::function<void()> draw, std::function<qint64()> elapsedMs)
    : mContext(context), mDraw(std::move(draw)), mElapsedMs(std::move(elapsedMs)) {
    mClock.start();
}

qint64 PacedDrawing::Now() const {
    return mElapsedMs ? mElapsedMs() : mClock.elapsed();
}

void PacedDrawing::Changed() {
    if (mResting || Now() - mLastDrawn >= kIntervalMs) {
        DrawNow();
        return;
    }
    mWaiting = true;
    // One queued drawing at a time, however many texts come before the loop turns.
    if (!mQueued && mContext) {
        mQueued = true;
        QMetaObject::invokeMethod(
            mContext,
            [this] {
                mQueued = false;
                DrawWaiting();
            },
            Qt::QueuedConnection);
    }
}

void PacedDrawing::DrawNow() {
    mResting = false;
    mWaiting = false;
    mLastDrawn = Now();
    mDraw();
}

void PacedDrawing::DrawWaiting() {
    // A direct drawing or Rest may have cleared the flag since this call was queued; then nothing
    // is left to draw.
    if (mWaiting) {
        DrawNow();
    }
}

void PacedDrawing::Rest() {
    mResting = true;
    mWaiting = false;
}
