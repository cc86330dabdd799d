/*
 * Checks the two builders of failure messages and the step that reduces a caught exception to a
 * code, a text and a database flag. One builder takes the language as an argument and the other
 * reads it from the shared program state, so the test of the latter resets that state and sets the
 * language before each call. Engine texts must come through unaltered, even when they contain
 * placeholder marks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/DatabaseError.h"
#include "core/ErrorTexts.h"
#include "core/ProgramState.h"

namespace {

TEST(ErrorTexts, ErrorMessageNamesTheOperationAndTheEngineError) {
    // The first argument selects English when true and French when false. These texts break lines
    // with a bare \n, while FailureText uses \r\n, so the two are not interchangeable.
    EXPECT_EQ(
        ErrorTexts::ErrorMessageText(true, "loading the next fiscal year", 11, "database disk image is malformed"),
        "The following error has occurred while loading the next fiscal year:\n\n"
        "11: database disk image is malformed\n\nPlease try again.");
    // A description that looks like a placeholder is kept as it is.
    EXPECT_EQ(ErrorTexts::ErrorMessageText(false, "X", 5, "%1 locked"),
              QString::fromUtf8(
                  "L'erreur suivante est survenue au moment où X:\n\n5: %1 locked\n\nVeuillez essayer à nouveau."));
    EXPECT_EQ(ErrorTexts::ErrorMessageTitle(false), "Une erreur est survenue!...");
}

TEST(ErrorTexts, EveryFailureGivesItsCodeAndText) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        int code;
        QString text;
        bool database;
    };
    // The flag depends on the exception's type, not on its code: both the refusal and the plain
    // runtime_error give 0, but only the refusal counts as a database error. The bytes c3 a9 are é
    // in UTF-8, so what() has to be decoded as UTF-8.
    const Case cases[] = {
        {"engine error", [] { throw DatabaseError(QStringLiteral("Reading"), 11, QStringLiteral("malformed")); }, 11,
         QStringLiteral("malformed"), true},
        // A database error without a number still counts as one.
        {"layer refusal", [] { throw DatabaseError(QStringLiteral("Reading"), 0, QStringLiteral("No database.")); }, 0,
         QStringLiteral("No database."), true},
        {"subclass", [] { throw DatabaseMovedError(QStringLiteral("moved")); }, DatabaseMovedError::kCode,
         QStringLiteral("moved"), true},
        {"other failure", [] { throw std::runtime_error("disk full \xc3\xa9"); }, 0, QString::fromUtf8("disk full é"),
         false},
    };
    for (const auto& c : cases) {
        try {
            c.fail();
            ADD_FAILURE() << c.name << " did not throw";
        } catch (const std::exception& e) {
            // The exception is caught by reference to its base, so its real type, including the
            // subclass, is still there to be examined.
            const auto failure = ErrorTexts::CodeAndTextOf(e);
            EXPECT_EQ(failure.code, c.code) << c.name;
            EXPECT_EQ(failure.text, c.text) << c.name;
            EXPECT_EQ(failure.database, c.database) << c.name;
        }
    }
}

TEST(ErrorTexts, TheWindowsFailureTextFollowsTheLanguageAndKeepsPlaceholders) {
    G().Reset();
    G().gsLanguage = QStringLiteral("English");
    // Both phrases go in on each call and the current language picks one: the first for English,
    // the second for French.
    EXPECT_EQ(ErrorTexts::FailureText(QStringLiteral("reading the list"), QStringLiteral("la liste"), 5,
                                      QStringLiteral("%1 locked")),
              "The following error has occurred while reading the list:\r\n\r\n5: %1 locked\r\n\r\nPlease try again.");
    G().gsLanguage = QStringLiteral("French");
    EXPECT_EQ(ErrorTexts::FailureText(QStringLiteral("reading the list"), QStringLiteral("la liste"), 0,
                                      QStringLiteral("busy")),
              QString::fromUtf8("L'erreur suivante est survenue au moment où la liste:\r\n\r\n0: busy\r\n\r\n"
                                "Veuillez essayer à nouveau."));
}

}  // namespace
