#pragma once

#include <QString>

#include "fiscal_years/FiscalYears.h"

// What a test may read of the fiscal-year window beside what the user sees: the last check's
// verdict, the year chosen in the list and the year before it. It reads only; a test changes the
// window through the driver, as the user does.
class FiscalYearsProbe {
public:
    explicit FiscalYearsProbe(const FiscalYears& window) : w(window) {}

    qint16 CheckPassed() const { return w.miCheckPassed; }
    const QString& SelectedFiscalYear() const { return w.msSelectedFiscalYear; }
    const QString& PreviousFiscalYear() const { return w.msPreviousFiscalYear; }

private:
    const FiscalYears& w;
};
