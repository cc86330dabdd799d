/*
 * Checks the switch between English and French and the loading of Qt's own French texts. A known
 * file dialog text is translated before, during and after French is active, so the application's
 * translator state is what the second test really observes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/LanguageRules.h"

namespace {

TEST(LanguageRules, EveryValueButEnglishSwitchesToEnglish) {
    // The comparison is exact, so lower-case "english" counts as another language and switches to
    // "English".
    const std::pair<const char*, const char*> cases[] = {
        {"English", "French"}, {"French", "English"}, {"Deutsch", "English"}, {"", "English"}, {"english", "English"}};
    for (const auto& [from, to] : cases) {
        EXPECT_EQ(LanguageRules::NextLanguage(QString::fromLatin1(from)), QString::fromLatin1(to)) << from;
    }
    EXPECT_EQ(LanguageRules::StoredLanguage("French"), "French");
    EXPECT_EQ(LanguageRules::StoredLanguage("English"), "English");
}

TEST(LanguageRules, QtsOwnTextsAreFrenchOnlyWhileTheProgramIsFrench) {
    const QString english = QCoreApplication::translate("QFileDialog", "Look in:");
    ASSERT_TRUE(LanguageRules::UseQtTranslationFor("French")) << "qtbase_fr.qm is part of the set-up";
    const QString french = QCoreApplication::translate("QFileDialog", "Look in:");
    EXPECT_NE(french, english);
    EXPECT_TRUE(LanguageRules::UseQtTranslationFor("French"));  // a second load changes nothing
    // False here means that no translation is in use, not that loading failed; the text returning
    // to English confirms it.
    EXPECT_FALSE(LanguageRules::UseQtTranslationFor("English"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), english);
}

}  // namespace
