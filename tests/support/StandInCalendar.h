#pragma once

#include <QString>

#include "calendar/CalendarServices.h"

// The main window's services with every required one doing nothing, for tests of the dialogs and
// steps that reach the main window. A test derives from it and overrides only what it watches.
class StandInCalendar : public CalendarServices {
public:
    void LoadDepartments() override {}
    void LoadEmployees() override {}
    void LoadCategories() override {}
    void LoadCaptionsAndTitles() override {}
    void LoadToolTipText() override {}
    void UpdateMenuProperties() override {}
    void ShowProgress(const QString&) override {}
    void HideProgress() override {}
    void LoadOnlyExistingFiscalYear() override {}
    void LoadCalendarDates() override {}
    QString CategoryIconPath(int) const override { return {}; }
    qint16& miStopProcess() override { return mStopProcess; }
    qint16& miNetworkDatabase() override { return mNetworkDatabase; }
    qint16& miRestartConfiguration() override { return mRestartConfiguration; }
    qint16& miDatabaseLocated() override { return mDatabaseLocated; }

private:
    qint16 mStopProcess = 0;
    qint16 mNetworkDatabase = 0;
    qint16 mRestartConfiguration = 0;
    qint16 mDatabaseLocated = 0;
};
