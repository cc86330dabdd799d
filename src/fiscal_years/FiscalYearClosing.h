#pragma once

#include "fiscal_years/YearEndClosing.h"

class MainWindowServices;

// The closing of a fiscal year as the fiscal-year window runs it: the confirmations, the paced
// progress texts in the window's frame, the time-bank question, then one short write of everything
// (YearEndClosingStore::WriteClosing). Nothing is written before the user has answered every question
// and every pause has passed, and no transaction is held through a pause or a question, so a No, a
// failure or a killed program leaves the database as it was. A failure reaches the window's trap
// with the frame hidden and the pointer back.
class FiscalYearClosing : public YearEndClosing {
public:
    explicit FiscalYearClosing(MainWindowServices& services) : mServices(services) {}

    void cmdCLOSE_FISCAL_YEAR_Click(FiscalYears& window) override;

private:
    MainWindowServices& mServices;
};
