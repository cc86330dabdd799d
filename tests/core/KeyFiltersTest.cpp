/*
 * Checks the character filters for name and number boxes, both for whole texts and for single
 * keys. Name filters turn apostrophes into backticks and drop certain query characters, with a
 * stricter rule inside dialogs. Number filters keep ASCII digits, and the decimal form also keeps
 * points. The text and key forms are tested apart but follow the same rules.
 */
#include <gtest/gtest.h>

#include "core/KeyFilters.h"

namespace {

struct NameCase {
    const char* input;
    bool inDialog;
    const char* expected;
};

struct NumberCase {
    const char* input;
    const char* digits;
    const char* decimal;
};

}  // namespace

TEST(KeyFilters, NameTextTurnsApostrophesAndDropsQueryCharacters) {
    // The dialog flag affects only the number sign: "#1 Team" stays whole outside a dialog and
    // becomes "1 Team" inside one. Quote, percent, bar and ampersand go in both cases.
    const NameCase cases[] = {
        {"O'Brien", false, "O`Brien"},
        {"O'Brien", true, "O`Brien"},
        {"''", true, "``"},
        {"a\"b%c|d&e#f", false, "abcde#f"},
        {"a\"b%c|d&e#f", true, "abcdef"},
        {"#1 Team", false, "#1 Team"},
        {"#1 Team", true, "1 Team"},
        {"\"%|&#", true, ""},
        {"Émilie Noël-Ça, 3.5 `x` <b>", true, "Émilie Noël-Ça, 3.5 `x` <b>"},
        {"", true, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << (c.inDialog ? " in a dialog" : ""));
        EXPECT_EQ(FilterNameText(QString::fromUtf8(c.input), c.inDialog), QString::fromUtf8(c.expected));
    }
}

TEST(KeyFilters, NameKeyIsSwallowedOrReplaced) {
    QChar out;
    // The return value says whether the key is accepted, and out receives the character to insert,
    // which may differ from the one typed.
    EXPECT_TRUE(AcceptNameKey(u'\'', out, false));
    EXPECT_EQ(out, u'`');
    EXPECT_TRUE(AcceptNameKey(u'é', out, true));
    EXPECT_EQ(out, u'é');
    EXPECT_TRUE(AcceptNameKey(u'#', out, false));
    EXPECT_EQ(out, u'#');
    EXPECT_FALSE(AcceptNameKey(u'#', out, true));
    for (const char16_t swallowed : {u'"', u'%', u'|', u'&'}) {
        // The cast prints the character itself; all four are ASCII, so narrowing loses nothing.
        EXPECT_FALSE(AcceptNameKey(swallowed, out, false)) << char(swallowed);
    }
}

TEST(KeyFilters, NumberBoxesKeepDigitsAndTheDecimalPoint) {
    // The filters only remove characters and do not check that a number remains: ".." passes the
    // decimal filter whole. A comma is dropped rather than read as a decimal sign, so "1,5"
    // becomes 15, and a minus sign is lost too.
    const NumberCase cases[] = {
        {"12a3-4.5", "12345", "1234.5"},
        {"12.50 €", "1250", "12.50"},
        {"1,5", "15", "15"},
        {" +7 ", "7", "7"},
        // Digits of other scripts are not numbers the database will read.
        {"٣²5", "5", "5"},
        {"..", "", ".."},
        {"", "", ""},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(FilterDigits(QString::fromUtf8(c.input)), QString::fromUtf8(c.digits));
        EXPECT_EQ(FilterDecimal(QString::fromUtf8(c.input)), QString::fromUtf8(c.decimal));
    }
    EXPECT_TRUE(AcceptDigitKey(u'0'));
    EXPECT_TRUE(AcceptDigitKey(u'9'));
    EXPECT_FALSE(AcceptDigitKey(u'.'));
    // Control characters get no exemption: backspace is refused like any other non-digit.
    EXPECT_FALSE(AcceptDigitKey(u'\b'));
    EXPECT_TRUE(AcceptDecimalKey(u'.'));
    EXPECT_FALSE(AcceptDecimalKey(u','));
}
