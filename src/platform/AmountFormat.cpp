#include "platform/AmountFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Platform.h"

namespace {

// The checks below cover integer parts of 1 to 15 digits; larger amounts go to the locale.
constexpr int kCheckedIntegerDigits = 15;
constexpr double kFastLimit = 1e14;

}  // namespace

AmountFormat::AmountFormat(const QLocale& locale) : mLocale(locale), mDecimalPoint(locale.decimalPoint()) {
    if (locale.zeroDigit() != QLatin1String("0")) {
        return;
    }
    mGroupSeparator =
        locale.numberOptions().testFlag(QLocale::OmitGroupSeparator) ? QString() : locale.groupSeparator();

    // The currency's decimals are the most that the locale's text of 1 holds; what surrounds that
    // number there is the currency form.
    const QString one = locale.toCurrencyString(1.0);
    const QString minusOne = locale.toCurrencyString(-1.0);
    for (int digits = 6; digits >= 0; --digits) {
        const QString number = locale.toString(1.0, 'f', digits);
        const qsizetype at = one.indexOf(number);
        const qsizetype negativeAt = minusOne.indexOf(number);
        if (at < 0 || negativeAt < 0) {
            continue;
        }
        mDigits = digits;
        mPositiveBefore = one.left(at);
        mPositiveAfter = one.mid(at + number.size());
        mNegativeBefore = minusOne.left(negativeAt);
        mNegativeAfter = minusOne.mid(negativeAt + number.size());
        mFast = true;
        break;
    }
    if (!mFast) {
        return;
    }

    // Where the groups go depends only on how many integer digits the rounded amount has: one amount
    // of each count, both signs, plus the rounding's edges, show whether the form found is the locale's.
    QList<double> checks{0.0, 0.004, 0.005, 0.125, 0.375, 0.625, 2.5, 3.125, 9.995, 999.995, 0.994999, 1234.5};
    double integer = 0;
    for (int n = 1; n <= kCheckedIntegerDigits; ++n) {
        integer = integer * 10 + n % 10;
        checks << integer + 0.25 << std::pow(10.0, n) - 0.001;
    }
    for (const double check : checks) {
        for (const double amount : {check, -check}) {
            QString text;
            if (FastMoney(amount, text) && text != locale.toCurrencyString(amount)) {
                mFast = false;
                return;
            }
        }
    }
}

QString AmountFormat::Money(double amount) const {
    QString text;
    if (FastMoney(amount, text)) {
        return text;
    }
    return Platform::MoneyIn(mLocale, amount);
}

QString AmountFormat::DecimalHours(double hours) const {
    QString text = QString::number(hours, 'f', 2);
    if (mDecimalPoint != QLatin1String(".")) {
        text.replace(QLatin1Char('.'), mDecimalPoint);
    }
    return text;
}

// False for what only the locale writes: a negative zero, amounts too large or not finite.
bool AmountFormat::FastMoney(double amount, QString& text) const {
    if (!mFast || !(std::fabs(amount) < kFastLimit) || (amount == 0 && std::signbit(amount))) {
        return false;
    }
    const bool negative = amount < 0;
    const QString& before = negative ? mNegativeBefore : mPositiveBefore;
    const QString& after = negative ? mNegativeAfter : mPositiveAfter;
    std::array<char, 32> digits{};
    const int length = RoundedDigits(negative ? -amount : amount, mDigits, digits);
    const qsizetype integerDigits = mDigits > 0 ? length - mDigits - 1 : length;

    // The whole text is written into one allocation: a cost report writes thousands of them.
    text.resize(before.size() + integerDigits + (integerDigits / 3) * mGroupSeparator.size() + mDecimalPoint.size() +
                mDigits + after.size());
    QChar* out = text.data();
    const auto put = [&out](const QString& part) { out = std::copy(part.cbegin(), part.cend(), out); };
    put(before);
    for (qsizetype i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0) {
            put(mGroupSeparator);
        }
        *out++ = QLatin1Char(digits[static_cast<size_t>(i)]);
    }
    if (mDigits > 0) {
        put(mDecimalPoint);
        for (int i = 0; i < mDigits; ++i) {
            *out++ = QLatin1Char(digits[static_cast<size_t>(integerDigits + 1 + i)]);
        }
    }
    put(after);
    text.truncate(out - text.constData());
    return true;
}

// The magnitude rounded to `decimals` as Qt rounds it: to the nearest, from the exact binary value,
// a half away from zero. The standard conversion rounds as exactly but takes a half to the even
// digit. An exact half is a magnitude whose 2^(decimals + 1) multiple is an odd integer (only those
// end in a 5 just past the last decimal): it is written with that 5, which is then dropped and the
// digits before it carried up.
int AmountFormat::RoundedDigits(double magnitude, int decimals, std::array<char, 32>& digits) {
    // Most amounts, once multiplied by 10^decimals, lie well away from a half: the product's own
    // rounding (half a unit of its last place) cannot carry them across one, so its nearest integer
    // is the rounded amount, written with integer arithmetic.
    constexpr std::array<double, 7> kPowersOfTen{1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals < static_cast<int>(kPowersOfTen.size())) {
        const double product = magnitude * kPowersOfTen[static_cast<size_t>(decimals)];
        if (product < 1e15) {
            const double whole = std::floor(product);
            const double fraction = product - whole;
            const double unit = std::nextafter(product, std::numeric_limits<double>::infinity()) - product;
            if (std::fabs(fraction - 0.5) > 2 * unit) {
                return WrittenUnits(static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0), decimals, digits);
            }
        }
    }
    const double scaled = std::ldexp(magnitude, decimals + 1);
    const bool half = scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0;
    char* const first = digits.data() + 1;  // room for a carry into a new leading digit
    const auto written = std::to_chars(first, digits.data() + digits.size(), magnitude, std::chars_format::fixed,
                                       decimals + (half ? 1 : 0));
    int length = static_cast<int>(written.ptr - first);
    if (!half) {
        std::copy(first, first + length, digits.data());
        return length;
    }
    --length;  // the 5
    if (decimals == 0) {
        --length;  // and the point before it
    }
    char* digit = first + length - 1;
    for (;; --digit) {
        if (*digit == '.') {
            continue;
        }
        if (digit < first) {
            *digit = '1';
            return length + 1;
        }
        if (*digit != '9') {
            ++*digit;
            break;
        }
        *digit = '0';
    }
    std::copy(first, first + length, digits.data());
    return length;
}

// `units` of 10^-decimals as digits, the point before the decimals, at least one integer digit.
int AmountFormat::WrittenUnits(std::uint64_t units, int decimals, std::array<char, 32>& digits) {
    std::array<char, 32> reversed{};
    int count = 0;
    for (int i = 0; i < decimals; ++i) {
        reversed[static_cast<size_t>(count++)] = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0) {
        reversed[static_cast<size_t>(count++)] = '.';
    }
    do {
        reversed[static_cast<size_t>(count++)] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    std::reverse_copy(reversed.begin(), reversed.begin() + count, digits.begin());
    return count;
}
