/*
 * Moves the current position as text is printed and pages end, leaving measuring and drawing to
 * the concrete sink.
 */
#include "platform/PageSink.h"

void PageSink::Print(const QString& text, bool endLine) {
    if (!text.isEmpty()) {
        DrawText(currentX, currentY, text);
    }
    if (endLine) {
        currentY += TextHeight(QStringLiteral("X"));
        currentX = 0;
    } else {
        currentX += TextWidth(text);
    }
}

void PageSink::EndPage() {
    EndPageNow();
    currentX = 0;
    currentY = 0;
}
