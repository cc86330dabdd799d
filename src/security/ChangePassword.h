#pragma once

#include <memory>
#include "ui/ControlTable.h"
#include "ui/ModalWindow.h"

class Cursor;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The change-of-password window: the logged-in user types his old password and the new one twice;
// «Accept» checks the old one against his Security row and stores the new one's hash there. It has no
// close box: Escape and the window manager's close run «Cancel». A refusal or a failed write leaves
// the window open with the boxes as typed; every click of «Accept» checks the old password anew. The
// rules live in ChangePasswordRules; the window works on the program's open database through its own
// cursor.
class ChangePassword : public ModalWindow {
    Q_OBJECT

public:
    explicit ChangePassword(QWidget* parent = nullptr);
    ~ChangePassword() override;

    // The opener puts the logged-in user ID here before showing the window.
    void SetUserID(const QString& userId);

    void cmdAccept_Click();
    // Leaves without writing.
    void cmdCancel_Click();

protected:
    void ExitRequested() override { cmdCancel_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tests' read-only view of the window (tests/support/ChangePasswordProbe.h).
    friend class ChangePasswordProbe;

    void BuildControls();
    void ConnectHandlers();
    void LoadCaptions();
    void Form_Load();

    // The three password boxes share one key filter and one enabling rule.
    // Returns true when the key is swallowed.
    bool txtPassword_KeyPress(const QKeyEvent& event);
    void txtPassword_Change();
    void txtPassword_LostFocus();

    bool ValidatePassword();
    void ShowFailure(const QString& englishIntro, const QString& frenchIntro, const std::exception& e);

    Controls mControls;
    std::unique_ptr<Cursor> datTolvane;
    qint16 miOldPasswordValid = 0;

    QFrame* shpOutline = nullptr;
    QLabel* lblInstructions = nullptr;
    QLabel* lblUserID = nullptr;
    QLabel* lblOldPassword = nullptr;
    QLabel* lblNewPassword = nullptr;
    QLabel* lblVerifyPassword = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtOldPassword = nullptr;
    QLineEdit* txtNewPassword = nullptr;
    QLineEdit* txtVerifyPassword = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;
};
