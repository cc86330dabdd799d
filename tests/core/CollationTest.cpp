#include <gtest/gtest.h>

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
