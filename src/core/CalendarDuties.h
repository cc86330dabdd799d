#pragma once

#include <memory>
#include <vector>

class MainWindowServices;

// Duties of other subsystems that the main window's life cycle runs at fixed points: the backup
// reminder after the window shows, the weekly check for a newer version, and the hand-over to a
// downloaded version when the program ends for it. Each does nothing until its owner installs an
// implementation on the window (Calendar::SetDuties).
class CalendarDuties {
public:
    virtual ~CalendarDuties() = default;
    // Reminds the user to back up the database when the last backup is old.
    virtual void WhenWasLastBackUp(MainWindowServices& /*calendar*/) {}
    // The weekly online check, run to its end (a download it starts included) before it returns.
    // The window's miExitAllProcedures is -1 meanwhile; the window clears it when the check returns
    // or fails, unless a downloaded version is about to be installed (giInstallNewVersion -1).
    virtual void CheckForNewerVersion(MainWindowServices& /*calendar*/) {}
    // Puts a downloaded, verified version in place and starts it; the window then closes.
    virtual void InstallNewVersion(MainWindowServices& /*calendar*/) {}
};

// Several owners' duties on one window: each runs in the order installed.
class CombinedDuties : public CalendarDuties {
public:
    void Add(std::unique_ptr<CalendarDuties> duties) { mParts.push_back(std::move(duties)); }
    void WhenWasLastBackUp(MainWindowServices& calendar) override {
        for (auto& part : mParts) {
            part->WhenWasLastBackUp(calendar);
        }
    }
    void CheckForNewerVersion(MainWindowServices& calendar) override {
        for (auto& part : mParts) {
            part->CheckForNewerVersion(calendar);
        }
    }
    void InstallNewVersion(MainWindowServices& calendar) override {
        for (auto& part : mParts) {
            part->InstallNewVersion(calendar);
        }
    }

private:
    std::vector<std::unique_ptr<CalendarDuties>> mParts;
};
