#include "fiscal_years/YearEndClosing.h"

namespace {

// Stands in until the year-end closing exists: the window stays as it was.
class NoClosing : public YearEndClosing {
public:
    void cmdCLOSE_FISCAL_YEAR_Click(FiscalYears&) override {}
};

std::unique_ptr<YearEndClosing>& Current() {
    static std::unique_ptr<YearEndClosing> closing = std::make_unique<NoClosing>();
    return closing;
}

}  // namespace

YearEndClosing& TheYearEndClosing() {
    return *Current();
}

std::unique_ptr<YearEndClosing> InstallYearEndClosing(std::unique_ptr<YearEndClosing> closing) {
    std::unique_ptr<YearEndClosing> previous = std::move(Current());
    Current() = closing ? std::move(closing) : std::make_unique<NoClosing>();
    return previous;
}
