/*
 * Keeps one process-wide opener that is never null; the neutral one refuses each address without
 * calling `failed`.
 */
#include "platform/UrlOpener.h"

namespace {

class NoUrlOpener : public UrlOpener {
public:
    bool Open(const QUrl&, std::function<void()>) override { return false; }
};

std::unique_ptr<UrlOpener>& Opener() {
    static std::unique_ptr<UrlOpener> opener = std::make_unique<NoUrlOpener>();
    return opener;
}

}  // namespace

namespace Platform {

UrlOpener& TheUrlOpener() {
    return *Opener();
}

// Destroys the previous opener, so references from TheUrlOpener end here.
void InstallUrlOpener(std::unique_ptr<UrlOpener> opener) {
    Opener() = opener ? std::move(opener) : std::make_unique<NoUrlOpener>();
}

}  // namespace Platform
