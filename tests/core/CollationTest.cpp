#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "core/TextCollation.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

TEST(Collation, FoldsCaseButKeepsAccents) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"ÉMILIE", "émilie", true}, {"Emilie", "Émilie", false},  {"emilie", "EMILIE", true},
        {"Zoë", "ZOË", true},       {"Zoe", "Zoë", false},        {"Ça", "ça", true},
        {"ŒUVRE", "œuvre", true},   {"Straße", "STRASSE", false}, {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(TextCollation::Equal(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.equal);
    }
    // A combining accent typed after its letter equals the precomposed letter.
    EXPECT_TRUE(TextCollation::Equal(QString::fromUtf8("e\u0301mile"), QString::fromUtf8("Émile")));
}

// Texts the comparison holds equal share their hash, whichever way their letters were typed, so a
// bucket by hash never parts them.
TEST(Collation, TextsHeldEqualHashAlike) {
    const char* pairs[][2] = {
        {"ÉMILIE", "émilie"},
        {"emilie", "EMILIE"},
        {"Zoë", "ZOË"},
        {"ŒUVRE", "œuvre"},
        {"e\u0301mile", "Émile"},
        {"E\u0301MILE", "émile"},
        {"", ""},
        {"Ça va", "çA VA"},
        {"a\u0301\u0300", "A\u0301\u0300"},
        {"Müller ", "MÜLLER "},
    };
    for (const auto& pair : pairs) {
        const QString a = QString::fromUtf8(pair[0]);
        const QString b = QString::fromUtf8(pair[1]);
        SCOPED_TRACE(std::string(pair[0]) + " / " + pair[1]);
        ASSERT_TRUE(TextCollation::Equal(a, b));
        EXPECT_EQ(TextCollation::Hash(a), TextCollation::Hash(b));
        EXPECT_EQ(TextCollation::Hash(a, 7), TextCollation::Hash(b, 7));
    }
    // Texts it tells apart mostly hash apart: an accent, a blank, a letter.
    EXPECT_NE(TextCollation::Hash(u"Emile"), TextCollation::Hash(u"Émile"));
    EXPECT_NE(TextCollation::Hash(u"Smith"), TextCollation::Hash(u"Smith "));
    EXPECT_NE(TextCollation::Hash(u"Smith"), TextCollation::Hash(u"Smyth"));
}

TEST(Collation, SortsAccentedLettersWithTheirBaseLetter) {
    TempDatabase t;
    for (const char* name : {"Eric", "Émilie", "Emil", "émilie", "Zoé", "abel", "Édouard", "Ebert"}) {
        Rows::Holiday(t.Db(), QString::fromUtf8(name), 1);
    }
    const DatabaseResult r =
        t.Db().Query("SELECT HolidayName FROM Holidays WHERE HolidayName <> '%%%%%' ORDER BY HolidayName, rowid");
    QStringList order;
    for (const auto& row : r.rows) order << row[0].toString();
    EXPECT_EQ(order.join(","), QString::fromUtf8("abel,Ebert,Édouard,Emil,Émilie,émilie,Eric,Zoé"));

    // Comparisons in queries use the same rule, also through the index.
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Holidays WHERE HolidayName = ?", {QString::fromUtf8("ÉMILIE")}).toInt(),
              2);
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Holidays WHERE HolidayName = ?", {QString("Emilie")}).toInt(), 0);
    // Exact comparison where case counts.
    EXPECT_EQ(
        t.Scalar("SELECT count(*) FROM Holidays WHERE HolidayName = ? COLLATE BINARY", {QString::fromUtf8("émilie")})
            .toInt(),
        1);
}

// The database's UTF-8 comparison orders every pair as the full comparison does, whether both texts
// are plain ASCII (compared byte by byte) or either holds another letter, both ways round.
TEST(Collation, TheUtf8ComparisonKeepsTheFullOrder) {
    const char* pairs[][2] = {
        {"abc", "ABC"},
        {"abc", "abd"},
        {"Abc", "abD"},
        {"ab", "abc"},
        {"", "a"},
        {"", ""},
        {"a b", "a-b"},
        {"[", "a"},
        {"_", "Z"},
        {"z", "_"},
        {"e", "\xC3\xA9"},
        {"E", "\xC3\xA9"},
        {"ea", "\xC3\xA9"},
        {"\xC3\xA9", "f"},
        {"Eric", "\xC3\x89milie"},
        {"Emil", "\xC3\x89milie"},
        {"Zoe", "Zo\xC3\xAB"},
        {"e", "e\xCC\x81"},
        {"e\xCC\x81", "E"},
        {"abc\xC3\xA9", "ABC"},
        {"ABC", "abc\xC3\xA9"},
        {"Stra\xC3\x9F"
         "e",
         "STRASSE"},
        {"\xC5\x93uvre", "\xC5\x92UVRE"},
        {"0", "A"},
        {"B\xC3\xA9langer", "b\xC3\xA9langer"},
        {"B\xC3\xA9langer", "Belanger"},
        {"\xC3\xA9\x61", "\xC3\xA9\x42"},  // "éa", "éB"
        {"a\xF0\x9F\x98\x80", "A\xF0\x9F\x98\x81"},
        {"x\xFFy", "x\xFEy"},
        {"\xC3", "a"},
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& p : pairs) {
        for (const auto& [a, b] : {std::pair{p[0], p[1]}, std::pair{p[1], p[0]}}) {
            SCOPED_TRACE(std::string(a) + " / " + b);
            const int full = TextCollation::Compare(QString::fromUtf8(a), QString::fromUtf8(b));
            const int utf8 = TextCollation::CompareUtf8(a, static_cast<int>(strlen(a)), b, static_cast<int>(strlen(b)));
            EXPECT_EQ((utf8 > 0) - (utf8 < 0), (full > 0) - (full < 0));
        }
    }
}
