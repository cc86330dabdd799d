#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace {

// Names the runtime folder a test main made, so that a test binary it starts knows the folder is a
// test's and not the session's.
constexpr char kOwnRuntime[] = "TOLVANE_TEST_RUNTIME_DIR";

}  // namespace

TestEnvironment::TestEnvironment() {
    // LC_ALL would override LANG for every category.
    qunsetenv("LC_ALL");
    qputenv("LANG", "C.UTF-8");

    const QByteArray inherited = qgetenv(kOwnRuntime);
    if (!inherited.isEmpty() && qgetenv("XDG_RUNTIME_DIR") == inherited &&
        QFileInfo(QFile::decodeName(inherited)).isDir()) {
        return;
    }
    mRuntime.emplace(QDir::tempPath() + QStringLiteral("/tolvane-test-runtime-XXXXXX"));
    QFile::setPermissions(mRuntime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = QFile::encodeName(mRuntime->path());
    qputenv("XDG_RUNTIME_DIR", path);
    qputenv(kOwnRuntime, path);
}
