#include <gtest/gtest.h>

#include <QApplication>

#include "core/MessageDoor.h"
#include "support/Fakes.h"
#include "support/TestEnvironment.h"
#include "ui/WindowsToolkit.h"

// Window tests run offscreen, so they need no display (test discovery runs them at build time too),
// with the program's own start-up settings: its font substitutions, and one pixel per 15 twips
// (96 dpi, no scaling), so that sizes and places are those the windows are laid out for. A message
// nobody scripted fails the test instead of opening a box. The language and the runtime folder are
// pinned before anything reads them.
int main(int argc, char** argv) {
    const TestEnvironment environment;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    InstallMessagePresenter(std::make_unique<UnscriptedMessageFails>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
