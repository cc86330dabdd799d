#include "ui/RealUrlOpener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QProcess>
#include <exception>
#include <utility>

namespace {

// One start of the opener: the failure is reported once, queued, so that it never runs inside the
// command that asked to open (a program that cannot start may say so while it is being started).
struct OpenerWatch {
    std::function<void()> failed;
    QElapsedTimer started;
    int watchMs = 0;
    bool reported = false;

    void Report() {
        if (reported || started.elapsed() >= watchMs) {
            return;
        }
        reported = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [failed = failed] {
                try {
                    if (failed) {
                        failed();
                    }
                } catch (const std::exception&) {
                    // Nothing of a failure's report may cross into the event loop.
                }
            },
            Qt::QueuedConnection);
    }
};

}  // namespace

RealUrlOpener::RealUrlOpener(QString program, int failureWatchMs)
    : mProgram(std::move(program)), mFailureWatchMs(failureWatchMs) {}

bool RealUrlOpener::Open(const QUrl& url, std::function<void()> failed) {
    // Without a parent and deleted once it ends: an opener still running when the program quits (one
    // that waits for the mail program) is left running, so the user's mail window stays.
    auto* process = new QProcess;
    process->setProgram(mProgram);
    // The address is one argument; no shell reads it.
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);

    auto watch = std::make_shared<OpenerWatch>();
    watch->failed = std::move(failed);
    watch->watchMs = mFailureWatchMs;
    auto running = mRunning;
    ++*running;
    auto ended = [process, running, done = std::make_shared<bool>(false)] {
        if (!std::exchange(*done, true)) {
            --*running;
            process->deleteLater();
        }
    };
    QObject::connect(process, &QProcess::finished, process, [watch, ended](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0) {
            watch->Report();
        }
        ended();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [watch, ended](QProcess::ProcessError error) {
        // A process that never started emits no finished signal.
        if (error == QProcess::FailedToStart) {
            watch->Report();
            ended();
        }
    });
    watch->started.start();
    process->start();
    return true;
}

std::unique_ptr<UrlOpener> MakeRealUrlOpener() {
    return std::make_unique<RealUrlOpener>();
}
