#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>

// Money and decimal hours of one locale, for a run that writes thousands of them (a cost report).
// Money(v) is exactly QLocale::toCurrencyString(v) and DecimalHours(h) exactly Platform::DecimalHoursIn;
// what the locale gives (the currency form around the number, its digits, decimal and group
// separators) is read once instead of at every amount.
//
// The currency form is found from the locale's own texts, and the fast path is taken only after it
// wrote, at construction, the same texts as the locale for a table of amounts covering every count
// of integer digits it handles (where groups go depends on that count alone). Any locale it cannot
// reproduce so (other digits, another grouping) and any amount outside that table's reach are
// handed to the locale itself.
class AmountFormat {
public:
    explicit AmountFormat(const QLocale& locale);

    QString Money(double amount) const;
    QString DecimalHours(double hours) const;

private:
    bool FastMoney(double amount, QString& text) const;
    // The digits of the rounded magnitude, with "." before its decimals; their count.
    static int RoundedDigits(double magnitude, int decimals, std::array<char, 32>& digits);
    static int WrittenUnits(std::uint64_t units, int decimals, std::array<char, 32>& digits);

    QLocale mLocale;
    bool mFast = false;
    int mDigits = 0;  // the currency's decimals
    QString mPositiveBefore, mPositiveAfter, mNegativeBefore, mNegativeAfter;
    QString mDecimalPoint;
    QString mGroupSeparator;  // empty when the locale writes no groups
};
