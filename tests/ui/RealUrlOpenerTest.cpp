#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/WaitUntil.h"
#include "ui/RealUrlOpener.h"

namespace {

// A stand-in for the desktop's opener: a shell script that notes the arguments it was given, one a
// line, then does `body`.
QString WriteOpener(const QTemporaryDir& dir, const QString& body) {
    const QString path = dir.filePath(QStringLiteral("opener"));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2\n")
                     .arg(dir.filePath(QStringLiteral("arguments")), body)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

// The opener is watched without waiting for it: a failure is reported once, from the event loop,
// only when the opener ends with an error (or cannot start) within the watch.
TEST(RealUrlOpener, ReportsAnOpenerThatFailsBeforeTheMailWindowOpens) {
    struct Case {
        const char* name;
        const char* body;  // empty: no opener program at all
        int watchMs;
        int failures;
    };
    const Case cases[] = {
        {"hands the address over and ends", "exit 0", RealUrlOpener::kFailureWatchMs, 0},
        {"finds no mail program", "exit 3", RealUrlOpener::kFailureWatchMs, 1},
        {"is killed", "kill -9 $$", RealUrlOpener::kFailureWatchMs, 1},
        {"fails once the window may have opened", "exit 3", 0, 0},
        {"is not installed", "", RealUrlOpener::kFailureWatchMs, 1},
    };
    const QUrl url(
        QStringLiteral("mailto:help@example.com?subject=Besoin%20d%27assistance%20pour%20%C2%ABTolvane%C2%BB"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const bool installed = *c.body != '\0';
        const QString program =
            installed ? WriteOpener(dir, QString::fromLatin1(c.body)) : dir.filePath(QStringLiteral("missing"));
        RealUrlOpener opener(program, c.watchMs);
        int failures = 0;
        EXPECT_TRUE(opener.Open(url, [&failures] { ++failures; }));
        // Never inside the call, whatever happens to the program.
        EXPECT_EQ(failures, 0);
        WaitUntil([&] { return opener.Running() == 0; }, "the opener has no program running");
        QCoreApplication::processEvents();
        WaitUntil([&] { return failures == c.failures; }, "the failures counted reach the expected");
        QCoreApplication::processEvents();
        EXPECT_EQ(failures, c.failures);
        if (installed) {
            QFile arguments(dir.filePath(QStringLiteral("arguments")));
            ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
            EXPECT_EQ(arguments.readAll(), url.toEncoded() + "\n") << "the address is the one argument";
        }
    }
}
