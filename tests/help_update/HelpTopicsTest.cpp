/*
 * Checks that help texts come from the Help table by row order, the first row giving English and
 * the last French, and that what can't be read gives an empty text. Each database test builds its
 * own TempDatabase, so it can delete rows or drop the table without disturbing the others. The
 * later tests use no database: they hold the topic table against the column list, and check the
 * support mail link and which addresses are accepted for it.
 */
#include <gtest/gtest.h>

#include <QUrl>

#include "core/HelpTexts.h"
#include "core/ProgramState.h"
#include "help_update/HelpTopics.h"
#include "support/TempDatabase.h"

namespace {

TEST(HelpRows, EveryNewDatabaseHoldsTheShippedTextsEnglishFirst) {
    TempDatabase db;
    ASSERT_EQ(db.Scalar("SELECT count(*) FROM Help").toInt(), 2);
    // Asserted first, since an empty column list would let the loop pass without checking a text.
    ASSERT_EQ(HelpColumns().size(), 17);
    for (const QString& column : HelpColumns()) {
        const QString english = ShippedHelpText(column, true);
        const QString french = ShippedHelpText(column, false);
        EXPECT_GT(english.size(), 100) << column.toStdString();
        EXPECT_GT(french.size(), 100) << column.toStdString();
        EXPECT_NE(english, french) << column.toStdString();
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT %1 FROM Help ORDER BY rowid LIMIT 1").arg(column)).toString(),
                  english);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT %1 FROM Help ORDER BY rowid DESC LIMIT 1").arg(column)).toString(),
                  french);
        EXPECT_EQ(ReadHelpText(&db.Db(), column, true), english);
        EXPECT_EQ(ReadHelpText(&db.Db(), column, false), french);
    }
    EXPECT_TRUE(ShippedHelpText("Nothing", true).isEmpty());
}

TEST(HelpRows, OneRowServesBothLanguagesAndNoRowGivesAnEmptyText) {
    TempDatabase db;
    // Removes the French row, the one with the highest rowid. The row left is now both first and
    // last, so a French reader gets English rather than nothing.
    db.Db().Execute("DELETE FROM Help WHERE rowid = (SELECT max(rowid) FROM Help)");
    const QString english = ShippedHelpText("UpdatingCategories", true);
    EXPECT_EQ(ReadHelpText(&db.Db(), "UpdatingCategories", true), english);
    EXPECT_EQ(ReadHelpText(&db.Db(), "UpdatingCategories", false), english) << "the first row is also the last";

    db.Db().Execute("DELETE FROM Help");
    // In Qt a null QString also equals "", so these checks don't tell a null result from an empty
    // one.
    EXPECT_EQ(ReadHelpText(&db.Db(), "UpdatingCategories", true), "");
    EXPECT_EQ(ReadHelpText(&db.Db(), "UpdatingCategories", false), "");
}

TEST(HelpRows, ANullAMissingColumnOrAMissingTableGiveAnEmptyText) {
    TempDatabase db;
    // With no WHERE clause both rows become null, which covers both languages.
    db.Db().Execute("UPDATE Help SET MakingBackups = NULL");
    EXPECT_EQ(ReadHelpText(&db.Db(), "MakingBackups", true), "");
    EXPECT_EQ(ReadHelpText(&db.Db(), "MakingBackups", false), "");

    // A file made before the topics were written: the two rows hold empty texts.
    db.Db().ExecuteScript(
        "DROP TABLE Help; CREATE TABLE Help (Overview MEMO TEXT);"
        "INSERT INTO Help (Overview) VALUES (''); INSERT INTO Help (Overview) VALUES ('');");
    EXPECT_EQ(ReadHelpText(&db.Db(), "Overview", false), "");
    EXPECT_EQ(ReadHelpText(&db.Db(), "GeneratingReports", true), "") << "no such column";

    db.Db().ExecuteScript("DROP TABLE Help;");
    EXPECT_EQ(ReadHelpText(&db.Db(), "Overview", true), "");
    EXPECT_EQ(ReadHelpText(nullptr, "Overview", true), "");
}

