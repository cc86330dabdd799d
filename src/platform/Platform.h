#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/AmountFormat.h"

// The outside world, each behind a small interface with a real implementation and a test double.
// The windows and rules reach them only through Platform::..., so tests can pin every answer.

// Today, now, waits and the weekday.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
    // Today as a day number (days since 30 December 1899).
    virtual qint32 Today() const;
    // A pause that is part of the behaviour: the windows repaint meanwhile, but the caller's
    // busy flag keeps the main window's tick and activation hook idle.
    virtual void Wait(int milliseconds) = 0;
};

// The regional formats of the machine: month abbreviations, long dates, short times, money and
// decimal hours. They follow the workstation's locale, never the program's language.
class RegionalFormats {
public:
    virtual ~RegionalFormats() = default;
    virtual QString MonthAbbreviation(int month) const = 0;  // 1..12
    virtual QString LongDate(qint32 dayNumber) const = 0;
    virtual QString ShortTime(const QTime& time) const = 0;
    // Hours and minutes on the 12-hour clock with the locale's morning and afternoon designators
    // ("08:30 AM"); the hours always take two digits.
    virtual QString TwelveHourTime(const QTime& time) const = 0;
    // A number in its shortest form with the locale's decimal separator (7.5, 8).
    virtual QString Number(double value) const = 0;
    // The separator of the short date format's parts, as saved reports date themselves.
    virtual QString DateSeparator() const = 0;
    // An amount in the locale's currency form: symbol and its place, grouping, decimal separator
    // and negative form as the locale gives them.
    virtual QString Money(double amount) const = 0;
    // Decimal hours as "0.00": two decimals, the locale's decimal separator, no grouping.
    virtual QString DecimalHours(double hours) const = 0;
    // The same money and decimal hours for a run that writes thousands of them.
    virtual AmountFormat Amounts() const = 0;
};

// Starting the program again (after a restart on another database or an update).
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts the program's executable again, detached; false when it could not be started.
    virtual bool RestartProgram(const QStringList& arguments = {}) = 0;
};

// The common dialog: open, save, colour, printer.
class CommonDialog {
public:
    virtual ~CommonDialog() = default;
    // Each returns nothing when the user cancels. The save dialog asks nothing about an existing file
    // (the caller does), and opens on fileName's folder when fileName holds one.
    virtual std::optional<QString> ShowOpen(const QString& title, const QString& filter, const QString& folder) = 0;
    virtual std::optional<QString> ShowSave(const QString& title, const QString& filter, const QString& fileName) = 0;
    // Colours as the program keeps them: red in the low byte, then green, then blue.
    virtual std::optional<quint32> ShowColor(quint32 initial) = 0;
    virtual bool ShowPrinter() = 0;
};

namespace Platform {

Clock& TheClock();
RegionalFormats& TheRegionalFormats();
ProcessLauncher& TheProcessLauncher();
CommonDialog& TheCommonDialog();

// Installing replaces the current implementation for the rest of the run (tests install doubles).
void InstallClock(std::unique_ptr<Clock> clock);
void InstallRegionalFormats(std::unique_ptr<RegionalFormats> formats);
void InstallProcessLauncher(std::unique_ptr<ProcessLauncher> launcher);
void InstallCommonDialog(std::unique_ptr<CommonDialog> dialog);

// A pause that is part of the behaviour is running (the real clock's Wait holds one): the windows
// repaint, but the main window's tick and activation hook wait until it ends.
bool InPause();
class PauseGuard {
public:
    PauseGuard();
    ~PauseGuard();
    PauseGuard(const PauseGuard&) = delete;
    PauseGuard& operator=(const PauseGuard&) = delete;
};

// Money and decimal hours as a given locale writes them (the real formats use the workstation's).
QString MoneyIn(const QLocale& locale, double amount);
QString DecimalHoursIn(const QLocale& locale, double hours);

// The first character of a date format that is not a letter (nor a quote), else "/"; "/" also
// for a format that names the month.
QString DateSeparatorOf(const QString& shortDateFormat);

// The real implementations of the logic library (the common dialog's lives with the windows).
std::unique_ptr<Clock> MakeRealClock();
std::unique_ptr<RegionalFormats> MakeRealRegionalFormats();
std::unique_ptr<ProcessLauncher> MakeRealProcessLauncher();

}  // namespace Platform
