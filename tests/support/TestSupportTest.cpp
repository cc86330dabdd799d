/*
 * Checks that the helpers for messages, waiting and the environment report trouble as a test
 * failure. EXPECT_NONFATAL_FAILURE catches the failure a helper raises and passes only when there
 * is exactly one and it holds the given text. Each test stands alone, without a fixture.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "support/Fakes.h"
#include "support/WaitUntil.h"

// The test support fails a test loudly where a silent answer would let a fault pass.

TEST(UnscriptedMessages, FailTheTestUnderTheTestMainsPresenter) {
    // Starts at 0, so the 2 expected below can only come from the call.
    qint16 answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = ShowMessageBox("Nobody scripted this box", "Surprise!...", 4),
                            "Unscripted message: \"Surprise!...\" Nobody scripted this box");
    EXPECT_EQ(answer, 2) << "answered as closed without a button";
}

TEST(UnscriptedMessages, FailTheTestOnceTheScriptedAnswersRunOut) {
    ScriptedAnswerer answers;
    answers.Click("Yes");
    // Clicking Yes answers 6; the one scripted answer is now used up.
    EXPECT_EQ(ShowMessageBox("First", "Question", 4), 6);
    EXPECT_NONFATAL_FAILURE(ShowMessageBox("Second", "Question", 4), "Unscripted message: \"Question\" Second");
    // The unscripted message is recorded too, so the list holds 2 entries after a single scripted
    // answer.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].text, "Second");
}

TEST(UnscriptedMessages, FailTheTestAgainAfterTheAnswererEnds) {
    {
        // The inner scope ends the answerer before "Late" is shown.
        ScriptedAnswerer answers;
        answers.Click("OK");
        ShowMessageBox("Expected", "Notice");
    }
    EXPECT_NONFATAL_FAILURE(ShowMessageBox("Late", "Notice"), "Unscripted message: \"Notice\" Late");
}

TEST(ScriptedAnswers, LeftOverOrWrongAnswersFailTheTest) {
    // The block makes the answerer's destructor run inside the macro, where its complaint about
    // the unused "OK" is caught.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedAnswerer answers;
            answers.Click("OK");
        },
        "1 scripted message answer(s) were never used");
    ScriptedAnswerer answers;
    answers.Click("Maybe");
    EXPECT_NONFATAL_FAILURE(ShowMessageBox("Go on?", "Question", 4), "No button \"Maybe\" in: Yes, No");
}

TEST(WaitUntil, FailsTheTestWhenTheConditionNeverComesTrue) {
    bool cameTrue = true;
    EXPECT_NONFATAL_FAILURE(cameTrue = WaitUntil([] { return false; }, "the box", 50),
                            "WaitUntil: the box did not come true within 50 ms");
    EXPECT_FALSE(cameTrue);
}

TEST(WaitUntil, RunsTheEventLoopUntilTheConditionHolds) {
    // A timer and a deferred delete: both need the event loop, which the wait must run.
    bool fired = false;
    // Declared after fired and so destroyed before it: the timer cannot call the lambda once fired
    // is gone.
    QObject context;
    QTimer::singleShot(30, &context, [&fired] { fired = true; });
    // QPointer turns null when its object is destroyed, which makes the deferred delete
    // observable.
    QPointer<QObject> doomed = new QObject;
    doomed->deleteLater();
    EXPECT_TRUE(WaitUntil([&] { return fired && doomed.isNull(); }, "the timer and the delete"));
}

TEST(TestEnvironment, PinsTheLanguageAndAPrivateRuntimeFolder) {
    EXPECT_EQ(qgetenv("LANG"), "C.UTF-8");
    EXPECT_TRUE(qgetenv("LC_ALL").isEmpty());
    const QFileInfo runtime(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")));
    ASSERT_TRUE(runtime.isDir()) << runtime.filePath().toStdString();
    EXPECT_TRUE(runtime.filePath().startsWith(QDir::tempPath())) << "never the session's own folder";
    // Masks out the owner's bits; nothing may remain for group or others.
    EXPECT_EQ(runtime.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(runtime.isWritable());
}
