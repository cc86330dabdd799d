/*
 * Turns bar positions, typed durations and conversion factors into minutes, day fractions and hour
 * totals, and builds the English or French messages that go with them. A bar position becomes a
 * minute through BarMinute, two minutes become hours and minutes through SpanBetween, and
 * ComputeTotals turns hours, minutes, factor and number of dates into the totals. On the message
 * side a builder picks the wording, Make packs it into a Notice, and Show displays it and hands
 * back the answer code that IsYes reads. No result is kept between calls, so the functions depend
 * on their arguments, the constants below and, for captions and months, the regional formats.
 */
#include "records/AttendanceRecordRules.h"

#include <QTime>
#include <cmath>

#include "core/DayNumbers.h"
#include "core/Duration.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"

namespace AttendanceRecordRules {

namespace {

// The position in this table is the item index that Factor, FactorText and FactorIndexOf share, so
// reordering or inserting a value changes what an index already held by a caller means. The array
// size is kFactorCount: an extra value does not compile, but a shorter list would silently end in
// zeros.
constexpr float kFactors[kFactorCount] = {1.00f, 1.25f, 1.33f, 1.50f, 1.67f, 1.75f, 2.00f, 2.25f, 2.33f,
                                          2.50f, 2.67f, 2.75f, 3.00f, 3.25f, 3.33f, 3.50f, 3.67f, 3.75f};
constexpr int kMinutesPerDay = 1440;
// One break ends a line of a message; two breaks leave a blank line between paragraphs.
const QString kBreak = QStringLiteral("\r\n");
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");

// Title comes before text here, and both are QString, so swapping them compiles. The three
// captions stay empty; a builder that picks a button set from 11 to 13 must fill them itself, as
// OtherRecordsOnDate does.
Notice Make(const QString& title, const QString& text, int buttons, int picture) {
    Notice n;
    n.title = title;
    n.text = text;
    n.buttons = buttons;
    n.picture = picture;
    return n;
}

// The button set of a question depends on the language. Both values lie outside 11 to 13, so Show
// sends no captions of its own with them.
int YesNo(bool english) {
    return english ? 4 : 9;
}

QString Warning(bool english) {
    return Tr2(english, "Warning!...", "Mise en garde!...");
}

// The French title is the same as that of Warning; only the English one differs, telling a refusal
// apart from a caution.
QString UnableOrCaution(bool english) {
    return Tr2(english, "Unable to proceed!...", "Mise en garde!...");
}

// Nothing is trimmed: an empty first name leaves a leading blank in the message.
QString Name(const QString& firstName, const QString& familyName) {
    return firstName + QLatin1Char(' ') + familyName;
}

}  // namespace

// An index outside the table, such as -1, gives the neutral factor, so a multiplication by it
// leaves the hours unchanged instead of reading past the array.
float Factor(int index) {
    return (index >= 0 && index < kFactorCount) ? kFactors[index] : 1.0f;
}

QString FactorText(int index) {
    // Two fixed decimals keep the items the same width: index 3 gives " x 1.50". The %1 form of
    // arg formats without the locale, so the separator is a point on every machine.
    return QStringLiteral(" x %1").arg(static_cast<double>(Factor(index)), 0, 'f', 2);
}

std::optional<int> FactorIndexOf(double stored) {
    // Rounding a NaN or an infinity to an integer has no defined value, so such a factor is turned
    // away before llround.
    if (!std::isfinite(stored)) {
        return std::nullopt;
    }
    // Comparing whole hundredths avoids testing a float against a double for equality, since 1.33f
    // widened to double is not 1.33. A stored 1.3333 becomes 133 and matches index 2; a stored
    // 1.34 becomes 134 and matches nothing.
    const long long wanted = std::llround(stored * 100.0);
    for (int i = 0; i < kFactorCount; ++i) {
        if (std::llround(static_cast<double>(kFactors[i]) * 100.0) == wanted) {
            return i;
        }
    }
    return std::nullopt;
}

// The position is first rounded to a whole second, and only then are the seconds dropped. Position
// 3542 is 30602.88 seconds, rounded to 30603, which gives minute 510 (08:30). The highest
// position, 9999, gives 86391 seconds and so minute 1439, never 1440.
int BarMinute(int value) {
    const long seconds = std::lround(static_cast<double>(value) * 8.64);
    return static_cast<int>(seconds / 60);
}

int SmallestBarForMinute(int minute) {
    // The search starts two positions below the estimate because BarMinute rounds to the second,
    // so a position just under the exact one may already show the minute. For 510 the estimate is
    // 3541 and the search runs from 3539 to 3542, the first that shows 510. For minute 0 the
    // estimate would go negative, hence the max with 0.
    int v = std::max(0, static_cast<int>(std::floor(minute * 60 / 8.64)) - 2);
    // A minute is almost seven positions wide, so the loop ends after a few steps for a minute of
    // the day. A minute beyond 1439 stops at kBarMaximum rather than running on.
    while (v < kBarMaximum && BarMinute(v) < minute) {
        ++v;
    }
    return v;
}

int StoredMinute(double fraction) {
    // NaN and both infinities give midnight, as zero and negative fractions do; even a positive
    // infinity does not give the last minute. The finite test must come before llround, which has
    // no defined result for them.
    if (!std::isfinite(fraction) || fraction <= 0) {
        return 0;
    }
    // Rounding to the nearest minute undoes the six-decimal rounding of TimeFraction: 0.354167
    // times 1440 is 510.0005, which gives 510 again. Truncating could lose a minute where the
    // stored fraction was rounded down. A fraction of 0.9999 rounds to 1440, one past the day, and
    // is brought back to 1439.
    const long long minute = std::llround(fraction * kMinutesPerDay);
    // The last minute a bar can show.
    return static_cast<int>(std::min<long long>(minute, BarMinute(kBarMaximum)));
}

float TimeFraction(int minute) {
    // The rounding is done in double and the result narrowed to float last. For 510 the quotient
    // 0.3541667 becomes 354166.67, then 354167, then 0.354167.
    return static_cast<float>(std::round(static_cast<double>(minute) / kMinutesPerDay * 1e6) / 1e6);
}

QString BarCaption(int value) {
    // The caption is built from the whole minute rather than from the position's seconds, so it
    // shows the same minute that BarMinute gives to the other calculations. The highest minute is
    // 1439, so addSecs does not wrap past midnight.
    return Platform::TheRegionalFormats().TwelveHourTime(QTime(0, 0).addSecs(BarMinute(value) * 60));
}

std::optional<Span> SpanBetween(int startMinute, int endMinute) {
    // Equal minutes count as no span, and a span across midnight is not supported: 22:00 to 06:00
    // gives nothing.
    if (startMinute >= endMinute) {
        return std::nullopt;
    }
    // From 510 to 1000 the span is 490 minutes, giving 8 hours and 10 minutes.
    const int span = endMinute - startMinute;
    return Span{span / 60, span % 60};
}

// An empty box and a refused one must be told apart by the caller: the first gives 0, the second
// gives no value.
std::optional<int> WholeNumber(const QString& text) {
    if (text.isEmpty()) {
        return 0;
    }
    if (!AcceptableDurationText(text)) {
        return std::nullopt;
    }
    // The check above has already limited the text to digits and to 32767, so the conversion
    // cannot fail or overflow. Leading zeros are read as decimal: "007" gives 7.
    return text.toInt();
}

// The text is judged as a whole, so one bad character refuses a complete paste. The limit applies
// to the number and not to its length: "00032767" passes and "32768" does not.
bool AcceptableDurationText(const QString& text) {
    for (const QChar c : text) {
        // The comparison with '0' and '9' admits ASCII digits alone; signs, blanks, separators and
        // the digits of other scripts are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    // An empty text must pass, or a box could not be cleared; without this line toLongLong would
    // report a failure for it.
    if (text.isEmpty()) {
        return true;
    }
    // A run of digits too long for 64 bits makes toLongLong clear ok, so it is refused instead of
    // being compared with a meaningless number.
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok && n <= kLargestWholeNumber;
}

QString CommentWithoutLineBreaks(const QString& text) {
    QString out = text;
    // The pair is replaced before its single characters, so a Windows line break leaves one blank
    // and not two. Two breaks in a row still leave two blanks, as nothing is merged afterwards.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QChar::LineSeparator, QLatin1Char(' '));
    out.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return out;
}

// With wholeDay set, hours and minutes are ignored and hoursPerWorkingDay takes their place. A
// dateCount of 0 gives a total of 0 but still a valid recordTotal, since that one does not depend
// on the dates. For example, 7 hours 30 at factor 1.50 over 3 dates gives 11.25 for a record and
// 33.75 in total.
Totals ComputeTotals(int hours, int minutes, bool wholeDay, float hoursPerWorkingDay, float factor, int dateCount) {
    Totals t;
    const float n = static_cast<float>(dateCount);
    if (wholeDay) {
        t.recordTotal = factor * hoursPerWorkingDay;
        // The total is multiplied out from its own terms rather than from recordTotal. In single
        // precision the order of the products can change the last digit, so regrouping them may
        // alter the value.
        t.totalConverted = n * hoursPerWorkingDay * factor;
    } else {
        const float d = ConvertHoursAndMinutes(static_cast<float>(hours), static_cast<float>(minutes)).decimalHours;
        t.recordTotal = factor * d;
        t.totalConverted = n * d * factor;
    }
    // The text is made from the unrounded total, after the factor and the dates have been applied,
    // so the text and the number describe the same value.
    t.text = FormatHoursText(t.totalConverted);
    return t;
}

// The conversion factor plays no part here: this is the time before conversion, whereas
// recordTotal of ComputeTotals includes the factor. Both go through ConvertHoursAndMinutes, so
// they start from the same decimal hours.
float TimeEntered(bool wholeDay, float hoursPerWorkingDay, int hours, int minutes) {
    if (wholeDay) {
        return hoursPerWorkingDay;
    }
    return ConvertHoursAndMinutes(static_cast<float>(hours), static_cast<float>(minutes)).decimalHours;
}

Span BoxesOfTimeEntered(float timeEntered) {
    // The sign is dropped, so a negative duration fills the boxes with its positive amount, which
    // suits boxes that accept digits only. Only the numeric parts of the result are used, not its
    // text.
    const FormattedDuration f = FormatDuration(std::fabs(timeEntered), false, 0, QStringLiteral("English"));
    return Span{static_cast<int>(f.hours), static_cast<int>(f.minutes)};
}

bool LongerThanWorkingDay(int hours, int minutes, float hoursPerWorkingDay) {
    // Written as a negated test so that a NaN is caught together with zero and negative hours;
    // with no usable working day there is nothing to exceed.
    if (!(hoursPerWorkingDay > 0)) {
        return false;
    }
    // An equal duration is not longer: 7 hours 30 against a working day of 7.5 gives false. The
    // factor is not considered.
    return ConvertHoursAndMinutes(static_cast<float>(hours), static_cast<float>(minutes)).decimalHours >
           hoursPerWorkingDay;
}

qint16 Show(const Notice& n) {
    // Ask takes the text before the title, the reverse of Make. Both are strings, so a swap would
    // compile and show them in each other's place.
    MessageRequest r = Ask(n.text, n.title, n.buttons, n.picture);
    // The button sets 11, 12 and 13 stand for one, two and three buttons with captions of their
    // own. Subtracting 10 gives how many to pass: 13 keeps all three, 11 only the first. For other
    // sets any captions in the notice are ignored.
    if (n.buttons >= 11 && n.buttons <= 13) {
        r.ownCaptions = QStringList{n.caption1, n.caption2, n.caption3}.mid(0, n.buttons - 10);
    }
    return ShowMessageBox(r).code;
}

// ---- Record commands ----

Notice WeekViewRefusal(bool english) {
    // Button set 0 asks nothing: like the other refusals below, this notice only informs, and its
    // answer carries no decision.
    return Make(Tr2(english, "Sorry!...", "Désolé!..."),
                Tr2(english,
                    "Attendance records can only be created, modified or removed within the annual or the monthly "
                    "calendar!",
                    "Les entrées d'absentéisme ne peuvent être créées, modifiées ou annulées qu'à l'intérieur des "
                    "calendriers annuels ou mensuels!"),
                0, kPictureWarning);
}

Notice ClosedYearRefusal(bool english, const QString& fiscalYear) {
    // The year is joined with + and not put in with arg, so a percent sign in a stored name stays
    // as it is. The other builders treat names, categories and groups the same way.
    const QString text =
        english ? QStringLiteral("Fiscal year ") + fiscalYear + QStringLiteral(" has been closed!") + kTwoBreaks +
                      QStringLiteral("You can no longer add, modify or remove records under that fiscal year.")
                : QString::fromUtf8("L'année fiscale ") + fiscalYear + QString::fromUtf8(" est fermée!") + kTwoBreaks +
                      QString::fromUtf8(
                          "Vous ne pouvez par conséquent effectuer aucun changement à l'information "
                          "contenue dans cette année fiscale.");
    return Make(Tr2(english, "Unable to proceed!...", "Opération refusée!..."), text, 0, kPictureWarning);
}

Notice DateOutsideYear(bool english, const QString& fiscalYear, const QString& startDate, const QString& endDate,
                       const QString& date) {
    // The dates are inserted as received, so the caller decides their format; YearRefusal is the
    // caller here that formats them.
    const QString text =
        english ? QStringLiteral("Fiscal year ") + fiscalYear + QStringLiteral(" runs from ") + startDate +
                      QStringLiteral(" to ") + endDate + QStringLiteral("!") + kTwoBreaks + date +
                      QStringLiteral(
                          " lies outside that fiscal year: no attendance record can be added, modified or removed "
                          "on that date under it.")
                : QString::fromUtf8("L'année fiscale ") + fiscalYear + QString::fromUtf8(" s'étend du ") + startDate +
                      QString::fromUtf8(" au ") + endDate + QStringLiteral("!") + kTwoBreaks +
                      QString::fromUtf8("Le ") + date +
                      QString::fromUtf8(
                          " ne fait pas partie de cette année fiscale: aucune entrée d'absentéisme ne peut y être "
                          "créée, modifiée ou annulée.");
    return Make(Tr2(english, "Unable to proceed!...", "Opération refusée!..."), text, 0, kPictureWarning);
}

Notice YearRefusal(bool english, const QString& fiscalYear, const FiscalYearGuard::Verdict& verdict) {
    // Every verdict other than DateOutside ends as the closed-year message, even one without a
    // refusal. Call this only once the write has been refused.
    if (verdict.refusal != FiscalYearGuard::Refusal::DateOutside) {
        return ClosedYearRefusal(english, fiscalYear);
    }
    // As the record window lists its dates: the same in either language, whatever the machine's locale.
    const auto shown = [](qint32 day) { return DateFromDayNumber(day).toString(QStringLiteral("yyyy/MM/dd")); };
    // Start, end and offending date are all strings once formatted, so their order here is what
    // keeps the sentence true.
    return DateOutsideYear(english, fiscalYear, shown(verdict.startDate), shown(verdict.endDate),
                           shown(verdict.outsideDate));
}

Notice NoEmployee(bool english) {
    return Make(UnableOrCaution(english),
                Tr2(english, "You must first select an employee name from the «Employees» list!",
                    "Vous devez d'abord sélectionner un employé dans la liste des employés!"),
                0, kPictureWarning);
}

Notice NoCategory(bool english) {
    return Make(UnableOrCaution(english),
                Tr2(english, "You must first select a category from the «Categories» list!",
                    "Vous devez d'abord sélectionner une catégorie dans la liste des catégories!"),
                0, kPictureWarning);
}

// The plural form belongs to creation, where several dates can be picked; NoDate is its
// counterpart for a modification, which concerns a single date.
Notice NoDates(bool english) {
    return Make(UnableOrCaution(english),
                Tr2(english, "You must specify the dates under which attendance records are to be created!",
                    "Vous devez d'abord sélectionner les dates où les absences doivent être enregistrées!"),
                0, kPictureWarning);
}

Notice NoDate(bool english) {
    return Make(UnableOrCaution(english),
                Tr2(english, "You must specify the date of the attendance record to be modified!",
                    "Vous devez d'abord sélectionner la date de l'absence devant être modifiée!"),
                0, kPictureWarning);
}

Notice NothingMarked(bool english) {
    return Make(UnableOrCaution(english),
                Tr2(english, "You must select at least one attendance record to be removed!",
                    "Vous devez sélectionner au moins une entrée d'absentéisme devant être annulée!"),
                0, kPictureWarning);
}

// The three instruction texts are plain strings and not notices, so they do not go through Show.
// Each tells the user to click the same command again once the dates are picked.
QString CreateInstructions(bool english) {
    return Tr2(english,
               "CLICK ON THE DATES WHERE ATTENDANCE RECORDS ARE TO BE RECORDED AND THEN CLICK «CREATE RECORDS» "
               "AGAIN...",
               "CLIQUEZ SUR LES DATES OÙ LES ABSENCES DOIVENT ÊTRE ENREGISTRÉES ET CLIQUEZ SUR «CRÉER ABSENCE(S)» À "
               "NOUVEAU...");
}

QString ModifyInstructions(bool english) {
    return Tr2(english, "CLICK ON THE DATE OF THE RECORD TO BE MODIFIED AND THEN CLICK ON «MODIFY RECORD» AGAIN..",
               "CLIQUEZ SUR LA DATE DE L'ENTRÉE D'ABSENTÉISME À MODIFIER ET CLIQUEZ SUR «MODIFIER ABSENCE» À "
               "NOUVEAU...");
}

QString RemoveInstructions(bool english) {
    return Tr2(english, "CLICK ON THE DATES OF THE RECORDS TO BE REMOVED AND THEN CLICK ON «REMOVE RECORDS» AGAIN..",
               "CLIQUEZ SUR LES DATES DES ENTRÉES D'ABSENTÉISME À ANNULER ET CLIQUEZ SUR «ANNULER ABSENCE(S)» À "
               "NOUVEAU...");
}

Notice ConfirmRemoval(bool english, const QString& firstName, const QString& familyName, const QString& category,
                      const QString& dates) {
    // The dates go in unchanged at the end, so the closing comma and blank left by RemovalDates
    // stay visible in the message.
    const QString text =
        english ? QStringLiteral("Remove the following record(s) from your database?") + kTwoBreaks +
                      QStringLiteral("Employee: ") + Name(firstName, familyName) + kBreak +
                      QStringLiteral("Category: ") + category + kBreak + QStringLiteral("Date(s):  ") + dates
                : QString::fromUtf8("Voulez-vous annuler les entrées d'absentéisme suivantes?") + kTwoBreaks +
                      QString::fromUtf8("Employé: ") + Name(firstName, familyName) + kBreak +
                      QString::fromUtf8("Catégorie: ") + category + kBreak + QStringLiteral("Date(s):  ") + dates;
    return Make(Tr2(english, "Please confirm...", "Veuillez confirmer..."), text, YesNo(english), kPictureWarning);
}

Notice RemovalDone(bool english, int removed, int marked) {
    // The two numbers fill %1 and %2 in turn. Chaining arg is sound here because a number cannot
    // bring in a new placeholder. The removed count may be lower than the marked one, and the
    // message shows both.
    const QString text =
        english ? QStringLiteral("%1 records out of %2 have been removed!").arg(removed).arg(marked)
                : QString::fromUtf8("%1 entrées d'absentéisme sur %2 ont été annulées!").arg(removed).arg(marked);
    return Make(Tr2(english, "Operation completed!...", "Opération complétée!..."), text, 0, kPictureCongratulating);
}

// The order of the vector is kept and duplicates are not merged; an empty vector gives an empty
// text. The year is left out, so the same day of two years reads alike.
QString RemovalDates(const std::vector<qint32>& dates) {
    QString out;
    for (qint32 d : dates) {
        const QDate date = DateFromDayNumber(d);
        // The day is padded with a zero to two digits, so the fifth shows as "05-" before the
        // month.
        out += QStringLiteral("%1-").arg(date.day(), 2, 10, QLatin1Char('0')) +
               Platform::TheRegionalFormats().MonthAbbreviation(date.month()) + QStringLiteral(", ");
    }
    return out;
}

// ---- Checks on a picked date ----

Notice OtherRecordsOnDate(bool english, const QString& firstName, const QString& familyName, const QString& longDate,
                          const std::vector<ListedRecord>& records) {
    QString text = english ? QStringLiteral("The following attendance records have been found for ") +
                                 Name(firstName, familyName) + QStringLiteral(" on ") + longDate + QStringLiteral(":")
                           : QString::fromUtf8("Les entrées d'absentéisme suivantes ont été trouvées pour ") +
                                 Name(firstName, familyName) + QString::fromUtf8(" en date du ") + longDate +
                                 QStringLiteral(":");
    // Each record then adds one line with its own break. An empty list is not treated specially:
    // the options would follow the heading directly.
    text += kTwoBreaks;
    for (const ListedRecord& r : records) {
        // The duration is formatted from its five-decimal text, as the formatter takes it.
        const QString duration = r.wholeDay ? QStringLiteral("Whole day")
                                            : FormatDuration(QString::number(static_cast<double>(r.totalTime), 'f', 5),
                                                             false, 0, QStringLiteral("English"))
                                                  .text;
        text += (english ? QStringLiteral(" -  Category:  ") : QString::fromUtf8(" -  Catégorie:  ")) + r.category +
                (english ? QStringLiteral(" ...... Duration:  ") : QString::fromUtf8(" ...... Durée:  ")) + duration +
                kBreak;
    }
    // The last record has already ended its line, so this one break is enough to leave a blank
    // line before the options.
    text += kBreak + Tr2(english, "Select one of the following options:", "Sélectionnez l'une des options suivantes:");
    // Button set 13 needs three captions, which Show passes on in this order. Changing the order
    // of the captions changes which button stands for which action, so whoever reads the answer
    // must change with it.
    Notice n = Make(Warning(english), text, 13, kPictureWarning);
    n.caption1 = Tr2(english, "Remove those records", "Retirer ces entrées");
    n.caption2 = Tr2(english, "Add record anyway", "Créer entrée additionnelle");
    n.caption3 = Tr2(english, "Cancel operation", "Annuler opération");
    return n;
}

Notice IncompleteRemoval(bool english, int removed, int listed) {
    // The arg calls bind to the literal just before them and not to the whole sum, since a member
    // call comes before +. Removed fills %1 and listed fills %2.
    const QString text =
        english ? QStringLiteral("The conflicting attendance records COULD NOT all be removed (%1 removed out of %2)!")
                          .arg(removed)
                          .arg(listed) +
                      kTwoBreaks +
                      QString::fromUtf8(
                          "You might want to try and remove them by selecting them individually and "
                          "then using the «Remove Records» button!")
                : QString::fromUtf8(
                      "Les entrées d'absentéisme conflictuelles n'ont pu être toutes éliminées (%1 "
                      "éliminées sur %2)!")
                          .arg(removed)
                          .arg(listed) +
                      kTwoBreaks +
                      QString::fromUtf8(
                          "Vous pouvez tenter de les retirer de votre base de données en les "
                          "sélectionnant individuellement et en utilisant le bouton «Enlever "
                          "absence(s)»!");
    return Make(Tr2(english, "An error has occured!...", "Une erreur est survenue!..."), text, 0, kPicturePaniquing);
}

// The weekday counts from 1 for Sunday to 7 for Saturday. QDate::dayOfWeek counts from 1 for
// Monday, so its result must be converted first: passed directly, a Monday would be named Sunday.
Notice NotAWorkingDay(bool english, int weekday, const QString& firstName, const QString& familyName) {
    static const char* const kEnglish[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    static const char* const kFrench[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
    // The clamp keeps the index inside both arrays: 0 reads as Sunday and 8 as Saturday instead of
    // reaching past the ends.
    const int w = std::clamp(weekday, 1, 7) - 1;
    const QString text =
        english ? QStringLiteral("You are about to create an attendance record on a ") +
                      QString::fromUtf8(kEnglish[w]) + QStringLiteral(" for ") + Name(firstName, familyName) +
                      QStringLiteral(". According to your records, this employee doesn't work that day!") + kTwoBreaks +
                      QStringLiteral("Proceed anyway?")
                : QString::fromUtf8("Vous vous apprêtez à créer une absence un ") + QString::fromUtf8(kFrench[w]) +
                      QStringLiteral(" pour ") + Name(firstName, familyName) +
                      QString::fromUtf8(". Selon votre base de données, cet employé ne travaille pas ce jour là!") +
                      kTwoBreaks + QString::fromUtf8("Souhaitez-vous continuer?");
    return Make(Warning(english), text, YesNo(english), kPictureWarning);
}

// The holiday name is shown between parentheses as given; an empty name would leave an empty pair.
Notice HolidayQuestion(bool english, const QString& longDate, const QString& holidayName) {
    const QString text = english
                             ? QStringLiteral("You are about to create an attendance record on ") + longDate +
                                   QStringLiteral(" which is a holiday (") + holidayName + QStringLiteral(")!") +
                                   kTwoBreaks + QStringLiteral("Proceed anyway?")
                             : QString::fromUtf8("Vous vous apprêtez à créer une absence en date du ") + longDate +
                                   QString::fromUtf8(" qui est un congé férié (") + holidayName + QStringLiteral(")!") +
                                   kTwoBreaks + QString::fromUtf8("Souhaitez-vous continuer?");
    return Make(Warning(english), text, YesNo(english), kPictureWarning);
}

// This informs and does not ask: with button set 0 the user cannot refuse the date here, unlike in
// MinimumStaffNotMet.
Notice GroupNotFound(bool english, const QString& firstName, const QString& familyName, const QString& group) {
    const QString text =
        english ? QStringLiteral("The group in which ") + Name(firstName, familyName) + QStringLiteral(" belongs (") +
                      group + QStringLiteral(") could not be found in your database!") + kTwoBreaks +
                      QStringLiteral(
                          "As a result, it will not be possible for the system to warn you in the event "
                          "that this employee's absence would affect his/her group!")
                : QString::fromUtf8("Le groupe auquel ") + Name(firstName, familyName) +
                      QString::fromUtf8(" appartient (") + group +
                      QString::fromUtf8(") n'a pu être trouvé dans votre base de données!") + kTwoBreaks +
                      QString::fromUtf8(
                          "Conséquemment, il ne sera pas possible au système de vous prévenir dans "
                          "l'éventualité où l'absence de cet employé affecterait son groupe!");
    return Make(Warning(english), text, 0, kPictureWarning);
}

Notice SmallGroup(bool english, const QString& group, int minimum, int size) {
    // The arg calls apply to the middle literal only, before the group name is joined, so a name
    // containing "%1" is not altered. Minimum fills %1 and size fills %2; both are int, so
    // swapping them would compile and reverse the meaning.
    const QString text = english ? QString::fromUtf8("The minimum staff required for the group «") + group +
                                       QString::fromUtf8(
                                           "» is %1 employees. However, you have only associated %2 employees to that "
                                           "group!")
                                           .arg(minimum)
                                           .arg(size) +
                                       kTwoBreaks +
                                       QString::fromUtf8(
                                           "If you want to rely on «Tolvane» to prevent staff shortages, you should "
                                           "either lower your minimum staff requirement or associate more employees to "
                                           "the group ") +
                                       group + QStringLiteral(".")
                                 : QString::fromUtf8("Le personnel minimum requis pour le groupe «") + group +
                                       QString::fromUtf8(
                                           "» est de %1 employés. Cependant, vous n'avez associé que %2 employés à ce "
                                           "même groupe!")
                                           .arg(minimum)
                                           .arg(size) +
                                       kTwoBreaks +
                                       QString::fromUtf8(
                                           "Si vous voulez compter sur «Tolvane» pour prévenir les insuffisances de "
                                           "personnel, vous devriez alors réduire votre personnel minimum requis ou "
                                           "associer plus d'employés au groupe ") +
                                       group + QStringLiteral(".");
    return Make(Warning(english), text, 0, kPictureWarning);
}

// The count of absent employees and the minimum are both int at opposite ends of the list, so take
// care not to exchange them. Neither is checked against the other here: the caller decides that
// the question applies.
Notice MinimumStaffNotMet(bool english, int absent, const QString& group, const QString& longDate,
                          const QString& firstName, const QString& familyName, int minimum) {
    const QString text =
        english ? QString::number(absent) + QString::fromUtf8(" employees from the group «") + group +
                      QString::fromUtf8("» are absent on ") + longDate + QStringLiteral("!") + kTwoBreaks +
                      QStringLiteral("If you let ") + Name(firstName, familyName) +
                      QStringLiteral(
                          " take time off on that date, your minimum staff requirement (%1 employees) will "
                          "not be met.")
                          .arg(minimum) +
                      kTwoBreaks + QStringLiteral("Proceed anyway?")
                : QString::number(absent) + QString::fromUtf8(" des employés du groupe «") + group +
                      QString::fromUtf8("» sont absents en date du ") + longDate + QStringLiteral("!") + kTwoBreaks +
                      QStringLiteral("Si vous laissez ") + Name(firstName, familyName) +
                      QString::fromUtf8(
                          " s'absenter ce jour là, votre personnel minimum requis (%1 employés) ne sera "
                          "pas respecté.")
                          .arg(minimum) +
                      kTwoBreaks + QString::fromUtf8("Souhaitez-vous continuer?");
    return Make(Warning(english), text, YesNo(english), kPictureWarning);
}

// ---- The attendance-record window ----

QString WindowCaption(bool english) {
    return Tr2(english, "Create or edit attendance records", "Création ou modification d'absences");
}

// An empty duration box reads as 0 in WholeNumber, not as an error, so the caller has to recognise
// a missing duration from the resulting numbers or texts.
Notice MissingDuration(bool english) {
    return Make(Tr2(english, "Data entry error!...", "Information manquante!..."),
                Tr2(english, "You must specify a duration for the attendance records!",
                    "Vous devez d'abord spécifier la durée des absences!"),
                0, kPictureWarning);
}

// The question that goes with LongerThanWorkingDay. The hours arrive as formatted text and the
// unit is added here, so the caller must not include it.
Notice LongerThanWorkingDayQuestion(bool english, const QString& firstName, const QString& familyName,
                                    const QString& hoursPerDay) {
    const QString text =
        english ? QStringLiteral(
                      "The duration of the attendance records you are about to create exceed the duration "
                      "of ") +
                      Name(firstName, familyName) + QStringLiteral("'s working day (") + hoursPerDay +
                      QStringLiteral(" hours)!") + kTwoBreaks + QStringLiteral("Proceed anyway?")
                : QString::fromUtf8(
                      "La durée des entrées d'absentéisme que vous vous apprêtez à créer excède la durée "
                      "de la journée de travail de ") +
                      Name(firstName, familyName) + QStringLiteral(" (") + hoursPerDay +
                      QString::fromUtf8(" heures)!") + kTwoBreaks + QString::fromUtf8("Souhaitez-vous continuer?");
    return Make(Warning(english), text, YesNo(english), kPictureWarning);
}

// Meant for leaving the window before anything is written: both wordings state that nothing was
// created or modified.
Notice ExitQuestion(bool english, bool modify) {
    const QString text = modify ? Tr2(english, "No modification has been processed! Exit anyway?",
                                      "Aucune modification n'a été effectuée! Souhaitez-vous tout-de-même quitter?")
                                : Tr2(english, "No attendance records have been created! Exit anyway?",
                                      "Aucune entrée d'absentéisme n'a été créée! Souhaitez-vous tout-de-même "
                                      "quitter?");
    return Make(Tr2(english, "Please confirm!...", "Veuillez confirmer!..."), text, YesNo(english), kPictureWarning);
}

Notice ConfirmWrite(bool english, bool modify, const QString& firstName, const QString& familyName,
                    const QString& category, const QString& convertedTime, const QString& datesText) {
    QString text = modify ? Tr2(english, "Proceed with the following modification?",
                                "Voulez-vous créer les entrées d'absentéisme suivantes?")
                          : Tr2(english, "Add the following record(s) to your database?",
                                "Voulez-vous créer les entrées d'absentéisme suivantes?");
    // The duration is shown as received. The text of ComputeTotals covers the picked dates
    // together, so for 3 dates of 11.25 hours it stands for 33.75 hours and not for one record.
    text += kTwoBreaks + Tr2(english, "Employee: ", "Employé: ") + Name(firstName, familyName) + kBreak +
            Tr2(english, "Category: ", "Catégorie: ") + category + kBreak +
            Tr2(english, "Total duration: ", "Durée totale: ") + convertedTime + kBreak;
    // A modification has one date, which stays on the line of its label; a creation can have many,
    // so its list starts on a line of its own.
    if (modify) {
        text += Tr2(english, "Attendance record date: ", "Date de l'absence: ") + datesText;
    } else {
        text += Tr2(english, "Attendance record date(s):", "Dates des entrées d'absentéisme:") + kBreak + datesText;
    }
    return Make(Tr2(english, "Please confirm...", "Veuillez confirmer..."), text, YesNo(english), kPicturePresenting);
}

// The number written matters only for a creation; a modification ignores it. One record has its
// own singular sentence, and any other number, 0 included, takes the plural, so a failed write
// should be reported through WriteFailed instead.
Notice WriteDone(bool english, bool modify, int written) {
    QString text;
    if (modify) {
        text =
            Tr2(english, "The requested modification has been processed!", "La modification soumise a été effectuée!");
    } else if (written == 1) {
        text = Tr2(english, "The new attendance record was added to your database!",
                   "Cette nouvelle entrée d'absentéisme a été ajoutée à votre base de données!");
    } else {
        text = english ? QStringLiteral("%1 new attendance records were added to your database!.").arg(written)
                       : QString::fromUtf8(
                             "%1 nouvelles entrées d'absentéisme ont été ajoutées à votre base de "
                             "données!")
                             .arg(written);
    }
    return Make(Tr2(english, "Operation successful!...", "Opération complétée!..."), text, 0, kPictureCongratulating);
}

// The wording covers both adding and modifying, and makes no promise about what the database now
// holds.
Notice WriteFailed(bool english) {
    return Make(Tr2(english, "An error has occurred!...", "Une erreur est survenue!..."),
                Tr2(english,
                    "The attendance records you were trying to process could not be added/modified! Please try "
                    "again.",
                    "Les entrées d'absentéisme que vous vouliez créer/ modifier n'ont pu être ajoutées à votre base "
                    "de données! Essayez de nouveau."),
                0, kPicturePaniquing);
}

Notice RecordNotFound(bool english) {
    return Make(Tr2(english, "An error has occurred!...", "Une erreur est survenue!..."),
                Tr2(english,
                    "The attendance record you were trying to modify could not be found in your database! Please "
                    "try again.",
                    "L'entrée d'absentéisme que vous vouliez modifier n'a pu être trouvée dans votre base de "
                    "données! Essayez de nouveau."),
                0, kPicturePaniquing);
}

// Unlike WriteFailed, this states that the original record is unchanged, so it may be shown only
// when the caller knows that nothing of the modification was kept.
Notice ModificationFailed(bool english) {
    return Make(Tr2(english, "An error has occurred!...", "Une erreur est survenue!..."),
                Tr2(english, "The requested modification could not be processed! The original record is unchanged.",
                    "La modification soumise n'a pu être effectuée! L'entrée d'absentéisme est inchangée."),
                0, kPicturePaniquing);
}

}  // namespace AttendanceRecordRules
