/*
 * Drives the change-password window as a user would, typing into its boxes and clicking its
 * buttons, then checks the messages shown, the window's state and the password stored in the
 * Security table. The fixture supplies two users with the same password, and a scripted answerer
 * has to be in place before a click that brings up a message. Accept checks the old password,
 * compares the two new entries and then writes a hash; a failure at any of these steps leaves the
 * window open and the row unchanged. Some tests call the rules behind the window directly, without
 * opening it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "security/ChangePassword.h"
#include "security/ChangePasswordRules.h"
#include "security/LogIn.h"
#include "support/ChangePasswordProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/WindowDriver.h"
#include "ui/WindowsToolkit.h"

namespace {

// In the order in which Fill() lists its texts; the two arrays are matched by index.
const char* const kPasswordBoxes[] = {"txtOldPassword", "txtNewPassword", "txtVerifyPassword"};

// Sets the language and the two user rows before each test. Both have the password SECRET, stored
// as a hash.
class ChangePasswordTest : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = "English";
        // Another user with the same password comes first in table order: only the user's own row may change.
        Rows::User(db.Db(), "ASMITH", HashPassword("SECRET"), "Smith", "Anna", "E-16", "Nursing");
        Rows::User(db.Db(), "JDOE", HashPassword("SECRET"), "Doe", "John", "E-17", "Nursing");
    }

    // Sets the user ID before showing the window, and takes the captions' language from whatever
    // gsLanguage holds at that moment. The caller owns the window, which closes for good when the
    // pointer goes out of scope.
    std::unique_ptr<ChangePassword> Open(const QString& userId = "JDOE") {
        auto w = std::make_unique<ChangePassword>();
        w->SetUserID(userId);
        w->show();
        return w;
    }

    // Looks the box up by object name and type. findChild gives null when nothing matches, so a
    // wrong name shows up as a crash in a caller that does not check.
    static QLineEdit* Box(ChangePassword& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    static QPushButton* Button(ChangePassword& w, const char* name) { return w.findChild<QPushButton*>(name); }

    // Replaces the three password boxes' texts, typed key by key.
    static void Fill(ChangePassword& w, const QString& oldPassword, const QString& newPassword,
                     const QString& verifyPassword) {
        const QString texts[] = {oldPassword, newPassword, verifyPassword};
        for (int i = 0; i < 3; ++i) {
            QLineEdit* box = Box(w, kPasswordBoxes[i]);
            // Emptied first so that a second Fill() on the same window replaces the earlier texts
            // instead of adding to them.
            box->clear();
            TypeText(box, texts[i]);
        }
    }

    // The binary collation makes the lookup exact in letter case, whatever collation the column
    // has, so the row read is the one named.
    QString Stored(const QString& username) {
        return db.Scalar("SELECT Password FROM Security WHERE Username = ? COLLATE BINARY", {username}).toString();
    }

    // Runs the log-in's own check, which takes the user name and password from the global state.
    // Both globals keep these values afterwards.
    bool LogsIn(const QString& username, const QString& password) {
        G().gsUsername = username;
        G().gsPassword = password;
        Cursor cursor(db.Shared());
        return ValidatePassword(cursor, kPictureWarning);
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer noUnexpectedMessage;  // a test that expects messages installs its own on top
};

}  // namespace

// Goes through all 128 ASCII codes. Control codes are accepted, so keys such as Backspace and Tab
// still reach the box.
TEST(PasswordKeyFilter, RefusesExactlyThePrintableAsciiThatIsNeitherLetterNorDigit) {
    int refused = 0;
    for (char16_t code = 0; code < 128; ++code) {
        const QChar c(code);
        const bool expectRefused = code >= 32 && code <= 126 && !c.isLetterOrNumber();
        EXPECT_EQ(ChangePasswordRules::AcceptPasswordKey(c), !expectRefused) << "code " << int(code);
        refused += expectRefused ? 1 : 0;
    }
    // Codes 32 to 126 are 95 characters; without the 52 letters and 10 digits, 33 remain.
    EXPECT_EQ(refused, 33);
    // Letters outside ASCII are allowed, and the three control characters are checked by name as
    // well.
    for (const char16_t accepted : {u'é', u'É', u'ç', u'ß', u'\b', u'\t', u'\x7f'}) {
        EXPECT_TRUE(ChangePasswordRules::AcceptPasswordKey(QChar(accepted))) << int(accepted);
    }
    // The same rule applied to a whole text: refused characters drop out and the others keep their
    // order.
    EXPECT_EQ(ChangePasswordRules::FilterPasswordText(QString::fromUtf8("a b-c.é!9%'_~")), QString::fromUtf8("abcé9"));
}

TEST_F(ChangePasswordTest, PasswordBoxesFilterKeysAndPastesAndShowStars) {
    auto w = Open();
    QLineEdit* box = Box(*w, "txtNewPassword");
    TypeText(box, QString::fromUtf8("a!b -é.1"));
    EXPECT_EQ(box->text(), QString::fromUtf8("abé1"));
    // One star for each character kept: the four refused keys leave no trace in the display
    // either.
    EXPECT_EQ(box->displayText(), "****");
    box->setCursorPosition(2);
    // The text is "abé1" with the cursor after "ab". The blank and the exclamation mark are
    // dropped, "xyz" goes in, and the cursor must end at 2 + 3 = 5, just behind the inserted part
    // and not at the end.
    box->insert("x y!z");  // a paste in the middle
    EXPECT_EQ(box->text(), QString::fromUtf8("abxyzé1"));
    EXPECT_EQ(box->cursorPosition(), 5);
    // Seven characters are already there, so eight of these fifteen digits fit before the limit of
    // 15 is reached.
    TypeText(box, "123456789012345");
    EXPECT_EQ(box->text().size(), 15);
    EXPECT_EQ(Box(*w, "txtUserID")->text(), "JDOE");
    // The user ID is shown for information and cannot be edited, so the change applies to the ID
    // given by SetUserID().
    EXPECT_FALSE(Box(*w, "txtUserID")->isEnabled());
    EXPECT_EQ(Box(*w, "txtUserID")->maxLength(), 15);
}

// Each box in turn is the last to be filled, so a button that watched just one or two of them
// would fail in some pass.
TEST_F(ChangePasswordTest, AcceptIsEnabledExactlyWhileAllThreeBoxesHoldSomething) {
    for (int last = 0; last < 3; ++last) {
        auto w = Open();
        QPushButton* accept = Button(*w, "cmdAccept");
        EXPECT_FALSE(accept->isEnabled()) << "at open";
        for (int i = 0; i < 3; ++i) {
            if (i != last) {
                TypeText(Box(*w, kPasswordBoxes[i]), "AB");
            }
        }
        EXPECT_FALSE(accept->isEnabled()) << kPasswordBoxes[last] << " empty";
        QLineEdit* box = Box(*w, kPasswordBoxes[last]);
        TypeText(box, "C");
        EXPECT_TRUE(accept->isEnabled()) << kPasswordBoxes[last] << " filled last";
        // Removes the single character typed, which leaves the box empty again.
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_FALSE(accept->isEnabled()) << kPasswordBoxes[last] << " erased";
        // A refused key in the empty box changes nothing.
        TypeText(box, "!");
        EXPECT_FALSE(accept->isEnabled());
        // Erasing another box disables it as well.
        TypeText(box, "C");
        // Takes the next box, wrapping round at the end: with last = 2 this is (2 + 1) % 3 = 0,
        // the old password box. Accept was enabled again by the key before, so the change comes
        // from this box.
        QLineEdit* other = Box(*w, kPasswordBoxes[(last + 1) % 3]);
        other->clear();
        EXPECT_FALSE(accept->isEnabled());
    }
}

TEST_F(ChangePasswordTest, CaptionsFollowTheLanguage) {
    struct Case {
        const char* name;
        QString english, french;
    };
    const Case cases[] = {
        {"lblInstructions", "Specify your new password and click «Accept»",
         "Spécifiez votre nouveau mot-de-passe et cliquez sur «Accepter»"},
        {"lblUserID", "User ID:", "Nom d'utilisateur:"},
        {"lblOldPassword", "Enter your old password:", "Entrez votre mot-de-passe actuel:"},
        {"lblNewPassword", "Specify your new password:", "Spécifiez votre nouveau mot-de-passe:"},
        {"lblVerifyPassword", "Re-enter your new password:", "Ré-entrez votre nouveau mot-de-passe:"},
        {"cmdAccept", "Accept", "Accepter"},
        {"cmdCancel", "Cancel", "Annuler"},
    };
    for (const char* language : {"English", "French"}) {
        // Must come before Open(), since the window gets its captions in the language set at that
        // time.
        G().gsLanguage = language;
        auto w = Open();
        EXPECT_EQ(w->size(), QSize(Px(6420), Px(2550)));
        for (const Case& c : cases) {
            const QString expected = G().gsLanguage == "English" ? c.english : c.french;
            // The table mixes labels and buttons. Asking for a QLabel gives null for the two cmd
            // names, which sends those to the button branch.
            if (auto* l = w->findChild<QLabel*>(c.name)) {
                EXPECT_EQ(l->text(), expected) << c.name;
            } else {
                // Fatal, because the next line dereferences the button; a name that is neither
                // label nor button is reported here.
                ASSERT_NE(Button(*w, c.name), nullptr) << c.name;
                EXPECT_EQ(Button(*w, c.name)->text(), expected) << c.name;
            }
        }
    }
}

// Both refusals are provoked in one window, one after the other, and repeated in each language.
// The stored hash is compared as text, so even writing the same password with a different hash
// would be noticed.
TEST_F(ChangePasswordTest, RefusalsWriteNothingAndKeepTheWindowOpenInBothLanguages) {
    struct Case {
        QString language, title, wrongOld, mismatch;
    };
    const Case cases[] = {
        {"English", "Unable to proceed!...",
         "The password you have specified under «Enter your old password:» is wrong!\r\n\r\nIf you have forgotten "
         "your old password you may get that information from your system administrator.",
         "The password you have entered under «Specify your new password:» and «Re-enter your new password:» aren't "
         "the same!\r\n\r\nPlease re-enter your new password and click on «Accept» again."},
        {"French", "Opération refusée!...",
         "Le mot-de-passe que vous avez spécifié sous «Entrez votre mot-de-passe actuel:» n'est pas le "
         "bon!\r\n\r\nSi vous avez oublié votre nom  mot-de-passe, vous pouvez obtenir cette information auprès de "
         "votre administrateur du système.",
         "Le mot-de-passe que vous avez entré sous «Spécifiez votre nouveau mot-de-passe:» et celui que vous avez "
         "entré sous «Ré-entrez votre nouveau mot-de-passe:» ne concordent pas!\r\n\r\nVeuillez ré-entrer votre "
         "nouveau mot-de-passe et cliquer sur «Accepter» de nouveau."},
    };
    const QString before = Stored("JDOE");
    for (const Case& c : cases) {
        G().gsLanguage = c.language;
        ScriptedAnswerer answers;
        // One answer for each of the two messages expected.
        answers.Click("OK").Click("OK");
        auto w = Open();
        // The right old password, but new and verification differ in letter case only.
        Fill(*w, "secret", "blue7", "BLUE7");
        Click(*w, "cmdAccept");
        // -1 means that the old password was found valid, so the refusal is due to the new
        // entries. "secret" passes against SECRET, yet "blue7" and "BLUE7" are refused as
        // different: letter case counts when the two new entries are compared.
        EXPECT_EQ(ChangePasswordProbe(*w).OldPasswordValid(), -1);
        // Then a wrong old password right after that right one.
        Fill(*w, "SECRET2", "BLUE7", "BLUE7");
        Click(*w, "cmdAccept");
        // The flag must fall back to 0. If the earlier success were kept, a wrong old password
        // would be accepted on a second click.
        EXPECT_EQ(ChangePasswordProbe(*w).OldPasswordValid(), 0);

        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[0].text, c.mismatch);
        EXPECT_EQ(answers.messages[1].text, c.wrongOld);
        for (const ShownMessage& m : answers.messages) {
            EXPECT_EQ(m.title, c.title);
            EXPECT_EQ(m.buttons, 0);
            EXPECT_EQ(m.picture, kPictureWarning);
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Box(*w, "txtOldPassword")->text(), "SECRET2") << "the boxes stay as typed";
        EXPECT_EQ(Stored("JDOE"), before);
    }
}

// The two passes form a chain, SECRET to Blue7 to Vert8é, so the order of the languages matters:
// the second pass can succeed only if the first one really stored its password.
TEST_F(ChangePasswordTest, TheNewPasswordIsStoredAsAHashAndTakesOverAtTheNextLogIn) {
    for (const char* language : {"English", "French"}) {
        G().gsLanguage = language;
        const QString newPassword = G().gsLanguage == "English" ? "Blue7" : QString::fromUtf8("Vert8é");
        const QString oldPassword = G().gsLanguage == "English" ? "SECRET" : "Blue7";
        ScriptedAnswerer answers;
        answers.Click("OK");
        auto w = Open();
        // The old password is typed in lower case to show that its letter case does not matter.
        Fill(*w, oldPassword.toLower(), newPassword, newPassword);
        Click(*w, "cmdAccept");

        ASSERT_EQ(answers.messages.size(), 1);
        const ShownMessage& m = answers.messages[0];
        EXPECT_EQ(m.title, G().gsLanguage == "English" ? QString("Operation successful!...")
                                                       : QString("Opération complétée avec succès!..."));
        EXPECT_EQ(m.text, G().gsLanguage == "English" ? QString("Your new password has been accepted!")
                                                      : QString("Votre nouveau mot-de-passe a été enregistré!"));
        EXPECT_EQ(m.picture, kPictureCongratulating);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->result(), QDialog::Accepted);

        const QString stored = Stored("JDOE");
        EXPECT_FALSE(IsPlainTextPassword(stored)) << "never kept in plain text";
        EXPECT_FALSE(stored.contains(newPassword, Qt::CaseInsensitive));
        // Checked in lower and upper case; in the second pass this covers the accented é and É as
        // well.
        EXPECT_TRUE(CheckPassword(newPassword.toLower(), stored));
        EXPECT_TRUE(CheckPassword(newPassword.toUpper(), stored));
        EXPECT_FALSE(CheckPassword(oldPassword, stored));
        EXPECT_TRUE(CheckPassword("SECRET", Stored("ASMITH"))) << "another user's row is left alone";
    }

    // Through the real log-in: the latest password opens, the earlier ones no longer do.
    EXPECT_TRUE(LogsIn("JDOE", QString::fromUtf8("VERT8É")));
    // A successful log-in also loads the user's details into the global state.
    EXPECT_EQ(G().gsFamilyName, "Doe");
    // The two log-ins below are refused and each is given one OK; the successful one above needs
    // none.
    ScriptedAnswerer answers;
    answers.Click("OK").Click("OK");
    EXPECT_FALSE(LogsIn("JDOE", "SECRET"));
    EXPECT_FALSE(LogsIn("JDOE", "BLUE7"));
}

TEST_F(ChangePasswordTest, FindsOnlyTheUsersOwnRowWithTheTypedOldPassword) {
    // Has a lower-case user name and a password in plain text, for the last case of the table.
    Rows::User(db.Db(), "mixed", "PLAINPW", "Mixed", "Case", "E-20", "Kitchen");
    struct Case {
        QString userId, oldPassword;
        bool found;
    };
    const Case cases[] = {
        {"JDOE", "SECRET", true},
        {"jdoe", "secret", true},  // the user ID and the password are upper-cased
        {"JDOE", "SECRE", false},
        {"NOBODY", "SECRET", false},
        {"%%%%%", "", false},  // the template row's empty password would match an empty one
        {"%%%%%", "X", false},
        {"mixed", "PLAINPW", false},  // the stored user ID must equal the upper-cased one exactly
    };
    // One cursor serves all cases, so a row found by an earlier case must not make a later search
    // succeed.
    Cursor cursor(db.Shared());
    for (const Case& c : cases) {
        EXPECT_EQ(ChangePasswordRules::ValidatePassword(cursor, c.userId, c.oldPassword), c.found)
            << c.userId.toStdString() << " / " << c.oldPassword.toStdString();
        // After a match the caller can go on reading, or editing, the row through the same cursor,
        // so its position is part of the result.
        if (c.found) {
            EXPECT_EQ(cursor.Text("Username"), "JDOE");
            EXPECT_EQ(cursor.Text("FirstName"), "John") << "the cursor stands on the row found";
        }
    }
}

TEST_F(ChangePasswordTest, AFailedWriteIsReportedAndTheOldPasswordStays) {
    const QString before = Stored("JDOE");
    // Blocks updates but not reads, so the old password still passes its check and the failure
    // occurs at the write.
    db.Db().Execute(
        "CREATE TEMP TRIGGER SecurityReadOnly BEFORE UPDATE ON Security BEGIN SELECT RAISE(ABORT, 'Security is "
        "read-only'); END");
    // What the engine says about such an update, to compare with the message.
    QString engine;
    try {
        // Sets the column to its own value, so nothing would change even if the update were let
        // through. The error is kept as code, colon and text, the form used in the window's
        // message.
        db.Db().Execute("UPDATE Security SET LastLogIn = LastLogIn");
    } catch (const DatabaseError& e) {
        engine = QStringLiteral("%1:%2").arg(e.Code()).arg(e.Text());
    }
    // Stops the test here if the trigger did not fire, since the rest depends on a write that
    // fails.
    ASSERT_FALSE(engine.isEmpty());

    ScriptedAnswerer answers;
    // The first answer is for the failure, the second for the success after the trigger is
    // dropped.
    answers.Click("OK").Click("OK");
    auto w = Open();
    Fill(*w, "SECRET", "BLUE7", "BLUE7");
    Click(*w, "cmdAccept");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "An error has occurred!...");
    EXPECT_EQ(answers.messages[0].text,
              "The following error has occurred as your new password was being written to the database:\r\n\r\n" +
                  engine + "\r\n\r\nPlease try again.");
    EXPECT_EQ(answers.messages[0].picture, kPicturePaniquing);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Stored("JDOE"), before);

    // Once the table can be written again, the same window succeeds: the failed edit left nothing behind.
    db.Db().Execute("DROP TRIGGER SecurityReadOnly");
    // The boxes are not filled again: they still hold what was typed before the failed write.
    Click(*w, "cmdAccept");
    // The list goes on growing within the test, so the second message is at index 1.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].picture, kPictureCongratulating);
    EXPECT_TRUE(CheckPassword("BLUE7", Stored("JDOE")));
}

TEST_F(ChangePasswordTest, AnUnreadableSecurityTableIsReportedInTheLanguageInForce) {
    // Makes the check of the old password itself fail, a step earlier than a failed write, and
    // with its own message.
    db.Db().Execute("ALTER TABLE Security RENAME TO Elsewhere");
    G().gsLanguage = "French";
    ScriptedAnswerer answers;
    answers.Click("OK");
    auto w = Open();
    Fill(*w, "SECRET", "BLUE7", "BLUE7");
    Click(*w, "cmdAccept");
    ASSERT_EQ(answers.messages.size(), 1);
    const ShownMessage& m = answers.messages[0];
    EXPECT_EQ(m.title, "Une erreur est survenue!...");
    // Beginning and end are compared separately, because the engine's error text stands between
    // them.
    EXPECT_TRUE(
        m.text.startsWith("L'erreur suivante est survenue au moment où votre mot-de-passe actuel était "
                          "vérifié dans votre base de données:\r\n\r\n"))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith("\r\n\r\nVeuillez essayer à nouveau.")) << m.text.toStdString();
    // The typed passwords must not leak into the error message, for instance as part of a quoted
    // statement.
    EXPECT_FALSE(m.text.contains("SECRET") || m.text.contains("BLUE7"));
    EXPECT_EQ(m.picture, kPicturePaniquing);
    // A check that could not be carried out counts as not valid, so nothing is written on the
    // strength of it.
    EXPECT_EQ(ChangePasswordProbe(*w).OldPasswordValid(), 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ChangePasswordTest, EscapeTheWindowsCloseAndCancelLeaveWithoutWriting) {
    const QString before = Stored("JDOE");
    // Each way of leaving is a function, so the same steps and expectations apply to all three.
    const std::function<void(ChangePassword&)> ways[] = {
        [](ChangePassword& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](ChangePassword& w) { w.close(); },
        [](ChangePassword& w) { Click(w, "cmdCancel"); },
    };
    for (const auto& leave : ways) {
        auto w = Open();
        // These entries would be accepted by cmdAccept, so an unchanged row shows that leaving
        // does not save them.
        Fill(*w, "SECRET", "BLUE7", "BLUE7");
        leave(*w);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->result(), QDialog::Rejected);
    }
    // Read once after the three ways, since a write by any of them would still show here.
    EXPECT_EQ(Stored("JDOE"), before);
}
