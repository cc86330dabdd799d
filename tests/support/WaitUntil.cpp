/*
 * Polls a condition while running the event loop, and turns a time-out into a failure at the
 * caller's line.
 */
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

bool WaitUntil(const std::function<bool()>& condition, const char* what, int timeoutMs, std::source_location where) {
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is asked before the deadline, so one that already holds passes even with a
    // time-out of 0.
    while (!condition()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "WaitUntil: " << what << " did not come true within " << timeoutMs << " ms";
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // deleteLater() waits for this, which processEvents() alone never delivers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    return true;
}
