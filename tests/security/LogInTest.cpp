/*
 * Exercises one log-in attempt through ValidatePassword, the repeating start-up log-in through
 * StartUpLogIn, and the contents of the log-in box through LogInRequest. Attempt puts the typed
 * values into the state returned by G(), and the tests read the resulting identity back from that
 * same state. Answers to message boxes must be queued on a ScriptedAnswerer before the call that
 * shows them; its messages list then tells what appeared. Two users are seeded, one with a plain
 * text password and one with a hashed one, so both ways of storage are met.
 */
#include <gtest/gtest.h>

#include "core/Cursor.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "security/LogIn.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

namespace {

const QString kInvalidEnglish =
    "The combination user ID/Password you have specified is not valid!\r\n\r\n"
    "If you have forgotten your user ID or password you may get that information from your system administrator.";

class LogInTest : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = "English";
        // This password goes in unhashed, which the test of the hash replacement depends on; the
        // next user's is hashed from the start.
        Rows::User(db.Db(), "ADMIN", "ADMINPW", "ADMIN", "ADMIN", "ADMIN", "ADMIN");
        Rows::User(db.Db(), "JDOE", HashPassword("SECRET"), "Doe", "John", "E-17", "Nursing");
    }

    // The user ID and password travel through the program state, not as arguments, so each call
    // overwrites what an earlier attempt left there.
    bool Attempt(const QString& username, const QString& password, int picture = kPictureWarning) {
        G().gsUsername = username;
        G().gsPassword = password;
        return ValidatePassword(cursor, picture);
    }

    QString StoredPassword(const QString& username) {
        return db.Scalar("SELECT Password FROM Security WHERE Username = ?", {username}).toString();
    }

    // Must stay declared before cursor, which is built from db.Shared(): members are initialised
    // in the order of their declaration.
    TempDatabase db;
    FakePlatform platform;
    Cursor cursor{db.Shared()};
};

}  // namespace

TEST_F(LogInTest, AnEmptyUserIdOrPasswordIsRefusedWithItsOwnMessage) {
    struct Case {
        QString language, username, password, text;
    };
    // The second case shows that an empty user ID is reported before an empty password, the last
    // that an empty language gives the French texts.
    const Case cases[] = {
        {"English", "", "SECRET", "You must specify your username!"},
        {"English", "", "", "You must specify your username!"},
        {"English", "JDOE", "", "You must specify your password!"},
        {"French", "", "SECRET", QString::fromUtf8("Vous devez spécifier votre nom d'utilisateur!")},
        {"", "JDOE", "", QString::fromUtf8("Vous devez spécifier votre mot-de-passe!")},
    };
    for (const Case& c : cases) {
        G().gsLanguage = c.language;
        ScriptedAnswerer answers;
        answers.Click("OK");
        // The ashamed picture is passed so that the warning expected below cannot have come from
        // the argument.
        EXPECT_FALSE(Attempt(c.username, c.password, kPictureAshamed));
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, c.text);
        EXPECT_EQ(answers.messages[0].title, c.language == "English" ? QString("Unable to proceed!...")
                                                                     : QString::fromUtf8("Opération refusée!..."));
        EXPECT_EQ(answers.messages[0].buttons, 0);
        EXPECT_EQ(answers.messages[0].picture, kPictureWarning) << "empty fields always show the warning";
        EXPECT_EQ(G().gsFamilyName, "");
    }
}

TEST_F(LogInTest, AWrongCombinationShowsTheCallersPicture) {
    // Two pictures are tried because a single one would also pass if the picture were fixed.
    for (int picture : {kPictureWarning, kPictureAshamed}) {
        ScriptedAnswerer answers;
        answers.Click("OK");
        EXPECT_FALSE(Attempt("JDOE", "WRONG", picture));
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, kInvalidEnglish);
        EXPECT_EQ(answers.messages[0].picture, picture);
        EXPECT_EQ(G().gsFamilyName, "");
        EXPECT_EQ(G().gsPassword, "") << "the typed password is not kept";
    }
}

