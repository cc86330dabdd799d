/*
 * Replaces the program's clock, regional formats, process launcher, common dialogs, link opening
 * and message boxes, so that a test decides what the program gets back and can read what it asked
 * for. FakePlatform puts its fakes into the Platform slots and leaves the test raw pointers to
 * them; ScriptedAnswerer hooks into the message door through a forwarder. Dialogs and message
 * boxes take their answers from the front of a queue, so answers must be queued in the order the
 * program asks. A dialog with nothing queued counts as cancelled, while a message with nothing
 * queued fails the test.
 */
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include "core/KeyFilters.h"
#include "core/ProgramState.h"

namespace {
// Day number 0; day 46377 counted from here is December 21, 2026.
const QDate kDayZero(1899, 12, 30);
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The next queued answer; an empty queue answers Cancel.
std::optional<QString> TakeFront(std::deque<std::optional<QString>>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    // An entry without a value is a scripted Cancel: it is used up like any other answer. The
    // value is copied before the pop, which destroys the entry.
    const bool chosen = queue.front().has_value();
    const QString value = chosen ? *queue.front() : QString();
    queue.pop_front();
    if (!chosen) {
        return std::nullopt;
    }
    return value;
}

// Fails the running test for a message nobody scripted; the box counts as closed without a button,
// except a box asking for hours, which ends the test (UnscriptedHoursEntry).
MessageAnswer FailUnscripted(const MessageRequest& r) {
    // ADD_FAILURE marks the test as failed but does not stop it, so the program still needs an
    // answer to go on with.
    ADD_FAILURE() << "Unscripted message: \"" << r.title.toStdString() << "\" " << r.prompt.toStdString();
    if (r.hoursEntry) {
        throw UnscriptedHoursEntry{};
    }
    return MessageAnswer{};  // answered as closed without a button (2)
}

}  // namespace

MessageAnswer UnscriptedMessageFails::Present(const MessageRequest& request) {
    return FailUnscripted(request);
}

QString FakeRegionalFormats::MonthAbbreviation(int month) const {
    // A month outside 1 to 12 gives an empty string instead of reading past the table.
    return (month >= 1 && month <= 12) ? QString::fromLatin1(kMonths[month - 1]) : QString();
}

QString FakeRegionalFormats::LongDate(qint32 dayNumber) const {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(kDayZero.addDays(dayNumber), "dddd, MMMM d, yyyy");
}

QString FakeRegionalFormats::ShortTime(const QTime& time) const {
    return time.toString("HH:mm");
}

