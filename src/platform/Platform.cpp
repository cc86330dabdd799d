/*
 * Keeps one clock, one set of regional formats, one launcher and one common dialog for the whole
 * process. Callers reach them through the accessors in Platform, and the Install functions swap
 * them. The registry fills itself on first access with implementations that answer from Qt and the
 * default locale, and with a dialog that cancels. Apart from it there is one piece of shared
 * state, a pause counter that the real clock raises while it waits, so that code run by the event
 * loop can ask InPause.
 */
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

// Day number 0, so 1 January 1900 is day 2 and earlier dates than this one are negative.
const QDate kDayZero(1899, 12, 30);

class RealClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    void Wait(int milliseconds) override {
        // Held for the whole loop, so handlers run by processEvents see InPause as true.
        const Platform::PauseGuard pausing;
        QElapsedTimer t;
        t.start();
        // The time is checked only between rounds, so a wait can overrun by a slow event handler;
        // for 0 or less no events run at all.
        while (t.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Keeps the loop from spinning at full load when no events are pending.
            QThread::msleep(10);
        }
    }
};

// Each call builds QLocale() anew and so follows a changed default locale, while an AmountFormat
// already handed out stays with the locale it was made from.
class RealRegionalFormats : public RegionalFormats {
public:
    QString MonthAbbreviation(int month) const override { return QLocale().monthName(month, QLocale::ShortFormat); }
    QString LongDate(qint32 dayNumber) const override {
        return QLocale().toString(kDayZero.addDays(dayNumber), QLocale::LongFormat);
    }
    // Short times show hours and minutes; some locales (the C locale among them) put seconds in
    // their short format, which the program never shows.
    QString ShortTime(const QTime& time) const override {
        QString format = QLocale().timeFormat(QLocale::ShortFormat);
        // The separator goes together with the seconds: "HH:mm:ss" becomes "HH:mm", and "h:mm:ss
        // AP" becomes "h:mm AP".
        static const QRegularExpression kSeconds(QStringLiteral("[:.]?s+"));
        format.remove(kSeconds);
        return QLocale().toString(time, format);
    }
    QString TwelveHourTime(const QTime& time) const override {
        const QLocale locale;
        // Midnight and noon both leave remainder 0 and are written as 12; 13 gives 1, padded to
        // "01" below.
        const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        return QStringLiteral("%1:%2 %3")
            .arg(hour, 2, 10, QLatin1Char('0'))
            .arg(time.minute(), 2, 10, QLatin1Char('0'))
            .arg(time.hour() < 12 ? locale.amText() : locale.pmText());
    }
    // At most seven significant digits: 1234.56789 is rounded to 1234.568 before the locale writes
    // it.
    QString Number(double value) const override { return QLocale().toString(value, 'g', 7); }
    QString DateSeparator() const override {
        return Platform::DateSeparatorOf(QLocale().dateFormat(QLocale::ShortFormat));
    }
    QString Money(double amount) const override { return Platform::MoneyIn(QLocale(), amount); }
    QString DecimalHours(double hours) const override { return Platform::DecimalHoursIn(QLocale(), hours); }
    AmountFormat Amounts() const override { return AmountFormat(QLocale()); }
};

class RealProcessLauncher : public ProcessLauncher {
public:
    bool RestartProgram(const QStringList& arguments) override {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
    }
};

// Without an installed dialog nothing can be chosen: every request is a cancel.
class NoCommonDialog : public CommonDialog {
public:
    std::optional<QString> ShowOpen(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> ShowSave(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<quint32> ShowColor(quint32) override { return std::nullopt; }
    bool ShowPrinter() override { return false; }
};

// Each slot is filled from the start because the accessors dereference without a check.
struct Registry {
    std::unique_ptr<Clock> clock = Platform::MakeRealClock();
    std::unique_ptr<RegionalFormats> formats = Platform::MakeRealRegionalFormats();
    std::unique_ptr<ProcessLauncher> launcher = Platform::MakeRealProcessLauncher();
    std::unique_ptr<CommonDialog> dialog = std::make_unique<NoCommonDialog>();
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

// Built on the virtual Now, so a clock that replaces only Now also sets the day; 1 January 2000
// gives 36526.
qint32 Clock::Today() const {
    return static_cast<qint32>(kDayZero.daysTo(Now().date()));
}

namespace Platform {

Clock& TheClock() {
    return *TheRegistry().clock;
}
RegionalFormats& TheRegionalFormats() {
    return *TheRegistry().formats;
}
ProcessLauncher& TheProcessLauncher() {
    return *TheRegistry().launcher;
}
CommonDialog& TheCommonDialog() {
    return *TheRegistry().dialog;
}

// Destroys the previous clock, so a reference from TheClock must not be kept across this call. The
// new one must not be null; the same holds for the formats and the launcher.
void InstallClock(std::unique_ptr<Clock> clock) {
    TheRegistry().clock = std::move(clock);
}
void InstallRegionalFormats(std::unique_ptr<RegionalFormats> formats) {
    TheRegistry().formats = std::move(formats);
}
void InstallProcessLauncher(std::unique_ptr<ProcessLauncher> launcher) {
    TheRegistry().launcher = std::move(launcher);
}
void InstallCommonDialog(std::unique_ptr<CommonDialog> dialog) {
    // Null brings back the dialog that cancels, so the slot is not left empty.
    TheRegistry().dialog = dialog ? std::move(dialog) : std::make_unique<NoCommonDialog>();
}

namespace {
// A count, not a flag, because a handler run during one wait may start another: when the inner one
// ends the depth goes from 2 to 1 and InPause stays true.
int& PauseDepth() {
    static int depth = 0;
    return depth;
}
}  // namespace

bool InPause() {
    return PauseDepth() > 0;
}
PauseGuard::PauseGuard() {
    ++PauseDepth();
}
PauseGuard::~PauseGuard() {
    --PauseDepth();
}

std::unique_ptr<Clock> MakeRealClock() {
    return std::make_unique<RealClock>();
}
QString DateSeparatorOf(const QString& shortDateFormat) {
    // A format that names the month ("d MMM yyyy", the C locale's) has no separator of numeric
    // dates: its blank would make "2026 12 26" of the program's dates.
    if (shortDateFormat.contains(QStringLiteral("MMM"))) {
        return QStringLiteral("/");
    }
    // The first match decides: "dd.MM.yyyy" gives ".", and "d. M. yyyy" gives "." too, without its
    // blank.
    for (const QChar ch : shortDateFormat) {
        if (!ch.isLetter() && ch != u'\'') {
            return QString(ch);
        }
    }
    return QStringLiteral("/");
}

QString MoneyIn(const QLocale& locale, double amount) {
    return locale.toCurrencyString(amount);
}

// Plain digits and sign as the pattern "0.00" writes them, with only the separator the locale's.
QString DecimalHoursIn(const QLocale& locale, double hours) {
    // QString::number ignores the locale and writes no groups, so the only "." is the decimal
    // point: -1234.5 becomes "-1234.50", then "-1234,50" where the locale uses a comma.
    QString text = QString::number(hours, 'f', 2);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

std::unique_ptr<RegionalFormats> MakeRealRegionalFormats() {
    return std::make_unique<RealRegionalFormats>();
}
std::unique_ptr<ProcessLauncher> MakeRealProcessLauncher() {
    return std::make_unique<RealProcessLauncher>();
}

}  // namespace Platform