TEST(HelpRows, OnlyTheHelpTablesOwnColumnsAreRead) {
    TempDatabase db;
    // The row count at the end of the test would fail if the DROP inside this name had run.
    EXPECT_EQ(ReadHelpText(&db.Db(), "Overview FROM Help; DROP TABLE Help; --", true), "");
    // Queries in the first test show that the database itself accepts rowid, so an empty result
    // here means the name was turned down although SQL would have read it.
    EXPECT_EQ(ReadHelpText(&db.Db(), "rowid", true), "");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Help").toInt(), 2);
}

TEST(HelpRows, TextsThatLookLikeMarkupAreReadAsTyped) {
    TempDatabase db;
    db.Db().Execute("UPDATE Help SET Overview = ?", {QStringLiteral("<b>Bold</b> & \"so\" on")});
    EXPECT_EQ(ReadHelpText(&db.Db(), "Overview", true), "<b>Bold</b> & \"so\" on");
}

TEST(HelpTopicTable, SixteenTopicsAfterTheOverviewEachWithItsColumnAndPainting) {
    const std::vector<HelpTopic>& topics = HelpTopics();
    ASSERT_EQ(topics.size(), 17u);
    for (size_t i = 0; i < topics.size(); ++i) {
        // Topics and columns are matched by position: entry i of one list must name entry i of the
        // other, so a topic added or moved in one needs the same change in the other.
        EXPECT_EQ(QString::fromLatin1(topics[i].column), HelpColumns().at(static_cast<qsizetype>(i)));
    }
    EXPECT_STREQ(FindHelpTopic("mnuHelpHowDoIUpdateEntitlements")->paintedBox, "cboEMPLOYEES");
    EXPECT_STREQ(FindHelpTopic("mnuHelpHowDoIUpdateCategories")->paintedBox, "cboCATEGORIES");
    EXPECT_TRUE(FindHelpTopic("mnuHelpHowDoIUpdateHolidays")->holidayIcon);
    EXPECT_EQ(FindHelpTopic("mnuHelpContactUs"), nullptr);
    EXPECT_EQ(HelpTitle(true), "«Tolvane» reference");
    EXPECT_EQ(HelpTitle(false), "«Tolvane»  -  Assistance");
}

TEST(SupportMail, TheAddressCarriesOnlyTheSubjectInTheLanguageInForce) {
    // toEncoded shows the link as a mail program receives it: a space becomes %20, and « becomes
    // %C2%AB, its two UTF-8 bytes.
    EXPECT_EQ(SupportMailUrl("support@example.com", true).toEncoded(),
              "mailto:support@example.com?subject=Assistance%20needed%20for%20%C2%ABTolvane%C2%BB");
    EXPECT_EQ(SupportMailUrl("support@example.com", false).toEncoded(),
              "mailto:support@example.com?subject=Besoin%20d%27assistance%20pour%20%C2%ABTolvane%C2%BB");
    EXPECT_EQ(SupportMailUrl("support@example.com", false).scheme(), "mailto");
    EXPECT_EQ(SupportMailUrl("support@example.com", false).path(), "support@example.com");
}

TEST(SupportMail, OnlyAPlainAddressIsAccepted) {
    for (const char* good : {"support@example.com", "first.last+help@mail.example.org", "a@b"}) {
        EXPECT_TRUE(IsPlainMailAddress(QString::fromUtf8(good))) << good;
    }
    // Several of these would add something to the message: ? and & begin further mail fields, a
    // comma or semicolon a second recipient, a line break a new header. The trailing tab shows
    // that blanks aren't trimmed away before the check.
    for (const char* bad : {"", "support@example.com?cc=x@y", "a@b&body=hi", "a b@c", "a@@b", "@example.com",
                            "support@", "support", "a@b,c@d", "a@b;c", "<a@b>", "a@b\r\nBcc: c@d", "\"a\"@b",
                            "a@b%0Acc", "a@[127.0.0.1]", "a(b)@c", "a\\b@c", "a:b@c", "a@b\t"}) {
        EXPECT_FALSE(IsPlainMailAddress(QString::fromUtf8(bad))) << bad;
    }
}

}  // namespace
