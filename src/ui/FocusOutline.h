#pragma once

#include "ui/OutlineShape.h"

// The focus frame of a control whose style draws none of its own (a scroll bar; a list, whose
// current row is highlighted whether it has the focus or not): an outline over the control's edge,
// in the highlight colour, shown while the control has the focus. It follows the control's place,
// lets the mouse through, and belongs to the control's parent.
class FocusOutline : public OutlineShape {
    Q_OBJECT
public:
    // Gives `control` (which must have a parent) its focus frame.
    static FocusOutline* Attach(QWidget* control);

    // Whether the frame stands over its control now (kept apart from isVisible(), which is false
    // for everything in a window not shown).
    bool Shown() const { return !isHidden(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusOutline(QWidget* control);
    void Follow();

    QWidget* mControl;
};
