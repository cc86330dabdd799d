/*
 * Turns requests into answers through the one installed presenter and records the outcome in the
 * program state. A request starts in Ask, Inform or Choose, is refined by the chained With...
 * builders and reaches ShowMessageBox, which normalises a copy, presents it, strips from the
 * answer what the box did not offer, and only then fills G(). Captions decide the answer codes, so
 * ButtonCaptions and AnswerCodeForCaption must agree on every spelling. Two statics are shared
 * between calls: the presenter, and a pending database-moved flag that the next box consumes.
 */
#include "core/MessageDoor.h"

#include <algorithm>

#include "core/Duration.h"
#include "core/ProgramState.h"

namespace {

std::unique_ptr<MessagePresenter>& Presenter() {
    static std::unique_ptr<MessagePresenter> p;
    return p;
}

// Without a presenter (a tool, a test that forgot its answerer) no window can show: the box
// counts as closed without a button.
MessageAnswer NoPresenter(const MessageRequest&) {
    return MessageAnswer{};
}

bool& DatabaseMovedPending() {
    static bool pending = false;
    return pending;
}

}  // namespace

MessageRequest DatabaseMovedMessage() {
    const bool english = G().gsLanguage == QLatin1String("English");
    return Inform(english ? QString::fromUtf8("The database you are working with has been moved to another folder by "
                                              "another workstation!\r\n\r\nPlease quit and start «Tolvane» again. If "
                                              "it cannot find the database, show it the database's new place.")
                          : QString::fromUtf8("La base de données que vous utilisez a été déplacée dans un autre "
                                              "dossier par un autre poste de travail!\r\n\r\nQuittez et redémarrez "
                                              "«Tolvane». S'il ne trouve pas la base de données, indiquez-lui son "
                                              "nouvel emplacement."),
                  english ? QStringLiteral("Unable to proceed!...") : QString::fromUtf8("Opération refusée!..."),
                  kPicturePaniquing);
}

void NoteDatabaseMoved() {
    DatabaseMovedPending() = true;
}

std::unique_ptr<MessagePresenter> InstallMessagePresenter(std::unique_ptr<MessagePresenter> presenter) {
    DatabaseMovedPending() = false;
    // Moving out empties the slot and passes ownership of the previous presenter to the caller,
    // who can install it again later. Installing null leaves the door answering through
    // NoPresenter.
    std::unique_ptr<MessagePresenter> old = std::move(Presenter());
    Presenter() = std::move(presenter);
    return old;
}

