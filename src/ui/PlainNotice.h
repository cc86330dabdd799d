#pragma once

#include <QDialog>
#include <memory>

#include "platform/StartUpNotices.h"

class QLabel;
class QPushButton;

// A plain notice: a title, a text, the critical icon and an OK button. Only the start-up's notices
// about a database that cannot be found use it; everything else goes through the message box.
class PlainNotice : public QDialog {
public:
    PlainNotice(const QString& title, const QString& text, QWidget* parent = nullptr);

private:
    QLabel* imgIcon;
    QLabel* lblText;
    QPushButton* cmdOK;
};

// The start-up's notices shown in plain notices, modally.
std::unique_ptr<StartUpNotices> MakePlainStartUpNotices();
