#pragma once

#include <QString>
#include <optional>
#include <vector>

class Database;

// The date and name rules every fiscal year obeys, free of any window: a year starts on the 1st of a
// month between 1985 and 2063 and ends the day before its start one year later; no two years share a
// day or a name (compared without regard to letter case and surrounding blanks). Each check returns
// the message its refusal or warning shows, so the window only shows it and moves the focus.
namespace FiscalYearRules {

inline const QString kTemplateKey = QStringLiteral("%%%%%");
constexpr int kFirstStartYear = 1985;
constexpr int kLastStartYear = 2063;

// One row of the FiscalYear table, in table order.
struct StoredYear {
    QString name;
    qint32 startDate = 0;
    qint32 endDate = 0;
    bool active = false;
};

// Every row of FiscalYear in table order, the template row included.
std::vector<StoredYear> ReadFiscalYears(Database& db);

// A message to show: its title and text in the language in force, the button set (OK, or Yes/No of
// that language), picture and reminder interval.
struct Notice {
    QString title;
    QString text;
    int buttons = 0;
    int picture = 0;
    int seconds = 0;
};

// The box that takes the focus after a refusal.
enum class Focus { Stay, FiscalYears, StartYear };

struct Verdict {
    bool passed = true;
    std::optional<Notice> notice;  // shown on a refusal, or the question of a warning
    Focus focus = Focus::Stay;
};

// The button set of Yes/No in the language in force.
int YesNoButtons();

// A fiscal year's dates as the messages show them (the long date of the regional formats).
QString LongDate(qint32 day);

// Leaving the start-year box: an empty year passes; a year before 1985 or after 2063 is refused (the
// box is then emptied).
Verdict CheckStartYear(const QString& yearText);

// The end date that follows a start year and month: the day before the 1st of that month one year
// later. Nothing when either text is empty or they do not make a real date.
std::optional<qint32> DeriveEndDate(const QString& yearText, const QString& monthText);

// Whether year, month and day texts make a real date (numbers only, a year from 1 to 9999).
std::optional<qint32> RealDate(const QString& yearText, const QString& monthText, const QString& dayText);

// The entry of the window: name, start boxes and end boxes as typed.
struct Entry {
    QString name;
    QString startYear, startMonth, startDay;
    QString endYear, endMonth, endDay;
};

// The first check of a creation and of an edit. On success startDate and endDate hold the entered
// day numbers (the end taken from the end boxes, 0 when they do not make a date).
struct Validation {
    Verdict verdict;
    qint32 startDate = 0;
    qint32 endDate = 0;
};
Validation ValidateInformation(const Entry& entry);

// The first year of rows (other than the one named selectedName, compared exactly) that shares a day
// with startDate..endDate refuses; typedName is the name box as typed, for the message.
Verdict CheckOverlap(const std::vector<StoredYear>& rows, qint32 startDate, qint32 endDate, const QString& selectedName,
                     const QString& typedName);

// The name box text must not match, without regard to case and surrounding blanks, the name of any
// year but the one being edited (selectedName, exact); the edited year's own name always passes.
Verdict CheckNameUnique(const std::vector<StoredYear>& rows, const QString& typedName, const QString& selectedName);

// Whether the days from startDate to endDate hold a 29 February (real leap years).
bool HoldsLeapDay(qint32 startDate, qint32 endDate);
// The year spans exactly one year: endDate - startDate is 365 with a 29 February in it, 364 without.
Verdict CheckSpan(qint32 startDate, qint32 endDate);

// The neighbours of a new year: the year that starts first after it and the one that ends last before
// it (first met on ties), the template row and the year named selectedName left out.
struct Neighbours {
    std::optional<StoredYear> following;
    std::optional<StoredYear> preceding;
};
Neighbours FindNeighbours(const std::vector<StoredYear>& rows, qint32 startDate, qint32 endDate,
                          const QString& selectedName);
// The Yes/No warning about a gap of two days or more, the following year first; nothing when the new
// year touches both neighbours (or has none).
std::optional<Notice> TimeGapWarning(const Neighbours& neighbours, qint32 startDate, qint32 endDate);

// How many rows of Departments, Employees and Categories name the year (exactly), active or not.
struct YearContents {
    int departments = 0;
    int employees = 0;
    int categories = 0;
    bool Complete() const { return departments > 0 && employees > 0 && categories > 0; }
};
YearContents CountYearContents(Database& db, const QString& fiscalYear);

// The two Yes/No warnings before a year is created after an incomplete preceding year.
Notice IncompletePreviousYearWarning(const QString& typedName, const QString& previousYear);
Notice CreateWithoutCopyWarning();

// The success text after a year was created: copied from the year named (empty: not copied), the
// very first year, or any other.
QString NewFiscalYearText(const QString& copiedFrom, const QString& typedName, bool firstYear);

}  // namespace FiscalYearRules
