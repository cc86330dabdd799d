#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>
#include <random>

#include "platform/AmountFormat.h"
#include "platform/Platform.h"

namespace {

// Amounts where a currency text goes wrong first: both zeros, halves at the rounding digit (written
// exactly in binary, so the rounding rule shows), carries into a new digit, every count of integer
// digits up to the largest amounts, a float rate times a total as the cost reports make them, and
// what is not a number at all.
QList<double> Amounts() {
    QList<double> amounts{0.0,
                          -0.0,
                          0.004,
                          0.005,
                          0.125,
                          0.375,
                          0.625,
                          0.875,
                          2.5,
                          9.5,
                          999.5,
                          3.125,
                          3.3333334,
                          9.995,
                          10.0,
                          99.995,
                          999.995,
                          1234.5,
                          12345.678,
                          1234567.891,
                          99999999.999,
                          123456789012.34,
                          1e14,
                          1e15 - 0.5,
                          1e15,
                          1e20,
                          std::numeric_limits<double>::max(),
                          static_cast<double>(12.3456f) * (1.0 / 3.0),
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    double integer = 0;
    for (int n = 1; n <= 17; ++n) {
        integer = integer * 10 + n % 10;
        amounts << integer << integer + 0.125 << std::pow(10.0, n) - 0.004;
    }
    // And a seeded sweep over the magnitudes of real costs and beyond.
    std::mt19937_64 random(20261226);
    std::uniform_real_distribution<double> exponent(-3.0, 15.0);
    for (int i = 0; i < 3000; ++i) {
        amounts << std::pow(10.0, exponent(random));
    }
    for (const double a : QList<double>(amounts)) {
        amounts << -a;
    }
    return amounts;
}

}  // namespace

// Under the locales the program meets, one whose currency has no decimals (a half carries into the
// units), and two the fast form cannot reproduce (other digits, other groups), every amount's text
// is the locale's own, as are the decimal hours.
TEST(AmountFormat, WritesExactlyWhatTheLocaleWrites) {
    const QList<QLocale> locales{QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::French, QLocale::Canada),
                                 QLocale::c(),
                                 QLocale::system(),
                                 QLocale(QLocale::Japanese, QLocale::Japan),
                                 QLocale(QLocale::Hindi, QLocale::India),
                                 QLocale(QLocale::Arabic, QLocale::Egypt)};
    const QList<double> amounts = Amounts();
    for (const QLocale& locale : locales) {
        const AmountFormat format(locale);
        int differences = 0;
        for (const double amount : amounts) {
            const QString expected = locale.toCurrencyString(amount);
            const QString text = format.Money(amount);
            if (text != expected && ++differences <= 5) {
                ADD_FAILURE() << locale.name().toStdString() << " " << amount << ": " << text.toStdString()
                              << " instead of " << expected.toStdString();
            }
            EXPECT_EQ(format.DecimalHours(amount), Platform::DecimalHoursIn(locale, amount));
        }
        EXPECT_EQ(differences, 0) << locale.name().toStdString();
    }
}

// The samples the reports show, so a change in the locale data would be seen here too.
TEST(AmountFormat, ShowsTheCurrencyForms) {
    const AmountFormat english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english.Money(3.125), "$3.13") << "a half rounds up";
    EXPECT_EQ(english.Money(1234567.891), "$1,234,567.89");
    EXPECT_EQ(english.Money(-5), "($5.00)");
    EXPECT_EQ(english.Money(0), "$0.00");
    const AmountFormat french(QLocale(QLocale::French, QLocale::Canada));
    EXPECT_EQ(french.Money(1234.5), QString::fromUtf8("1\u00a0234,50\u00a0$"));
    EXPECT_EQ(french.DecimalHours(7.5), "7,50");
    const AmountFormat c(QLocale::c());
    EXPECT_EQ(c.Money(-1234.5), "-1234.50");
}
