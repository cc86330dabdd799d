#pragma once

class MainWindowServices;
class QWidget;

// How the first run shows the fiscal-year window. The main window holds the door in use
// (Calendar::SetFiscalYearsDoor); app/main.cpp installs the real window, tests a stand-in.
class FiscalYearsDoor {
public:
    virtual ~FiscalYearsDoor() = default;
    // Shows the window modally; returns whether it changed the year the calendar shows.
    virtual bool ShowFiscalYears(MainWindowServices& services, QWidget* parent) = 0;
};

// Until a window is installed: nothing shows and the year stays.
class NoFiscalYearsWindow : public FiscalYearsDoor {
public:
    bool ShowFiscalYears(MainWindowServices&, QWidget*) override { return false; }
};
