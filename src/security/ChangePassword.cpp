#include "security/ChangePassword.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QValidator>

#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/ErrorTexts.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "security/ChangePasswordRules.h"
#include "ui/ControlTable.h"
#include "ui/WindowsToolkit.h"

namespace {

// The window's client area, in twips.
constexpr int kWidth = 6420;
constexpr int kHeight = 2550;
constexpr int kMaxLength = 15;

// Grey of the window, red of the instruction line and of the boxes' texts (&H00BBGGRR).
constexpr quint32 kGrey = 0x8000000F;
constexpr quint32 kRed = 0x000000FF;

const QString kFontFamily = QStringLiteral("MS Sans Serif");

// Created in tab order.
constexpr ControlRow kControls[] = {
    {"shpOutline", ControlKind::Frame, 120, 60, 6180, 1770, -1, nullptr, nullptr},
    {"lblInstructions", ControlKind::Label, 180, 120, 6060, 285, -1, "Specify your new password and click «Accept»",
     "Spécifiez votre nouveau mot-de-passe et cliquez sur «Accepter»"},
    {"lblUserID", ControlKind::Label, 180, 480, 4140, 285, -1, "User ID:", "Nom d'utilisateur:"},
    {"txtUserID", ControlKind::TextBox, 4380, 480, 1800, 285, 0, nullptr, nullptr},
    {"lblOldPassword", ControlKind::Label, 180, 810, 4140, 285, -1,
     "Enter your old password:", "Entrez votre mot-de-passe actuel:"},
    {"txtOldPassword", ControlKind::TextBox, 4380, 810, 1800, 285, 1, nullptr, nullptr},
    {"lblNewPassword", ControlKind::Label, 180, 1140, 4140, 285, -1,
     "Specify your new password:", "Spécifiez votre nouveau mot-de-passe:"},
    {"txtNewPassword", ControlKind::TextBox, 4380, 1140, 1800, 285, 2, nullptr, nullptr},
    {"lblVerifyPassword", ControlKind::Label, 180, 1470, 4140, 285, -1,
     "Re-enter your new password:", "Ré-entrez votre nouveau mot-de-passe:"},
    {"txtVerifyPassword", ControlKind::TextBox, 4380, 1470, 1800, 285, 3, nullptr, nullptr},
    {"cmdAccept", ControlKind::Button, 1875, 1950, 1215, 375, 4, "Accept", "Accepter"},
    {"cmdCancel", ControlKind::Button, 3330, 1950, 1215, 375, 5, "Cancel", "Annuler"},
};

// Qt's password mode draws the platform's mask character, a bullet on most styles, and may show the
// last typed character for a moment. The mask comes from the style, so a proxy style that answers
// those two hints makes every character "*" from the first keystroke while the box keeps everything
// else of the password mode (no copy or cut, no input method, no completion). One instance serves
// every box for the run; it belongs to the application, so it outlives the windows that use it.
class StarMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            return u'*';
        }
        if (hint == SH_LineEdit_PasswordMaskDelay) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* StarMask() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new StarMaskStyle;
        style->setParent(qApp);
    }
    return style;
}

// Pasted or dropped text goes through the same filter as typed keys: refused characters are dropped
// (with the beep a refused key gives) and the cursor stays after what was inserted.
class PasswordTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        QString kept;
        kept.reserve(input.size());
        int keptPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            if (ChangePasswordRules::AcceptPasswordKey(input[i])) {
                kept += input[i];
            } else if (i < pos) {
                --keptPos;
            }
        }
        if (kept.size() != input.size()) {
            input = kept;
            pos = keptPos;
            QApplication::beep();
        }
        return Acceptable;
    }
};

QString RefusedTitle() {
    return Tr2(QStringLiteral("Unable to proceed!..."), QStringLiteral("Opération refusée!..."));
}

}  // namespace

ChangePassword::ChangePassword(QWidget* parent) : ModalWindow(parent) {
    BuildControls();
    ConnectHandlers();
    LoadCaptions();
    Form_Load();
}

ChangePassword::~ChangePassword() = default;

