#include "core/MessageDoor.h"

#include "core/Duration.h"
#include "core/ProgramState.h"

namespace {

std::unique_ptr<MessagePresenter>& Presenter() {
    static std::unique_ptr<MessagePresenter> p;
    return p;
}

// Without a presenter (a tool, a test that forgot its answerer) no window can show: the box
// counts as closed without a button.
MessageOutcome NoPresenter(const MessageRequest&) {
    return MessageOutcome{};
}

}  // namespace

std::unique_ptr<MessagePresenter> InstallMessagePresenter(std::unique_ptr<MessagePresenter> presenter) {
    std::unique_ptr<MessagePresenter> old = std::move(Presenter());
    Presenter() = std::move(presenter);
    return old;
}

MessagePresenter* CurrentMessagePresenter() {
    return Presenter().get();
}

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

qint16 AnswerCodeForCaption(const QString& caption, int buttonNumber) {
    if (caption == QLatin1String("OK"))
        return 1;
    if (caption == QLatin1String("Cancel") || caption == QLatin1String("Annuler"))
        return 2;
    if (caption == QLatin1String("Abort") || caption == QLatin1String("Interrompre"))
        return 3;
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
    if (picture < 0 || picture > 6) {
        picture = 0;
    }
    return QString::fromLatin1(kNames[picture]);
}

qint16 ShowMessageBox(const QString& prompt, const QString& title, int buttons, int picture, int seconds, int autoClose,
                      const QString& caption1, const QString& caption2, const QString& caption3,
                      const QString& caption4, int inputBox) {
    MessageRequest r;
    r.prompt = prompt;
    r.title = title;
    r.buttons = static_cast<qint16>(buttons);
    r.picture = static_cast<qint16>(picture);
    r.seconds = static_cast<qint16>(seconds);
    r.autoClose = static_cast<qint16>(autoClose);
    r.caption1 = caption1;
    r.caption2 = caption2;
    r.caption3 = caption3;
    r.caption4 = caption4;
    r.inputBox = static_cast<qint16>(inputBox);
    return ShowMessageBox(std::move(r));
}

qint16 ShowMessageBox(MessageRequest r) {
    ProgramState& g = G();
    if (r.picture < 0 || r.picture > 6) {
        r.picture = 0;
    }
    if (r.seconds < 5 || r.seconds > 300) {
        r.seconds = 0;
    }
    g.giMsgBxAutoClose = r.autoClose != 0 ? -1 : 0;
    if (r.inputBox == -1) {
        g.giMsgBxInputBox = -1;
    }
    r.captions = ButtonCaptions(r.buttons, r.caption1, r.caption2, r.caption3, r.caption4);
    g.gsMsgBxButton1 = r.captions.value(0);
    g.gsMsgBxButton2 = r.captions.value(1);
    g.gsMsgBxButton3 = r.captions.value(2);
    g.gsMsgBxButton4 = r.captions.value(3);
    g.gsMsgBxPicture = PictureName(r.picture);
    g.gsMessageText = r.prompt;
    g.gsMessageTitle = r.title;
    g.giMsgBxButtonSet = r.buttons;
    g.giMsgBxSeconds = r.seconds;
    g.giMsgBxButtonCount = static_cast<qint16>(r.captions.size());
    g.giMsgBxAnswer = 0;
    r.inputBox = g.giMsgBxInputBox == -1 ? -1 : 0;
    r.defaultButton = g.giMsgBxDefaultButton;
    r.hoursEntry = g.giMsgBxHoursEntry == -1;
    r.scrollBar = g.giMsgBxScrollBar == -1;
    r.helpTopic = g.giMsgBxHelpTopic == -1;
    r.centered = g.giMsgBxCentered == -1;
    r.equalButtons = g.giMsgBxEqualButtons == -1;
    r.initialConfiguration = g.giInitialConfiguration == -1;
    r.initialUsername = g.gsUsername;

    MessagePresenter* p = Presenter().get();
    const MessageOutcome out = p != nullptr ? p->Present(r) : NoPresenter(r);

    // Closing: the answer by the caption clicked (2 without a button), the input line, the hours.
    if (out.buttonIndex >= 0 && out.buttonIndex < r.captions.size()) {
        g.giMsgBxAnswer = AnswerCodeForCaption(r.captions[out.buttonIndex], out.buttonIndex + 1);
        if (r.logIn && out.buttonIndex == 0) {
            g.gsUsername = out.username.toUpper();
            g.gsPassword = out.password.toUpper();
        }
    } else {
        g.giMsgBxAnswer = 2;
    }
    if (r.logIn && out.changePassword.has_value()) {
        g.giChangePassword = *out.changePassword ? -1 : 0;
    }
    g.gsMsgBxInputText = g.giMsgBxInputBox == -1 ? out.inputText : QString();
    if (g.giMsgBxHoursEntry == -1) {
        const float hours = out.hoursText.isEmpty() ? 0.0f : out.hoursText.toFloat();
        const float minutes = out.minutesText.isEmpty() ? 0.0f : out.minutesText.toFloat();
        if (hours != 0 || minutes != 0) {
            g.gsngStandardEntitlement = ConvertHoursAndMinutes(hours, minutes).decimalHours;
        } else {
            g.gsngStandardEntitlement = 0;
        }
    }
    g.giMsgBxTimeOut = 0;
    return g.giMsgBxAnswer;
}
