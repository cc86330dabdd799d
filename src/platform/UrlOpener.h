#pragma once

#include <QUrl>
#include <functional>
#include <memory>

// Handing an address to the desktop: a mailto: address opens the user's mail program with the
// recipient and the subject filled in. The real opener lives with the windows; without one nothing
// opens and every request fails.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns at once; false when no program took the address. A program that took it can still give
    // up before its window opens: `failed` then runs later, once, from the event loop. A failure once
    // the window may have opened is not reported.
    virtual bool Open(const QUrl& url, std::function<void()> failed) = 0;
};

namespace Platform {

UrlOpener& TheUrlOpener();
// Replaces the opener for the rest of the run; nullptr puts the neutral one back.
void InstallUrlOpener(std::unique_ptr<UrlOpener> opener);

}  // namespace Platform
