#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "core/MessageDoor.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

// A clock that stands still until the test moves it; waits advance it without sleeping.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2026, 12, 21), QTime(9, 0))) : mNow(std::move(now)) {}
    QDateTime Now() const override { return mNow; }
    void Wait(int milliseconds) override {
        waits << milliseconds;
        mNow = mNow.addMSecs(milliseconds);
    }
    void Set(const QDateTime& now) { mNow = now; }
    QList<int> waits;

private:
    QDateTime mNow;
};

// Fixed English regional formats: "Jan" .. "Dec", "Monday, December 21, 2026", "09:30", "08:30 AM",
// numbers with a point (a test may set another separator); money and decimal hours as `locale`
// writes them, en_US unless a test pins another.
class FakeRegionalFormats : public RegionalFormats {
public:
    QString MonthAbbreviation(int month) const override;
    QString LongDate(qint32 dayNumber) const override;
    QString ShortTime(const QTime& time) const override;
    QString TwelveHourTime(const QTime& time) const override;
    QString Number(double value) const override;
    QChar decimalSeparator = QLatin1Char('.');
    QString DateSeparator() const override { return dateSeparator; }
    QString dateSeparator = QStringLiteral("/");
    QString Money(double amount) const override { return Platform::MoneyIn(locale, amount); }
    QString DecimalHours(double hours) const override { return Platform::DecimalHoursIn(locale, hours); }
    AmountFormat Amounts() const override { return AmountFormat(locale); }
    QLocale locale{QLocale::English, QLocale::UnitedStates};
};

class FakeProcessLauncher : public ProcessLauncher {
public:
    bool RestartProgram(const QStringList& arguments) override {
        restarts << arguments;
        return succeed;
    }
    QList<QStringList> restarts;
    bool succeed = true;
};

// Answers the common dialog from a queue; an empty queue answers Cancel.
class FakeCommonDialog : public CommonDialog {
public:
    std::optional<QString> ShowOpen(const QString& title, const QString& filter, const QString& folder) override;
    std::optional<QString> ShowSave(const QString& title, const QString& filter, const QString& fileName) override;
    std::optional<quint32> ShowColor(quint32 initial) override;
    bool ShowPrinter() override;

    std::deque<std::optional<QString>> files;
    std::deque<std::optional<quint32>> colors;
    std::deque<bool> printers;
    QStringList titles;     // the title of every file dialog shown
    QStringList saveNames;  // the file name each save dialog proposed
    QStringList filters;    // the filter of every file dialog shown
};

// One recorded message: the request as the door passed it, and the parts most tests look at.
struct ShownMessage {
    MessageRequest request;
    QString title, text;
    int buttons = 0;
    int picture = 0;
    int seconds = 0;
    QStringList captions;
    bool logIn = false;
    bool inputBox = false;
    QString initialInput;      // the input line's text as the box showed it
    QString alternatePicture;  // picture 6's resource path
    bool hoursEntry = false;
    bool equalButtons = false;
    bool scrollBar = false;
    QString lockedUsername;               // the log-in's user ID filled and locked by the caller
    bool changePasswordDisabled = false;  // the log-in's change-password box could not be ticked
    bool helpTopic = false;               // the help layout: taller, below the main window's top
    bool centered = false;                // centred on the screen (the ordinary placement)
};

// One scripted answer: the button clicked (by index 0..3, or by caption), plus typed values.
struct ScriptedAnswer {
    int buttonIndex = 0;  // -1: closed without a button
    QString caption;      // when set, the button with this caption is clicked
    QString input;
    QString hours, minutes;
    QString username, password;
    std::optional<bool> changePassword;
};

// The test's message box: records every message and answers in turn. An unscripted message fails
// the test and is answered as closed without a button; answers left over fail the test too.
// Installs itself for its lifetime.
class ScriptedAnswerer : public MessagePresenter {
public:
    ScriptedAnswerer();
    ~ScriptedAnswerer() override;

    // Queue answers.
    ScriptedAnswerer& Click(int buttonIndex);
    ScriptedAnswerer& Click(const QString& caption);
    ScriptedAnswerer& Type(const QString& input, const QString& caption = QStringLiteral("OK"));
    ScriptedAnswerer& Hours(const QString& hours, const QString& minutes, int buttonIndex = 0);
    ScriptedAnswerer& LogIn(const QString& username, const QString& password, bool changePassword = false);
    ScriptedAnswerer& CancelLogIn();
    ScriptedAnswerer& Answer(const ScriptedAnswer& a);

    MessageAnswer Present(const MessageRequest& request) override;

    QList<ShownMessage> messages;
    // Run while each box is up, after it is recorded and before it is answered.
    std::function<void(const MessageRequest&)> whileShown;
    // Whether every queued answer has been used.
    bool Done() const { return mQueue.empty(); }

private:
    std::deque<ScriptedAnswer> mQueue;
    std::unique_ptr<MessagePresenter> mPrevious;
    bool mReleased = false;
};

// What the test support throws for an unscripted box that asks for hours: such a box has no button
// that changes nothing, and the program asks again until it is given hours, so the test ends there at
// once (failed) instead of spinning to its time limit. Not a std::exception, so that no error trap of
// the program takes it for one of its own.
struct UnscriptedHoursEntry {};

// The test mains' presenter: no message is expected unless a test scripts it, so any message shown
// without a scripted answerer fails the test and is answered as closed without a button.
class UnscriptedMessageFails : public MessagePresenter {
public:
    MessageAnswer Present(const MessageRequest& request) override;
};

// Records every address handed to the desktop and answers as told; a test runs a taken address's
// failure (the program that took it giving up later) itself.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const QUrl& url, std::function<void()> failed) override;
    QList<QUrl> opened;
    QList<std::function<void()>> failures;
    bool succeed = true;
};

// Installs the fakes for a test's lifetime and restores the real ones after.
struct FakePlatform {
    FakePlatform();
    ~FakePlatform();
    FakeClock* clock;
    FakeRegionalFormats* formats;
    FakeProcessLauncher* launcher;
    FakeCommonDialog* dialog;
};