TEST_F(LogInTest, AUserLogsInWithHisIdentityAndDepartment) {
    // A set clock lets the LastLogIn stamp be compared as exact text, down to the second.
    platform.clock->Set(QDateTime(QDate(2026, 12, 21), QTime(7, 45, 12)));
    EXPECT_TRUE(Attempt("JDOE", "SECRET"));
    EXPECT_EQ(G().gsFamilyName, "Doe");
    EXPECT_EQ(G().gsFirstName, "John");
    EXPECT_EQ(G().gsEmployeeID, "E-17");
    EXPECT_EQ(G().gsDepartment, "Nursing");
    EXPECT_EQ(G().gsUsername, "JDOE");
    EXPECT_EQ(G().gsPassword, "");
    EXPECT_EQ(db.Scalar("SELECT LastLogIn FROM Security WHERE Username = 'JDOE'").toString(), "2026-12-21 07:45:12");
}

TEST_F(LogInTest, TheAdministratorSeesEveryDepartment) {
    EXPECT_TRUE(Attempt("ADMIN", "ADMINPW"));
    EXPECT_EQ(G().gsFamilyName, "ADMIN");
    EXPECT_EQ(G().gsFirstName, "ADMIN");
    EXPECT_EQ(G().gsEmployeeID, "ADMIN");
    // The seeded row has ADMIN as its department, so the empty value is the log-in's doing and not
    // what the table holds.
    EXPECT_EQ(G().gsDepartment, "");
}

TEST_F(LogInTest, APlainTextPasswordIsReplacedByItsHashAtTheFirstLogIn) {
    // Guards the set-up: if the row were already hashed, the replacement checked below would prove
    // nothing.
    ASSERT_TRUE(IsPlainTextPassword(StoredPassword("ADMIN")));
    EXPECT_TRUE(Attempt("ADMIN", "ADMINPW"));
    const QString stored = StoredPassword("ADMIN");
    EXPECT_FALSE(IsPlainTextPassword(stored));
    EXPECT_TRUE(CheckPassword("ADMINPW", stored));
    // The next log-in compares through the hash; a hashed password is not hashed again.
    EXPECT_TRUE(Attempt("ADMIN", "ADMINPW"));
    EXPECT_EQ(StoredPassword("ADMIN"), stored);
    // A refusal shows a message, so an answer is queued before trying a password that differs from
    // the right one in its last letter only.
    ScriptedAnswerer answers;
    answers.Click("OK");
    EXPECT_FALSE(Attempt("ADMIN", "ADMINPX"));
}

TEST_F(LogInTest, ARowWithoutAFamilyNameNeverLogsIn) {
    // The password is right and only the family name is empty, so nothing else can explain the
    // refusal.
    Rows::User(db.Db(), "GHOST", "GHOSTPW", "", "Casper", "E-99", "Nursing");
    ScriptedAnswerer answers;
    answers.Click("OK");
    EXPECT_FALSE(Attempt("GHOST", "GHOSTPW"));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, kInvalidEnglish);
    EXPECT_TRUE(IsPlainTextPassword(StoredPassword("GHOST"))) << "a refused row is not touched";
}

TEST_F(LogInTest, OnlyRowsOfTheTypedUserIdAreChecked) {
    // Another user's password is no way in, and user IDs compare exactly.
    ScriptedAnswerer answers;
    answers.Click("OK").Click("OK").Click("OK");
    EXPECT_FALSE(Attempt("JDOE", "ADMINPW"));
    // The password is JDOE's own, so the lower case of the user ID alone causes the refusal.
    // Attempt goes past the log-in box, through which a typed "jdoe" arrives as JDOE.
    EXPECT_FALSE(Attempt("jdoe", "SECRET"));
    EXPECT_FALSE(Attempt("%%%%%", "X")) << "the template row takes no part";
    // A second row of the same user ID is reached when the first does not match.
    Rows::User(db.Db(), "JDOE", "OTHERPW", "Doe", "Jane", "E-18", "Kitchen");
    EXPECT_TRUE(Attempt("JDOE", "OTHERPW"));
    // Jane and Kitchen come from the second row: the identity is taken from the row whose password
    // matched, not from the first one found.
    EXPECT_EQ(G().gsFirstName, "Jane");
    EXPECT_EQ(G().gsDepartment, "Kitchen");
}

