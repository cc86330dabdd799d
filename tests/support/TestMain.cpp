#include <gtest/gtest.h>

#include <QApplication>

#include "ui/WindowsToolkit.h"

// Every test binary runs under GoogleTest with an offscreen QApplication, so window tests and
// logic tests share one runner.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
