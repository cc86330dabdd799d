#pragma once

#include <QColor>
#include <QWidget>

// A drawn rectangle outline (the month frames, the selected date's and the icon's outlines). It lets
// every mouse event through to what lies under it.
class OutlineShape : public QWidget {
    Q_OBJECT
public:
    explicit OutlineShape(QWidget* parent = nullptr);
    void SetBorder(const QColor& color, int widthPixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor mColor = Qt::black;
    int mWidth = 1;
};
