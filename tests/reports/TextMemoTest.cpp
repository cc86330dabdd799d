#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reports/TextMemo.h"

// Each key is formatted once; numbers are told apart by their bits, so -0 keeps its own text and a
// NaN finds its text again although it equals nothing.
TEST(TextMemo, FormatsEachKeyOnceAndTellsNumbersApartByTheirBits) {
    struct Case {
        const char* what;
        float value;
        QString text;
    };
    const Case cases[] = {
        {"zero", 0.0f, "zero"},
        {"negative zero", -0.0f, "negative zero"},
        {"a NaN", std::numeric_limits<float>::quiet_NaN(), "a NaN"},
        {"seven and a half", 7.5f, "seven and a half"},
    };
    TextMemo<quint32> memo;
    int formatted = 0;
    for (int pass = 0; pass < 3; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(memo.Of(ValueBits(c.value),
                              [&] {
                                  ++formatted;
                                  return QString::fromLatin1(c.what);
                              }),
                      c.text);
        }
    }
    EXPECT_EQ(formatted, static_cast<int>(std::size(cases)));
    EXPECT_NE(ValueBits(0.0), ValueBits(-0.0));
}

// A text handed out stays where it is while many more are added, so a caller may hold one.
TEST(TextMemo, AHeldTextStaysValidWhileOthersAreAdded) {
    TextMemo<QString> memo;
    const QString& first = memo.Of(QStringLiteral("Doctor"), [] { return QStringLiteral(" Doctor"); });
    for (int i = 0; i < 5000; ++i) {
        memo.Of(QString::number(i), [i] { return QString::number(-i); });
    }
    EXPECT_EQ(&first, &memo.Of(QStringLiteral("Doctor"), [] { return QStringLiteral("formatted twice"); }));
    EXPECT_EQ(first, " Doctor");
}
