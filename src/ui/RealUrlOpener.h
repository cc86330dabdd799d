#pragma once

#include <QString>
#include <memory>

#include "platform/UrlOpener.h"

// The desktop's own opener program (xdg-open), started for each address without waiting for it. It
// hands a mailto: address to the user's mail program and ends once that program has taken it, or
// ends with an error when there is none or it cannot start. An opener that fails, or cannot be
// started, within the watch after its start is reported as a failure; one that ends later, when the
// mail window has long been open, is not watched any more.
class RealUrlOpener : public UrlOpener {
public:
    static constexpr int kFailureWatchMs = 10000;

    explicit RealUrlOpener(QString program = QStringLiteral("xdg-open"), int failureWatchMs = kFailureWatchMs);
    bool Open(const QUrl& url, std::function<void()> failed) override;
    // Opener programs started and not yet ended.
    int Running() const { return *mRunning; }

private:
    QString mProgram;
    int mFailureWatchMs;
    // Shared with the processes' handlers, which may outlive the opener.
    std::shared_ptr<int> mRunning = std::make_shared<int>(0);
};

std::unique_ptr<UrlOpener> MakeRealUrlOpener();
