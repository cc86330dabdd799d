/*
 * Shows a start-up notice as a small modal dialog whose size follows its text. Callers hold only
 * the StartUpNotices interface from the factory at the end; each ShowNotice call builds a fresh
 * dialog on the stack and returns once the user has closed it.
 */
#include "ui/PlainNotice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/WindowsToolkit.h"

namespace {

constexpr int kTextWidthTwips = 6600;
constexpr int kIconSize = 32;

}  // namespace

PlainNotice::PlainNotice(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("PlainNotice"));
    setWindowTitle(title);

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(kIconSize, kIconSize));
    imgIcon->setAlignment(Qt::AlignTop);

    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblText = new QLabel(plain, this);
    lblText->setObjectName(QStringLiteral("lblText"));
    // Markup characters in the text, such as those in a path, appear as written instead of being
    // interpreted.
    lblText->setTextFormat(Qt::PlainText);
    lblText->setWordWrap(true);
    // Wrapping needs a known width: the label's height then follows from the number of lines.
    lblText->setFixedWidth(Px(kTextWidthTwips));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(imgIcon);
    row->addWidget(lblText, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // Keeps the dialog at the layout's size hint, so a longer text makes it taller and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

namespace {

class PlainStartUpNotices : public StartUpNotices {
public:
    void ShowNotice(const QString& title, const QString& text) override {
        // With no active window the parent is null and the notice stands as a top-level window of
        // its own.
        PlainNotice notice(title, text, QApplication::activeWindow());
        Modal::Exec(notice);
    }
};

}  // namespace

std::unique_ptr<StartUpNotices> MakePlainStartUpNotices() {
    return std::make_unique<PlainStartUpNotices>();
}
