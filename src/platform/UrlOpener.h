#pragma once

#include <QUrl>
#include <memory>

// Handing an address to the desktop: a mailto: address opens the user's mail program with the
// recipient and the subject filled in. The real opener lives with the windows; without one nothing
// opens and every request fails.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns at once; false when no program took the address.
    virtual bool Open(const QUrl& url) = 0;
};

namespace Platform {

UrlOpener& TheUrlOpener();
// Replaces the opener for the rest of the run; nullptr puts the neutral one back.
void InstallUrlOpener(std::unique_ptr<UrlOpener> opener);

}  // namespace Platform
