#include "ui/RealUrlOpener.h"

#include <QDesktopServices>

namespace {

class RealUrlOpener : public UrlOpener {
public:
    bool Open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

std::unique_ptr<UrlOpener> MakeRealUrlOpener() {
    return std::make_unique<RealUrlOpener>();
}
