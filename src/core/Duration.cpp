#include "core/Duration.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Five decimals of an hour: the resolution at which durations are stored and compared.
constexpr double kUnitsPerHour = 100000.0;

// From this magnitude on a single-precision number holds whole numbers only.
constexpr float kWholeNumbersOnly = 16777216.0f;

// The magnitude of a value in whole hundred-thousandths of an hour, rounded halves away from zero.
// A single-precision number stands for the shortest decimal that reads back as it (7.3 for
// 7.30000019...), so that decimal is what gets rounded: rounding the binary value instead would turn
// 1839.2 hours into 1839.19995 and lose a working day of 7.6 hours against it.
double UnitsOf(float value) {
    const float magnitude = std::fabs(value);
    if (magnitude >= kWholeNumbersOnly) {
        return static_cast<double>(magnitude) * kUnitsPerHour;
    }
    char buffer[128];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    qint64 units = 0;
    int fractionDigits = -1;  // -1 while in the whole part
    bool roundUp = false;
    for (const char* p = buffer; p != written.ptr; ++p) {
        if (*p == '.') {
            fractionDigits = 0;
        } else if (fractionDigits < 0) {
            units = units * 10 + (*p - '0');
        } else if (fractionDigits < 5) {
            units = units * 10 + (*p - '0');
            ++fractionDigits;
        } else {
            roundUp = *p >= '5';  // the sixth decimal decides
            break;
        }
    }
    for (int i = std::max(fractionDigits, 0); i < 5; ++i) {
        units *= 10;
    }
    return static_cast<double>(units + (roundUp ? 1 : 0));
}

float RoundToFiveDecimals(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const float rounded = static_cast<float>(UnitsOf(value) / kUnitsPerHour);
    return value < 0 ? -rounded : rounded;
}

// Whole numbers are written without decimals and without a thousands separator, however large.
QString WholeNumber(double value) {
    return QString::number(value, 'f', 0);
}

// The number a text starts with, read the way a typed or stored duration is written: optional blanks,
// an optional sign, digits with an optional decimal point, an optional exponent. Nothing else counts.
float LeadingNumber(const QString& text) {
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    const qsizetype start = i;
    if (i < length && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    bool digits = false;
    while (i < length && text[i] >= u'0' && text[i] <= u'9') {
        ++i;
        digits = true;
    }
    if (i < length && text[i] == u'.') {
        ++i;
        while (i < length && text[i] >= u'0' && text[i] <= u'9') {
            ++i;
            digits = true;
        }
    }
    if (!digits) {
        return 0.0f;
    }
    qsizetype end = i;
    if (i < length && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < length && (text[j] == u'+' || text[j] == u'-')) {
            ++j;
        }
        const qsizetype exponentDigits = j;
        while (j < length && text[j] >= u'0' && text[j] <= u'9') {
            ++j;
        }
        if (j > exponentDigits) {
            end = j;
        }
    }
    // The span is plain ASCII: read as the C locale reads it, the decimal separator always the
    // point, rounded once to the nearest double. Out of range (an overflow, an underflow) reads as 0.
    char buffer[64];
    qsizetype from = start;
    if (text[from] == u'+') {
        ++from;  // from_chars takes no plus sign
    }
    const qsizetype count = end - from;
    double value = 0;
    if (count < static_cast<qsizetype>(sizeof buffer)) {
        for (qsizetype k = 0; k < count; ++k) {
            buffer[k] = static_cast<char>(text[from + k].unicode());
        }
        const std::from_chars_result read = std::from_chars(buffer, buffer + count, value);
        return read.ec == std::errc() ? static_cast<float>(value) : 0.0f;
    }
    bool ok = false;
    value = text.mid(start, end - start).toDouble(&ok);
    return ok ? static_cast<float>(value) : 0.0f;
}

}  // namespace

DurationConversion ConvertHoursAndMinutes(float hours, float minutes) {
    DurationConversion result{};
    result.minutesFraction = RoundToFiveDecimals(minutes / 60.0f);
    result.decimalHours = hours + result.minutesFraction;
    return result;
}

FormattedDuration FormatDuration(float decimalHours, bool showDays, float hoursPerWorkingDay, const QString& language) {
    FormattedDuration result{QString(), 0.0f, 0.0f, false, 0.0f};
    const float value = std::isfinite(decimalHours) ? decimalHours : 0.0f;
    const bool negative = value < 0;

    // The whole computation runs on the value's five decimals as whole units. Taking days off one at
    // a time in single precision drifts by a few units per day, so that 21.9 hours at 7.3 hours a day
    // would come out as two days and a full day's hours; it also never ends once a day is smaller than
    // the value's precision. In whole units the split is exact and immediate for any length.
    double units = UnitsOf(value);

    const bool splitDays = showDays && hoursPerWorkingDay > 0;
    // A working day shorter than one unit still counts as one unit, so the split stays defined.
    const double dayUnits = splitDays ? std::fmax(UnitsOf(hoursPerWorkingDay), 1.0) : 0.0;
    double days = 0;
    if (splitDays) {
        const double rest = std::fmod(units, dayUnits);
        days = (units - rest) / dayUnits;
        units = rest;
    }

    const double fraction = std::fmod(units, kUnitsPerHour);
    double hours = (units - fraction) / kUnitsPerHour;
    // Halves round upward; a fraction that rounds to a full hour is carried.
    int minutes = static_cast<int>(std::floor((fraction * 60.0 + kUnitsPerHour / 2) / kUnitsPerHour));
    if (minutes == 60) {
        hours += 1;
        minutes = 0;
    }
    // The same carry one level up: a rest that rounds to a whole working day is one more day. Sums of
    // single-precision hours fall a little short of whole days (21 days of 7 h 20 min add up to
    // 153.99993), which would otherwise show as 20 days and a full day's 07:20.
    if (splitDays && (hours * 60 + minutes) * kUnitsPerHour >= dayUnits * 60) {
        days += 1;
        hours = 0;
        minutes = 0;
    }

    QString& text = result.text;
    text.reserve(32);
    if (splitDays) {
        result.daysSplit = true;
        result.days = static_cast<float>(days);
        text += WholeNumber(days);
        text += language == QLatin1String("English") ? QLatin1String(" days ") : QLatin1String(" jours ");
    }
    const QString hoursText = WholeNumber(hours);
    if (hoursText.size() < 2) {
        text += u'0';
    }
    text += hoursText;
    text += u':';
    text += QChar(u'0' + minutes / 10);
    text += QChar(u'0' + minutes % 10);
    result.hours = static_cast<float>(hours);
    result.minutes = static_cast<float>(minutes);

    // A small negative value left over from adding and taking away durations shows as nothing at all;
    // "-(00:00)" would read as a debt where there is none.
    const bool showsSomething = result.days > 0 || hours > 0 || minutes > 0;
    if (negative && showsSomething) {
        result.text = QStringLiteral("-(") + result.text + u')';
    }
    return result;
}

FormattedDuration FormatDuration(const QString& decimalHoursText, bool showDays, float hoursPerWorkingDay,
                                 const QString& language) {
    return FormatDuration(LeadingNumber(decimalHoursText), showDays, hoursPerWorkingDay, language);
}

QString FormatHoursText(float decimalHours) {
    return FormatDuration(decimalHours, false, 0.0f, QStringLiteral("English")).text;
}
