#pragma once

#include <QDateTime>
#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "core/MessageDoor.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The program's own message box: every message, question and small input, the log-in dialog and the
// hours-and-minutes entry. It is built anew for each box from its full set of controls, prepared from
// one request, shown modally, and reports what the user did; the message door turns that into the
// answer code and the program state. It has no close button: Escape does nothing, Enter clicks the
// default button wherever the focus is but on another button (Tab and the arrows move between them),
// which it clicks instead, and a close by the window manager answers as no button.
class MessageBox : public QDialog {
public:
    explicit MessageBox(QWidget* parent = nullptr);
    ~MessageBox() override;

    // Fills the box from the request: texts, buttons and their layout, the input line, the hours
    // entry, the log-in panel, the long-text and help layouts, the time-out, the placement.
    void PrepareMessageBox(const MessageRequest& request);

    // The box's answer; complete once the box has closed.
    const MessageAnswer& Answer() const { return mAnswer; }

    // Where a button stands, in twips.
    struct ButtonPlace {
        int left;
        int width;
    };
    // The buttons' places for a window W twips wide: one to three buttons centred with 150 twips
    // between them (lefts rounded to whole twips, halves to the even number); four buttons take the
    // first run's layout when asked, and otherwise keep their widths and fixed lefts.
    static std::vector<ButtonPlace> ArrangeMessageBoxButtons(int windowWidth, const std::vector<int>& widths,
                                                             bool firstRunLayout, bool equalButtons);

    // Handlers.
    void cmdMsgBxButton_Click(int index);
    void chkChangePassword_Click(bool checked);
    void timMessageBoxTimer_Timer();

    // Whether the whole text fits in its box, and in how many lines it wraps there.
    bool TextFits() const;
    int MessageTextLineCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The tests' read-only view of the window (tests/support/MessageBoxProbe.h).
    friend class MessageBoxProbe;

    void BuildControls();
    void PlaceWindow();
    void CloseBox(int buttonIndex);
    void Form_Unload();
    qreal TextWidth() const;
    QPushButton* Button(int index) const { return mButtons[static_cast<size_t>(index)]; }
    // The number of the shown button that is `object`; -1 for any other control.
    int ButtonIndexOf(const QObject* object) const;

    QPlainTextEdit* txtMsgBxMessage = nullptr;
    QLineEdit* txtHideScrollBar = nullptr;
    QFrame* shpOutlineMessage = nullptr;
    QLineEdit* txtMsgBxInputBox = nullptr;
    QFrame* fraStandardEntitlement = nullptr;
    QLabel* lblHours = nullptr;
    QLineEdit* txtHours = nullptr;
    QLabel* lblMinutes = nullptr;
    QLineEdit* txtMinutes = nullptr;
    QFrame* fraLogIn = nullptr;
    QLabel* lblUsername = nullptr;
    QLabel* lblPassword = nullptr;
    QLabel* lblChangePassword = nullptr;
    QFrame* shpChangePassword = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkChangePassword = nullptr;
    std::array<QPushButton*, 4> mButtons{};
    std::array<QLabel*, 7> mPictures{};  // by picture code; 6 is imgAlternatePicture
    QTimer* timMessageBoxTimer = nullptr;

    MessageRequest mRequest;
    MessageAnswer mAnswer;
    int mButtonCount = 1;
    int mDefaultButton = 0;
    int mWindowHeight = 2955;
    bool mInputShown = false;
    bool mHoursShown = false;
    bool mLogInShown = false;
    bool mClosed = false;
    bool mScrollBarShown = false;
    int mTimeOut = 0;
    qint16 miPictureShown = 0;
    QDateTime mdtShownAt;
    QString mShownPicture;
    int mBeepCount = 0;
};

// The presenter that shows the real window, for the door (main.cpp installs it).
std::unique_ptr<MessagePresenter> MakeMessageBoxPresenter();
