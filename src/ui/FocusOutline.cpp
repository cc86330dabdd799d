/*
 * Keeps a frame over a control by filtering the control's events and copying its geometry and
 * focus state. The frame is a sibling of the control, so both use the same parent coordinates and
 * the rectangle needs no conversion.
 */
#include "ui/FocusOutline.h"

#include <QEvent>

namespace {

// As wide as the highlighted frame of a focused text box, so that every control shows its focus alike.
constexpr int kFrameWidth = 2;

}  // namespace

FocusOutline* FocusOutline::Attach(QWidget* control) {
    return new FocusOutline(control);
}

FocusOutline::FocusOutline(QWidget* control) : OutlineShape(control->parentWidget()), mControl(control) {
    setObjectName(control->objectName() + QStringLiteral("_FocusOutline"));
    setFocusPolicy(Qt::NoFocus);
    SetBorder(control->palette().color(QPalette::Active, QPalette::Highlight), kFrameWidth);
    control->installEventFilter(this);
    // Sets the first state at once, for a control that may already have the focus.
    Follow();
}

bool FocusOutline::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mControl) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::EnabledChange:
                Follow();
                break;
            default:
                break;
        }
    }
    return OutlineShape::eventFilter(watched, event);
}

void FocusOutline::Follow() {
    setGeometry(mControl->geometry());
    setVisible(mControl->hasFocus() && !mControl->isHidden() && mControl->isEnabled());
    // Siblings made or raised later would otherwise cover the frame.
    raise();
}
