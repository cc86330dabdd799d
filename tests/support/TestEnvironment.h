#pragma once

#include <QTemporaryDir>
#include <optional>

// Pins what a test would otherwise take from the shell that runs it, for the test binary and every
// program it starts: the language of the C library (file names and texts as UTF-8, the C locale's
// formats), and a runtime folder of its own (a private temporary folder, mode 0700, removed at the end),
// so that Qt neither warns nor shares sockets and locks with the desktop session or another test.
// A test binary started by a test (the child of a kill test) keeps its parent's folder, which outlives
// it even when it is killed. Made first thing in a test main, before the application object reads
// the locale.
class TestEnvironment {
public:
    TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

private:
    std::optional<QTemporaryDir> mRuntime;
};