TEST_F(LogInTest, AnUnreadableOrUnwritableSecurityTableSaysSoInsteadOfLoopingSilently) {
    // Reading still works under this trigger. JDOE's password is already hashed, so the write that
    // fails is the stamp of LastLogIn, after the password was accepted.
    db.Db().Execute(
        "CREATE TRIGGER NoStamp BEFORE UPDATE ON Security BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly "
        "database'); END");
    {
        ScriptedAnswerer answers;
        answers.Click("OK");
        EXPECT_FALSE(Attempt("JDOE", "SECRET"));
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
        EXPECT_TRUE(answers.messages[0].text.contains("readonly")) << answers.messages[0].text.toStdString();
        EXPECT_FALSE(answers.messages[0].text.contains("SECRET"));
        EXPECT_EQ(G().gsFamilyName, "") << "no identity without the stamp";
    }
    // Now even the read fails. The block above has ended its answerer, so the messages are counted
    // from zero again.
    db.Db().Execute("DROP TABLE Security");
    ScriptedAnswerer answers;
    answers.Click("OK");
    EXPECT_FALSE(Attempt("JDOE", "SECRET"));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
}

TEST_F(LogInTest, TheStartUpLogInAsksUntilAcceptedWithoutLimit) {
    ScriptedAnswerer answers;
    // Ten refused rounds give 20 messages, a box and a refusal each; the accepted box is the 21st,
    // at index 20.
    for (int i = 0; i < 10; ++i) {
        answers.LogIn("jdoe", "wrong").Click("OK");
    }
    // The stored hash was made from capitals, so letter case in the password makes no difference
    // on this path.
    answers.LogIn("jdoe", "secret");
    EXPECT_TRUE(StartUpLogIn(cursor));
    ASSERT_EQ(answers.messages.size(), 21);
    // Even indexes hold the log-in boxes, odd ones the refusals between them.
    for (int i = 0; i < 21; i += 2) {
        EXPECT_TRUE(answers.messages[i].logIn) << i;
        EXPECT_EQ(answers.messages[i].title, "Log in procedure");
        EXPECT_EQ(answers.messages[i].text, "Specify your user ID and password and click OK.");
        EXPECT_EQ(answers.messages[i].captions, QStringList({"OK", "Cancel"}));
        EXPECT_EQ(answers.messages[i].picture, kPictureWarning);
    }
    EXPECT_EQ(G().gsFamilyName, "Doe");
    EXPECT_EQ(G().gsUsername, "JDOE") << "a lower-case user ID arrives upper-cased";
}

TEST_F(LogInTest, CancelEndsTheStartUpLogIn) {
    G().gsLanguage = "";
    ScriptedAnswerer answers;
    // The empty user ID brings a refusal that takes one OK, then the box returns and is cancelled:
    // three messages in all.
    answers.LogIn("", "x").Click("OK").CancelLogIn();
    EXPECT_FALSE(StartUpLogIn(cursor));
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[0].title, QString::fromUtf8("Procédure d'accès au système"));
    EXPECT_EQ(answers.messages[0].captions, QStringList({"OK", "Annuler"}));
    EXPECT_EQ(G().gsFamilyName, "");
}

TEST_F(LogInTest, AChangePasswordTickInARefusedAttemptStillCountsAfterSuccess) {
    ScriptedAnswerer answers;
    // Only the refused attempt carries the tick, so the -1 below must have outlived that refusal.
    answers.LogIn("jdoe", "wrong", true).Click("OK").LogIn("jdoe", "secret");
    EXPECT_TRUE(StartUpLogIn(cursor));
    EXPECT_EQ(G().giChangePassword, -1);
}

TEST_F(LogInTest, TheLogInBoxRequestInBothLanguages) {
    G().gsLanguage = "French";
    // The request is built from the language in force at the call, so the language is switched
    // between calls and each result is kept apart.
    const MessageRequest french = LogInRequest();
    EXPECT_EQ(french.buttons, 6);
    EXPECT_EQ(french.lblUsername, "Nom d'utilisateur");
    EXPECT_EQ(french.lblPassword, "Mot-de-passe");
    EXPECT_EQ(french.lblChangePassword, "Changer mot-de-passe");
    EXPECT_EQ(french.prompt,
              QString::fromUtf8("Spécifiez votre nom d'utilisateur et mot-de-passe et cliquez sur «OK»."));
    EXPECT_TRUE(french.messageRedLargeBold);
    G().gsLanguage = "English";
    const MessageRequest english = LogInRequest();
    EXPECT_EQ(english.buttons, 1);
    EXPECT_EQ(english.lblUsername, "Username");
    EXPECT_EQ(english.lblPassword, "Password");
    EXPECT_EQ(english.lblChangePassword, "Change password");
    // In the same language, passing true turns the button code from 1 into 0.
    EXPECT_EQ(LogInRequest(true).buttons, 0);
}