void ChangePassword::BuildControls() {
    setObjectName(QStringLiteral("ChangePassword"));
    SetFixedFrame(kWidth, kHeight, kGrey);
    setFont(ProgramFont(kFontFamily, 8));

    mControls = BuildFromTable(this, kControls);
    shpOutline = mControls.Get<QFrame>("shpOutline");
    lblInstructions = mControls.Get<QLabel>("lblInstructions");
    lblUserID = mControls.Get<QLabel>("lblUserID");
    lblOldPassword = mControls.Get<QLabel>("lblOldPassword");
    lblNewPassword = mControls.Get<QLabel>("lblNewPassword");
    lblVerifyPassword = mControls.Get<QLabel>("lblVerifyPassword");
    txtUserID = mControls.Get<QLineEdit>("txtUserID");
    txtOldPassword = mControls.Get<QLineEdit>("txtOldPassword");
    txtNewPassword = mControls.Get<QLineEdit>("txtNewPassword");
    txtVerifyPassword = mControls.Get<QLineEdit>("txtVerifyPassword");
    cmdAccept = mControls.Get<QPushButton>("cmdAccept");
    cmdCancel = mControls.Get<QPushButton>("cmdCancel");

    lblInstructions->setAlignment(Qt::AlignCenter);
    lblInstructions->setFont(ProgramFont(kFontFamily, 9.75, true));
    QPalette red = lblInstructions->palette();
    red.setColor(QPalette::WindowText, ProgramColor(kRed));
    lblInstructions->setPalette(red);
    for (QLabel* l : {lblUserID, lblOldPassword, lblNewPassword, lblVerifyPassword}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(ProgramFont(kFontFamily, 9.75, true, true));
    }
    for (QLineEdit* b : {txtUserID, txtOldPassword, txtNewPassword, txtVerifyPassword}) {
        b->setMaxLength(kMaxLength);
        b->setFont(ProgramFont(kFontFamily, 8.25, true));
        QPalette boxRed = b->palette();
        boxRed.setColor(QPalette::Active, QPalette::Text, ProgramColor(kRed));
        boxRed.setColor(QPalette::Inactive, QPalette::Text, ProgramColor(kRed));
        b->setPalette(boxRed);
    }
    for (QLineEdit* b : {txtOldPassword, txtNewPassword, txtVerifyPassword}) {
        b->setStyle(StarMask());
        b->setEchoMode(QLineEdit::Password);
        b->setValidator(new PasswordTextValidator(b));
        b->installEventFilter(this);
    }
    // The user ID is disabled, so the focus starts in the old password. Neither button answers
    // Enter: a password is committed only by a deliberate click.
    txtUserID->setEnabled(false);
    cmdAccept->setEnabled(false);
    txtOldPassword->setFocus();
}

void ChangePassword::ConnectHandlers() {
    for (QLineEdit* b : {txtOldPassword, txtNewPassword, txtVerifyPassword}) {
        connect(b, &QLineEdit::textChanged, this, &ChangePassword::txtPassword_Change);
    }
    connect(cmdAccept, &QPushButton::clicked, this, &ChangePassword::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ChangePassword::cmdCancel_Click);
}

void ChangePassword::LoadCaptions() {
    setWindowTitle(Tr2(QStringLiteral("Change password"), QStringLiteral("Changer mot-de-passe")));
    ApplyCaptions(mControls, kControls, IsEnglish());
}

void ChangePassword::Form_Load() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    if (G().goDatabase) {
        datTolvane = std::make_unique<Cursor>(G().goDatabase);
    }
}

void ChangePassword::SetUserID(const QString& userId) {
    txtUserID->setText(userId);
}

