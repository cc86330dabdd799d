#include "platform/AmountFormat.h"

#include <cmath>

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
    text.reserve(before.size() + after.size() + 24);
    text += before;
    AppendNumber(negative ? -amount : amount, text);
    text += after;
    return true;
}

// The digits are Qt's own (the same conversion and rounding as the locale's), set out with the
// locale's separators in groups of three.
void AmountFormat::AppendNumber(double magnitude, QString& text) const {
    const QString digits = QString::number(magnitude, 'f', mDigits);
    const qsizetype integerDigits = mDigits > 0 ? digits.size() - mDigits - 1 : digits.size();
    for (qsizetype i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0) {
            text += mGroupSeparator;
        }
        text += digits[i];
    }
    if (mDigits > 0) {
        text += mDecimalPoint;
        text += QStringView(digits).mid(integerDigits + 1);
    }
}
