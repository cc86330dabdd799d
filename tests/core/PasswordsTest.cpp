/*
 * Checks how passwords are hashed, compared and generated. A stored value may be a salted hash or
 * an old plain text, and CheckPassword() accepts both, ignoring letter case.
 */
#include <gtest/gtest.h>

#include "core/Passwords.h"

TEST(Passwords, HashesAreSaltedLongAndIgnoreLetterCase) {
    const QString a = HashPassword("Secret9");
    const QString b = HashPassword("Secret9");
    EXPECT_NE(a, b);  // a new salt each time
    EXPECT_GT(a.size(), 15);
    EXPECT_FALSE(a.contains("SECRET9", Qt::CaseInsensitive));
    EXPECT_FALSE(IsPlainTextPassword(a));
    EXPECT_TRUE(CheckPassword("secret9", a));
    EXPECT_TRUE(CheckPassword("SECRET9", b));
    // One changed character must fail, which shows that the comparison looks at more than the
    // length.
    EXPECT_FALSE(CheckPassword("secret8", a));
    EXPECT_FALSE(CheckPassword("", a));
}

TEST(Passwords, ShortStoredValuesArePlainText) {
    struct Case {
        const char* typed;
        const char* stored;
        bool match;
    };
    const Case cases[] = {
        {"tiger", "TIGER", true},   {"TiGeR", "TIGER", true}, {"tige", "TIGER", false},
        {"tigers", "TIGER", false}, {"", "", true},           {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.stored);
        // Length tells the two kinds apart: the longest value here has 15 characters and counts as
        // plain text, while a hash must be longer than 15.
        EXPECT_TRUE(IsPlainTextPassword(c.stored));
        EXPECT_EQ(CheckPassword(c.typed, c.stored), c.match);
    }
}

TEST(Passwords, InitialPasswordsAreUpperCaseLettersAndDigits) {
    const QString p = RandomPassword(10);
    EXPECT_EQ(p.size(), 10);
    for (QChar c : p) {
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c.toLatin1();
    }
    EXPECT_NE(RandomPassword(10), p);
}
