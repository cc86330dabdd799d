#pragma once

#include <memory>

class FiscalYears;

// The closing of a fiscal year, whose command sits on the fiscal-year window. It closes the year named
// by the window's name box (whose last day is the window's mlSelectedEndDate), shows its progress in
// the window's progress frame, and ends either with the window's cmdCancel_Click or, when the user
// declines, with RestoreChosenYearCommands(). Until the closing is built, nothing happens.
class YearEndClosing {
public:
    virtual ~YearEndClosing() = default;
    virtual void cmdCLOSE_FISCAL_YEAR_Click(FiscalYears& window) = 0;
};

// The closing in use for the rest of the run.
YearEndClosing& TheYearEndClosing();
// Installs another closing (the real one, or a test's); returns the previous one.
std::unique_ptr<YearEndClosing> InstallYearEndClosing(std::unique_ptr<YearEndClosing> closing);
