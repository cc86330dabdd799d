#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/MessageDoor.h"
#include "support/Fakes.h"
#include "support/TestEnvironment.h"

// Logic tests run without a window system: a QCoreApplication, and a message door that fails the
// test on any message nobody scripted instead of answering it silently; the language and the runtime
// folder pinned first.
int main(int argc, char** argv) {
    const TestEnvironment environment;
    QCoreApplication app(argc, argv);
    InstallMessagePresenter(std::make_unique<UnscriptedMessageFails>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
