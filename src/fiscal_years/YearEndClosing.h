#pragma once

class FiscalYears;

// The closing of a fiscal year, whose command sits on the fiscal-year window. It closes the year named
// by the window's name box (whose last day is the window's mlSelectedEndDate), shows its progress in
// the window's progress frame, and ends either with the window's cmdCancel_Click or, when the user
// declines, with RestoreChosenYearCommands(). The main window holds the closing in use
// (Calendar::SetYearEndClosing); the window reaches it through MainWindowServices::YearEndClosingDoor.
class YearEndClosing {
public:
    virtual ~YearEndClosing() = default;
    virtual void cmdCLOSE_FISCAL_YEAR_Click(FiscalYears& window) = 0;
};

// Stands in until the year-end closing is installed: the window stays as it was.
class NoYearEndClosing : public YearEndClosing {
public:
    void cmdCLOSE_FISCAL_YEAR_Click(FiscalYears&) override {}
};
