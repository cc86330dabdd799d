#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/KeyFilters.h"

// The one door for every message, question and small input of the program (ShowMessageBox). A
// request says everything about one box; the installed presenter shows it (the MessageBox window, or
// a scripted answerer in tests) and answers; the door then leaves the answer and the record of the
// box in the program state, for the steps that read them there. Nothing of one box carries over to
// the next: the door takes its options from the request alone, never from the program state.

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
    qint16 buttons = 0;        // button set 0 to 14
    QStringList ownCaptions;   // the caller's captions of the sets 11 to 14, left to right
    qint16 defaultButton = 0;  // 0..3: holds the focus and answers Enter
    qint16 picture = 0;        // 0 to 6
    QString alternatePicture;  // picture 6: the resource path of one of the main window's icons
    qint16 seconds = 0;        // 5 to 300: reminder beep (or self-close) interval; anything else: none
    bool autoClose = false;    // the time-out closes the box instead of beeping

    // The input line, its text when the box shows, and the key filter its typing passes.
    bool input = false;
    QString initialInputText;
    KeyFilterKind inputFilter = KeyFilterKind::Name;

    bool hoursEntry = false;  // the hours-and-minutes entry

    // Log-in mode: user ID and password fields and the change-password box.
    bool logIn = false;
    QString initialUsername;    // put into the user ID box when the box shows (the last user ID)
    bool lockUsername = false;  // the user ID box holds lockedUsername and cannot be changed
    QString lockedUsername;
    bool changePasswordDisabled = false;                  // the change-password box shows but cannot be ticked
    bool messageRedLargeBold = false;                     // log-in callers style the text red, 12 pt, bold
    QString lblUsername, lblPassword, lblChangePassword;  // captions in the language in force

    // Layouts.
    bool scrollBar = false;       // long-text layout: the text's scroll bar and the outline
    bool helpTopic = false;       // help layout: a taller box below the main window's top
    bool centered = true;         // centred on the screen (the help layout places itself)
    bool firstRunLayout = false;  // a four-button box of the first run: its own button places
    bool equalButtons = false;    // with the first run's layout: the first three buttons equally wide

    // The visible buttons' captions, left to right.
    QStringList Captions() const;

    // Builders: each sets one option and returns the request, so a call reads as one line.
    MessageRequest& WithDefaultButton(int index);
    MessageRequest& WithTimeOut(int secondsToWait, bool closeItself = false);
    MessageRequest& WithInput(const QString& initialText = {}, KeyFilterKind filter = KeyFilterKind::Name);
    MessageRequest& WithHours();
    MessageRequest& WithPicture(const QString& resourcePath);  // picture 6 with this icon
    MessageRequest& WithScrollBar();
    MessageRequest& WithHelpLayout();
    MessageRequest& WithFirstRunLayout(bool equalWidths = false);
};

// A box with the button "OK".
MessageRequest Inform(const QString& prompt, const QString& title, int picture = kPictureWarning);
// A box with one of the standard button sets 0 to 10.
MessageRequest Ask(const QString& prompt, const QString& title, int buttons, int picture = kPictureWarning);
// A box with one to four buttons of the caller's own (the sets 11 to 14).
MessageRequest Choose(const QString& prompt, const QString& title, const QStringList& captions,
                      int picture = kPictureWarning);

// What the box answered.
struct MessageAnswer {
    qint16 code = 2;                     // the answer code of the button clicked; 2 when closed without a button
    QString inputText;                   // the input line as typed ("" without an input line)
    float decimalHours = 0;              // the hours-and-minutes entry as decimal hours (0 without the entry)
    QString username, password;          // log-in: as typed, upper-cased; "" unless "OK" was clicked
    std::optional<bool> changePassword;  // log-in: set once the box was clicked, whether it is ticked
};

// The answers of Yes (Oui) and No (Non). A question that leads to a write goes on only on Yes: a box
// closed without a button answers 2, and that must never confirm anything.
constexpr qint16 kAnswerCodeYes = 6;
constexpr qint16 kAnswerCodeNo = 7;

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the box modally and returns its answer when it closes.
    virtual MessageAnswer Present(const MessageRequest& request) = 0;
};

// Installs the presenter for the rest of the run; returns the previous one.
std::unique_ptr<MessagePresenter> InstallMessagePresenter(std::unique_ptr<MessagePresenter> presenter);

// The captions of a button set (sets 11 to 14 take the caller's captions).
QStringList ButtonCaptions(int buttonSet, const QString& c1 = {}, const QString& c2 = {}, const QString& c3 = {},
                           const QString& c4 = {});

// The answer code of a caption: by the caption, not by its place; any other caption answers
// 7 + the button's number (1 to 4).
qint16 AnswerCodeForCaption(const QString& caption, int buttonNumber);
// The answer code of a click on the button at index (0..3) of the request; 2 for none (-1).
qint16 AnswerCodeForButton(const MessageRequest& request, int buttonIndex);
// The hours-and-minutes entry as decimal hours; empty boxes count as 0.
float EnteredHours(const QString& hoursText, const QString& minutesText);

// The program's picture names kept in gsMsgBxPicture.
QString PictureName(int picture);

// The box of a write refused because another workstation moved the database to another folder, in
// the language in force.
MessageRequest DatabaseMovedMessage();
// Called by the database layer as it refuses such a write: the next box shown, whichever it is, shows
// DatabaseMovedMessage instead and answers as a box closed without a button. That box is the error
// trap's report of the refusal, whether the trap shows it from its catch or hands the failure's number
// and text up to a window first; none of the traps' own messages would tell the user what to do, and
// a question the trap asks never proceeds. Installing a presenter forgets a pending refusal.
void NoteDatabaseMoved();

// Shows one box and returns its answer. Afterwards the program state holds the record of the box
// (gsMessageTitle, gsMessageText, the button set, captions and count, the picture's name, the
// time-out) and its answer (giMsgBxAnswer, gsMsgBxInputText, gsngStandardEntitlement after an hours
// entry, gsUsername, gsPassword and giChangePassword after a log-in).
MessageAnswer ShowMessageBox(const MessageRequest& request);
// The positional shortcut for the boxes that need nothing else; returns the answer code. The input
// line (inputBox -1) shows for this one box only.
qint16 ShowMessageBox(const QString& prompt, const QString& title, int buttons = 0, int picture = 0, int seconds = 0,
                      int autoClose = 0, const QString& caption1 = {}, const QString& caption2 = {},
                      const QString& caption3 = {}, const QString& caption4 = {}, int inputBox = 0);