// Sets 0 to 5 are English, and 6 to 10 repeat 1 to 5 in French; "OK" reads the same in both, so
// set 0 has no twin. An unknown number falls back to a single "OK", so the box still has a button.
QStringList ButtonCaptions(int buttonSet, const QString& c1, const QString& c2, const QString& c3, const QString& c4) {
    switch (buttonSet) {
        case 0:
            return {QStringLiteral("OK")};
        case 1:
            return {QStringLiteral("OK"), QStringLiteral("Cancel")};
        case 2:
            return {QStringLiteral("Abort"), QStringLiteral("Retry"), QStringLiteral("Ignore")};
        case 3:
            return {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")};
        case 4:
            return {QStringLiteral("Yes"), QStringLiteral("No")};
        case 5:
            return {QStringLiteral("Retry"), QStringLiteral("Cancel")};
        case 6:
            return {QStringLiteral("OK"), QStringLiteral("Annuler")};
        case 7:
            return {QStringLiteral("Interrompre"), QStringLiteral("Réessayer"), QStringLiteral("Ignorer")};
        case 8:
            return {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Annuler")};
        case 9:
            return {QStringLiteral("Oui"), QStringLiteral("Non")};
        case 10:
            return {QStringLiteral("Réessayer"), QStringLiteral("Annuler")};
        case 11:
            return {c1};
        case 12:
            return {c1, c2};
        case 13:
            return {c1, c2, c3};
        case 14:
            return {c1, c2, c3, c4};
        default:
            return {QStringLiteral("OK")};
    }
}

// The match is exact, and a caller's own caption that equals a standard one gets the standard
// code. With the captions "Oui" and "Plus tard", the first answers 6 and the second 7 + 2 = 9.
// Buttons 1 to 4 thus give 8 to 11, clear of the standard codes 1 to 7.
qint16 AnswerCodeForCaption(const QString& caption, int buttonNumber) {
    if (caption == QLatin1String("OK"))
        return 1;
    if (caption == QLatin1String("Cancel") || caption == QLatin1String("Annuler"))
        return 2;
    if (caption == QLatin1String("Abort") || caption == QLatin1String("Interrompre"))
        return 3;
    // QLatin1String would read the two UTF-8 bytes of "é" as two characters and never match, hence
    // QStringLiteral here.
    if (caption == QLatin1String("Retry") || caption == QStringLiteral("Réessayer"))
        return 4;
    if (caption == QLatin1String("Ignore") || caption == QLatin1String("Ignorer"))
        return 5;
    if (caption == QLatin1String("Yes") || caption == QLatin1String("Oui"))
        return 6;
    if (caption == QLatin1String("No") || caption == QLatin1String("Non"))
        return 7;
    return static_cast<qint16>(7 + buttonNumber);
}

QString PictureName(int picture) {
    static const char* const kNames[] = {"Warning",   "Presenting", "Informing",       "Congratulating",
                                         "Paniquing", "Ashamed",    "AlternatePicture"};
    // Keeps the index inside the seven names; any other number is recorded as "Warning".
    if (picture < 0 || picture > 6) {
        picture = 0;
    }
    return QString::fromLatin1(kNames[picture]);
}

// Rebuilds the captions from the request, so the index must follow the same left-to-right order.
// In set 4, index 1 is "No" and answers 7; index 2 is past the end and answers 2, like a box
// closed without a button.
qint16 AnswerCodeForButton(const MessageRequest& request, int buttonIndex) {
    const QStringList captions = request.Captions();
    if (buttonIndex < 0 || buttonIndex >= captions.size()) {
        return 2;
    }
    return AnswerCodeForCaption(captions[buttonIndex], buttonIndex + 1);
}

float EnteredHours(const QString& hoursText, const QString& minutesText) {
    // toFloat gives 0 for text it cannot parse, so such text counts like an empty box.
    const float hours = hoursText.isEmpty() ? 0.0f : hoursText.toFloat();
    const float minutes = minutesText.isEmpty() ? 0.0f : minutesText.toFloat();
    if (hours == 0 && minutes == 0) {
        return 0;
    }
    return ConvertHoursAndMinutes(hours, minutes).decimalHours;
}

QStringList MessageRequest::Captions() const {
    // value() yields an empty string for a missing entry, so a request with fewer captions than
    // its set asks for gets blank buttons instead of an out-of-range access.
    return ButtonCaptions(buttons, ownCaptions.value(0), ownCaptions.value(1), ownCaptions.value(2),
                          ownCaptions.value(3));
}

MessageRequest& MessageRequest::WithDefaultButton(int index) {
    defaultButton = static_cast<qint16>(index);
    return *this;
}

MessageRequest& MessageRequest::WithTimeOut(int secondsToWait, bool closeItself) {
    // Clamped before the narrowing cast, which would otherwise wrap: 40000 becomes 32767, not a
    // negative number. ShowMessageBox later turns anything outside 5 to 300 into no time-out.
    seconds = static_cast<qint16>(std::clamp(secondsToWait, -1, 32767));
    autoClose = closeItself;
    return *this;
}

MessageRequest& MessageRequest::WithInput(const QString& initialText, KeyFilterKind filter) {
    input = true;
    initialInputText = initialText;
    inputFilter = filter;
    return *this;
}

MessageRequest& MessageRequest::WithHours() {
    hoursEntry = true;
    return *this;
}

MessageRequest& MessageRequest::WithPicture(const QString& resourcePath) {
    picture = kPictureAlternate;
    alternatePicture = resourcePath;
    return *this;
}

MessageRequest& MessageRequest::WithScrollBar() {
    scrollBar = true;
    return *this;
}

MessageRequest& MessageRequest::WithHelpLayout() {
    helpTopic = true;
    centered = false;
    return *this;
}

MessageRequest& MessageRequest::WithFirstRunLayout(bool equalWidths) {
    firstRunLayout = true;
    equalButtons = equalWidths;
    return *this;
}

MessageRequest Ask(const QString& prompt, const QString& title, int buttons, int picture) {
    MessageRequest r;
    r.prompt = prompt;
    r.title = title;
    r.buttons = static_cast<qint16>(buttons);
    r.picture = static_cast<qint16>(picture);
    return r;
}

MessageRequest Inform(const QString& prompt, const QString& title, int picture) {
    return Ask(prompt, title, 0, picture);
}

MessageRequest Choose(const QString& prompt, const QString& title, const QStringList& captions, int picture) {
    // The set number follows from the caption count: two captions give 10 + 2 = 12. An empty list
    // gives set 11 with one blank button, and six captions give set 14 with the first four kept.
    MessageRequest r = Ask(prompt, title, 10 + static_cast<int>(std::clamp<qsizetype>(captions.size(), 1, 4)), picture);
    r.ownCaptions = captions.mid(0, 4);
    return r;
}

qint16 ShowMessageBox(const QString& prompt, const QString& title, int buttons, int picture, int seconds, int autoClose,
                      const QString& caption1, const QString& caption2, const QString& caption3,
                      const QString& caption4, int inputBox) {
    MessageRequest r = Ask(prompt, title, buttons, picture).WithTimeOut(seconds, autoClose != 0);
    // The captions count only for the caller's own sets: set 12 keeps the first 12 - 10 = 2 of
    // them.
    if (buttons >= 11 && buttons <= 14) {
        r.ownCaptions = QStringList{caption1, caption2, caption3, caption4}.mid(0, buttons - 10);
    }
    if (inputBox == -1) {
        r.WithInput();
    }
    // Only the code is returned; text typed into the input line has to be read from
    // gsMsgBxInputText.
    return ShowMessageBox(r).code;
}

MessageAnswer ShowMessageBox(const MessageRequest& request) {
    if (DatabaseMovedPending()) {
        // Cleared before the nested call, which would otherwise enter this branch again and
        // recurse without end.
        DatabaseMovedPending() = false;
        // Clicking "OK" here leaves 1 in giMsgBxAnswer, which the caller could take for consent to
        // its own question; the assignment below replaces it.
        ShowMessageBox(DatabaseMovedMessage());
        // The trap's own box never showed: whatever it asked is answered as a box closed unanswered.
        G().giMsgBxAnswer = 2;
        return MessageAnswer{};
    }
    // The copy is normalised before it is presented, so the presenter and the record in the
    // program state see the same values.
    MessageRequest r = request;
    if (r.picture < 0 || r.picture > 6) {
        r.picture = 0;
    }
    if (r.seconds < 5 || r.seconds > 300) {
        r.seconds = 0;
    }
    if (r.helpTopic) {
        r.centered = false;
    }
    const QStringList captions = r.Captions();

    ProgramState& g = G();
    // Clears the last box's answer, so code running while this box is open cannot mistake it for
    // the new one.
    g.giMsgBxAnswer = 0;
    // Ownership stays in the slot, so the presenter must not be replaced and destroyed while
    // Present runs.
    MessagePresenter* p = Presenter().get();
    MessageAnswer a = p != nullptr ? p->Present(r) : NoPresenter(r);

    // Only what the box showed can come back from it.
    if (!r.input) {
        a.inputText.clear();
    }
    if (!r.hoursEntry) {
        a.decimalHours = 0;
    }
    // A log-in closed by anything but "OK" hands back no user ID or password.
    if (!r.logIn || a.code != 1) {
        a.username.clear();
        a.password.clear();
    } else {
        a.username = a.username.toUpper();
        a.password = a.password.toUpper();
    }
    if (!r.logIn) {
        a.changePassword.reset();
    }

    // The record of the box and its answer, for the steps that read them from the program state.
    g.gsMessageText = r.prompt;
    g.gsMessageTitle = r.title;
    g.giMsgBxButtonSet = r.buttons;
    g.gsMsgBxButton1 = captions.value(0);
    g.gsMsgBxButton2 = captions.value(1);
    g.gsMsgBxButton3 = captions.value(2);
    g.gsMsgBxButton4 = captions.value(3);
    g.giMsgBxButtonCount = static_cast<qint16>(captions.size());
    g.gsMsgBxPicture = PictureName(r.picture);
    g.giMsgBxSeconds = r.seconds;
    g.giMsgBxAutoClose = r.autoClose ? -1 : 0;
    g.giMsgBxTimeOut = 0;
    // Written after Present returns, so the answer of a box shown in the meantime does not remain
    // in place of this one.
    g.giMsgBxAnswer = a.code;
    g.gsMsgBxInputText = a.inputText;
    // Other boxes leave the entitlement from an earlier entry untouched.
    if (r.hoursEntry) {
        g.gsngStandardEntitlement = a.decimalHours;
    }
    // A cancelled log-in keeps the user ID and password already in the state.
    if (r.logIn && a.code == 1) {
        g.gsUsername = a.username;
        g.gsPassword = a.password;
    }
    // Independent of the answer code; a change-password box never clicked leaves the flag as it
    // was.
    if (a.changePassword.has_value()) {
        g.giChangePassword = *a.changePassword ? -1 : 0;
    }
    return a;
}