bool ChangePassword::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtOldPassword || watched == txtNewPassword || watched == txtVerifyPassword) {
        if (event->type() == QEvent::KeyPress && txtPassword_KeyPress(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            txtPassword_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ChangePassword::txtPassword_KeyPress(const QKeyEvent& event) {
    const QString typed = event.text();
    // Backspace, the arrows and the other editing keys carry no printable character: they pass.
    if (typed.size() != 1 || ChangePasswordRules::AcceptPasswordKey(typed.front())) {
        return false;
    }
    QApplication::beep();
    return true;
}

void ChangePassword::txtPassword_Change() {
    cmdAccept->setEnabled(
        ChangePasswordRules::AcceptEnabled(txtOldPassword->text(), txtNewPassword->text(), txtVerifyPassword->text()));
}

void ChangePassword::txtPassword_LostFocus() {
    txtPassword_Change();
}

bool ChangePassword::ValidatePassword() {
    if (!datTolvane) {
        throw DatabaseError(QStringLiteral("Reading the Security table"), 0, QStringLiteral("No database is open."));
    }
    return ChangePasswordRules::ValidatePassword(*datTolvane, txtUserID->text(), txtOldPassword->text());
}

void ChangePassword::cmdAccept_Click() {
    const Busy busy(*this);
    miOldPasswordValid = 0;
    try {
        miOldPasswordValid = ValidatePassword() ? -1 : 0;
    } catch (const std::exception& e) {
        ShowFailure(QStringLiteral("The following error has occurred as your old password was being checked in "
                                   "the database:"),
                    QStringLiteral("L'erreur suivante est survenue au moment où votre mot-de-passe actuel était "
                                   "vérifié dans votre base de données:"),
                    e);
        return;
    }
    if (miOldPasswordValid == 0) {
        ShowMessageBox(
            Tr2(QStringLiteral("The password you have specified under «Enter your old password:» is wrong!\r\n\r\n"
                               "If you have forgotten your old password you may get that information from your "
                               "system administrator."),
                QStringLiteral("Le mot-de-passe que vous avez spécifié sous «Entrez votre mot-de-passe actuel:» "
                               "n'est pas le bon!\r\n\r\nSi vous avez oublié votre nom  mot-de-passe, vous pouvez "
                               "obtenir cette information auprès de votre administrateur du système.")),
            RefusedTitle(), 0, kPictureWarning);
        return;
    }
    // Exactly as typed: two texts that differ only in letter case would store the same hash, but the
    // user did not type the same thing twice.
    if (txtNewPassword->text() != txtVerifyPassword->text()) {
        ShowMessageBox(
            Tr2(QStringLiteral("The password you have entered under «Specify your new password:» and «Re-enter "
                               "your new password:» aren't the same!\r\n\r\nPlease re-enter your new password and "
                               "click on «Accept» again."),
                QStringLiteral("Le mot-de-passe que vous avez entré sous «Spécifiez votre nouveau mot-de-passe:» et "
                               "celui que vous avez entré sous «Ré-entrez votre nouveau mot-de-passe:» ne concordent "
                               "pas!\r\n\r\nVeuillez ré-entrer votre nouveau mot-de-passe et cliquer sur «Accepter» "
                               "de nouveau.")),
            RefusedTitle(), 0, kPictureWarning);
        return;
    }
    try {
        ChangePasswordRules::WriteNewPassword(*datTolvane, txtNewPassword->text());
    } catch (const std::exception& e) {
        ShowFailure(QStringLiteral("The following error has occurred as your new password was being written to "
                                   "the database:"),
                    QStringLiteral("L'erreur suivante est survenue au moment où votre nouveau mot-de-passe "
                                   "s'enregistrait dans votre base de données:"),
                    e);
        return;
    }
    ShowMessageBox(
        Tr2(QStringLiteral("Your new password has been accepted!"),
            QStringLiteral("Votre nouveau mot-de-passe a été enregistré!")),
        Tr2(QStringLiteral("Operation successful!..."), QStringLiteral("Opération complétée avec succès!...")), 0,
        kPictureCongratulating);
    QDialog::accept();
}

void ChangePassword::cmdCancel_Click() {
    Close();
}

// The engine's number and description only: the texts of the boxes never reach an error text.
void ChangePassword::ShowFailure(const QString& englishIntro, const QString& frenchIntro, const std::exception& e) {
    const auto failure = ErrorTexts::CodeAndTextOf(e);
    ShowMessageBox(QStringLiteral("%1\r\n\r\n%2:%3\r\n\r\n%4")
                       .arg(Tr2(englishIntro, frenchIntro), QString::number(failure.code), failure.text,
                            Tr2(QStringLiteral("Please try again."), QStringLiteral("Veuillez essayer à nouveau."))),
                   Tr2(QStringLiteral("An error has occurred!..."), QStringLiteral("Une erreur est survenue!...")), 0,
                   kPicturePaniquing);
}
