/*
 * Turns the label's Qt mouse events into signals and can outline the label. Qt sends a double
 * click as press, release, double click, release, so clicked goes out before doubleClicked, and
 * mDoubleClicked swallows the last release.
 */
#include "ui/ClickLabel.h"

#include <QMouseEvent>
#include <QPainter>

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Moves count without a pressed button too: the date popup follows the pointer.
    setMouseTracking(true);
}

void ClickLabel::SetBoxed(bool boxed) {
    if (mBoxed != boxed) {
        mBoxed = boxed;
        update();
    }
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (mBoxed) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel outline reaches one pixel past the given width and height, so a 20 by 10
        // label needs 19 by 9 to keep its right and bottom edges in view.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    // A modal window opened by the double click may have taken its release.
    mDoubleClicked = false;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (mDoubleClicked) {
        mDoubleClicked = false;
        return;
    }
    // A press dragged off the label and let go outside is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        mDoubleClicked = true;
        emit doubleClicked();
    }
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    emit mouseMoved(event->position().toPoint());
}
