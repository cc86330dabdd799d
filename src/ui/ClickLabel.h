#pragma once

#include <QLabel>

// A label that reports clicks, double clicks and mouse moves: the date cells and the icons of the
// main window. The handlers take it from here; the label itself decides nothing.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // A one-pixel box in the text colour around the label, drawn over its contents. Unlike a
    // frame it leaves the contents where they are, so turning it on or off costs one repaint
    // rather than a relayout of the label.
    void SetBoxed(bool boxed);
    bool Boxed() const { return mBoxed; }

signals:
    void clicked();
    void doubleClicked();
    void mouseMoved(const QPoint& pos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The release that ends a double click is no second click.
    bool mDoubleClicked = false;
    bool mBoxed = false;
};
