/*
 * Strokes a mitred frame that stays wholly inside the widget; SetBorder stores colour and width
 * and schedules the repaint that uses them.
 */
#include "ui/OutlineShape.h"

#include <QPainter>

OutlineShape::OutlineShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void OutlineShape::SetBorder(const QColor& color, int widthPixels) {
    mColor = color;
    mWidth = std::max(1, widthPixels);
    update();
}

void OutlineShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(mColor);
    pen.setWidth(mWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Half the pen lies outside its path: in a 10 pixel box, width 2 runs from 1 to 9.
    const int inset = mWidth / 2;
    p.drawRect(
        rect().adjusted(inset, inset, -inset - 1 + (mWidth % 2 == 0 ? 1 : 0), -inset - 1 + (mWidth % 2 == 0 ? 1 : 0)));
}