QString FakeRegionalFormats::TwelveHourTime(const QTime& time) const {
    // Hours 0 and 12 both show as 12: 00:30 gives "12:30 AM", 12:30 gives "12:30 PM" and 13:05
    // gives "01:05 PM".
    const int h = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString FakeRegionalFormats::Number(double value) const {
    // Seven significant digits without trailing zeros: with a comma as separator 7.5 gives "7,5",
    // and 1234567.8 is rounded to "1234568".
    return QString::number(value, 'g', 7).replace(QLatin1Char('.'), decimalSeparator);
}

std::optional<QString> FakeCommonDialog::ShowOpen(const QString& title, const QString& filter, const QString&) {
    titles << title;
    filters << filter;
    return TakeFront(files);
}

std::optional<QString> FakeCommonDialog::ShowSave(const QString& title, const QString& filter,
                                                  const QString& fileName) {
    titles << title;
    filters << filter;
    saveNames << fileName;
    // Open and save dialogs draw on the same queue, so a test that shows both must queue the files
    // in the order of the dialogs.
    return TakeFront(files);
}

std::optional<quint32> FakeCommonDialog::ShowColor(quint32) {
    if (colors.empty())
        return std::nullopt;
    auto c = colors.front();
    colors.pop_front();
    return c;
}

bool FakeCommonDialog::ShowPrinter() {
    if (printers.empty())
        return false;
    const bool p = printers.front();
    printers.pop_front();
    return p;
}

ScriptedAnswerer::ScriptedAnswerer() {
    // Installing nullptr serves to take the current presenter out, to be kept until the destructor
    // puts it back. Nested answerers must therefore end in reverse order, or a forwarder to a
    // destroyed one would be installed again.
    mPrevious = InstallMessagePresenter(nullptr);
    // The door owns its presenter; this object stays owned by the test, so a thin forwarder is installed.
    struct Forwarder : MessagePresenter {
        explicit Forwarder(ScriptedAnswerer* a) : target(a) {}
        MessageAnswer Present(const MessageRequest& r) override { return target->Present(r); }
        ScriptedAnswerer* target;
    };
    InstallMessagePresenter(std::make_unique<Forwarder>(this));
}

ScriptedAnswerer::~ScriptedAnswerer() {
    InstallMessagePresenter(std::move(mPrevious));
    if (!mQueue.empty()) {
        ADD_FAILURE() << mQueue.size() << " scripted message answer(s) were never used";
    }
}

ScriptedAnswerer& ScriptedAnswerer::Click(int buttonIndex) {
    ScriptedAnswer a;
    a.buttonIndex = buttonIndex;
    return Answer(a);
}

ScriptedAnswerer& ScriptedAnswerer::Click(const QString& caption) {
    ScriptedAnswer a;
    a.caption = caption;
    return Answer(a);
}

ScriptedAnswerer& ScriptedAnswerer::Type(const QString& input, const QString& caption) {
    ScriptedAnswer a;
    a.input = input;
    a.caption = caption;
    return Answer(a);
}

ScriptedAnswerer& ScriptedAnswerer::Hours(const QString& hours, const QString& minutes, int buttonIndex) {
    ScriptedAnswer a;
    a.hours = hours;
    a.minutes = minutes;
    a.buttonIndex = buttonIndex;
    return Answer(a);
}

ScriptedAnswerer& ScriptedAnswerer::LogIn(const QString& username, const QString& password, bool changePassword) {
    ScriptedAnswer a;
    a.buttonIndex = 0;
    a.username = username;
    a.password = password;
    // Without a request the field stays unset rather than false.
    if (changePassword)
        a.changePassword = true;
    return Answer(a);
}

ScriptedAnswerer& ScriptedAnswerer::CancelLogIn() {
    ScriptedAnswer a;
    a.buttonIndex = 1;
    return Answer(a);
}

// The other queueing calls all end here; returning the object lets a test chain its answers.
ScriptedAnswerer& ScriptedAnswerer::Answer(const ScriptedAnswer& a) {
    mQueue.push_back(a);
    return *this;
}

MessageAnswer ScriptedAnswerer::Present(const MessageRequest& r) {
    ShownMessage m;
    m.request = r;
    m.title = r.title;
    m.text = r.prompt;
    m.buttons = r.buttons;
    m.picture = r.picture;
    m.seconds = r.seconds;
    m.captions = r.Captions();
    m.logIn = r.logIn;
    m.inputBox = r.input;
    m.initialInput = r.initialInputText;
    m.alternatePicture = r.alternatePicture;
    m.hoursEntry = r.hoursEntry;
    m.equalButtons = r.equalButtons;
    m.scrollBar = r.scrollBar;
    m.lockedUsername = r.lockUsername ? r.lockedUsername : QString();
    m.changePasswordDisabled = r.changePasswordDisabled;
    m.helpTopic = r.helpTopic;
    m.centered = r.centered;
    // Recorded before any answer is sought, so the message can be read even when the box turns out
    // to be unscripted and an exception ends the test.
    messages << m;
    // What the test looks at while the box is up (a painted box, the main window behind it).
    if (whileShown) {
        whileShown(r);
    }

    MessageAnswer out;
    // The queue is looked at only after whileShown has run, so that callback may still queue the
    // answer for the box that is up.
    if (mQueue.empty()) {
        return FailUnscripted(r);
    }
    const ScriptedAnswer a = mQueue.front();
    mQueue.pop_front();
    const QStringList captions = r.Captions();
    int button = a.buttonIndex;
    // A caption takes precedence over the index and must match exactly. One that is not found
    // fails the test and leaves button at -1, the index for closing without a button.
    if (!a.caption.isEmpty()) {
        button = static_cast<int>(captions.indexOf(a.caption));
        if (button < 0) {
            ADD_FAILURE() << "No button \"" << a.caption.toStdString()
                          << "\" in: " << captions.join(", ").toStdString();
        }
    }
    out.code = AnswerCodeForButton(r, button);
    // What the user types passes the boxes' own key filters; the door keeps only what the box showed.
    out.inputText = FilterText(r.inputFilter, a.input.isEmpty() ? r.initialInputText : a.input);
    out.decimalHours = EnteredHours(FilterDigits(a.hours), FilterDigits(a.minutes));
    // The name and password go back only with the first button. Scripted ones are cut to 15
    // characters, and a locked user ID overrides the scripted name.
    if (button == 0) {
        out.username = r.lockUsername ? r.lockedUsername : a.username.left(15);
        out.password = a.password.left(15);
    }
    out.changePassword = a.changePassword;
    return out;
}

bool RecordingUrlOpener::Open(const QUrl& url, std::function<void()> failed) {
    opened << url;
    // Kept whatever Open returns, so failures and opened stay in step: entry i of one belongs to
    // entry i of the other.
    failures << std::move(failed);
    return succeed;
}

FakePlatform::FakePlatform() {
    auto c = std::make_unique<FakeClock>();
    auto f = std::make_unique<FakeRegionalFormats>();
    auto l = std::make_unique<FakeProcessLauncher>();
    auto d = std::make_unique<FakeCommonDialog>();
    // The pointers are taken before the moves below empty the unique_ptrs; Platform then owns the
    // fakes.
    clock = c.get();
    formats = f.get();
    launcher = l.get();
    dialog = d.get();
    Platform::InstallClock(std::move(c));
    Platform::InstallRegionalFormats(std::move(f));
    Platform::InstallProcessLauncher(std::move(l));
    Platform::InstallCommonDialog(std::move(d));
}

FakePlatform::~FakePlatform() {
    // Fresh real services go in, not the ones installed before, so the end of a nested
    // FakePlatform would also remove the outer one's fakes. The dialog slot is simply emptied.
    Platform::InstallClock(Platform::MakeRealClock());
    Platform::InstallRegionalFormats(Platform::MakeRealRegionalFormats());
    Platform::InstallProcessLauncher(Platform::MakeRealProcessLauncher());
    Platform::InstallCommonDialog(nullptr);
}
