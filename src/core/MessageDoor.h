#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The one door for every message, question and small input of the program (ShowMessageBox). The
// request says what to show; the installed presenter shows it (the MessageBox window, or a
// scripted answerer in tests) and reports what the user did; the door then leaves the answer,
// the typed text, the hours entry and the log-in values in the program state.

// Picture codes.
enum MessagePicture : qint16 {
    kPictureWarning = 0,
    kPicturePresenting = 1,
    kPictureInforming = 2,
    kPictureCongratulating = 3,
    kPicturePaniquing = 4,
    kPictureAshamed = 5,
    kPictureAlternate = 6,
};

struct MessageRequest {
    QString prompt;
    QString title;
    qint16 buttons = 0;  // button set 0 to 14
    qint16 picture = 0;  // 0 to 6
    qint16 seconds = 0;  // 5 to 300: reminder beep (or self-close) interval
    qint16 autoClose = 0;
    QString caption1, caption2, caption3, caption4;  // sets 11 to 14
    qint16 inputBox = 0;                             // -1 shows the input line

    // Set by the door from the button set.
    QStringList captions;  // the visible buttons, left to right

    // Input line's initial text (a caller may fill it before the box shows).
    QString initialInputText;

    // Log-in mode: user ID and password fields and the change-password box.
    bool logIn = false;
    bool lockUsername = false;                            // the caller filled and locked the user ID
    QString lockedUsername;                               // what it filled in
    bool changePasswordDisabled = false;                  // the change-password box shows but cannot be ticked
    bool messageRedLargeBold = false;                     // log-in callers style the text red, 12 pt, bold
    QString lblUsername, lblPassword, lblChangePassword;  // captions in the language in force

    // Picture 6: the resource path of one of the main window's icons.
    QString alternatePicture;

    // Set by the door from the settings the caller made in the program state before calling
    // (giMsgBxDefaultButton, giMsgBxHoursEntry, the layout flags, giInitialConfiguration), so the
    // window needs nothing but the request.
    qint16 defaultButton = 0;           // 0..3: holds the focus and answers Enter
    bool hoursEntry = false;            // the hours-and-minutes entry
    bool scrollBar = false;             // long-text layout: the text's scroll bar and the outline
    bool helpTopic = false;             // the help layout: a taller box below the main window's top
    bool centered = false;              // centred on the screen
    bool equalButtons = false;          // the first run's four buttons of equal width
    bool initialConfiguration = false;  // the first run is under way (its four-button layout)
    QString initialUsername;            // the log-in pre-fill: the user ID of the previous attempt
};

// What the user did in the box.
struct MessageOutcome {
    int buttonIndex = -1;            // 0..3 the button clicked (or Enter on the default); -1 closed without a button
    QString inputText;               // the input line as typed (already filtered by the line's key filter)
    QString hoursText, minutesText;  // the hours-and-minutes entry as typed
    QString username, password;      // the log-in fields as typed
    std::optional<bool> changePassword;  // set once the box was clicked: whether it is ticked
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the prepared box modally and returns when it closes.
    virtual MessageOutcome Present(const MessageRequest& request) = 0;
};

// Installs the presenter for the rest of the run; returns the previous one.
std::unique_ptr<MessagePresenter> InstallMessagePresenter(std::unique_ptr<MessagePresenter> presenter);
MessagePresenter* CurrentMessagePresenter();

// The captions of a button set (sets 11 to 14 take the caller's captions).
QStringList ButtonCaptions(int buttonSet, const QString& c1 = {}, const QString& c2 = {}, const QString& c3 = {},
                           const QString& c4 = {});

// The answer code of a caption: by the caption, not by its place; any other caption answers
// 7 + the button's number (1 to 4).
qint16 AnswerCodeForCaption(const QString& caption, int buttonNumber);

// The program's picture names kept in gsMsgBxPicture.
QString PictureName(int picture);

// Shows one box and returns the answer, also left in giMsgBxAnswer.
qint16 ShowMessageBox(const QString& prompt, const QString& title, int buttons = 0, int picture = 0, int seconds = 0,
                      int autoClose = 0, const QString& caption1 = {}, const QString& caption2 = {},
                      const QString& caption3 = {}, const QString& caption4 = {}, int inputBox = 0);
// The same with the log-in fields, an alternate picture or an initial input text.
qint16 ShowMessageBox(MessageRequest request);
