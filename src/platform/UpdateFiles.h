#pragma once

#include <array>

// The work files the online update leaves in the program's folder, in one list: the start-up notes
// which are there, the main window's timer deletes them, and the update writes them. Only these
// names count: other files of the folder (a user's own .inf file) are never touched.
namespace UpdateFiles {

// Which leftover flag a file raises: the update's scripts, descriptions and markers, or its downloads.
enum class Flag { Upgrade, Download };

struct WorkFile {
    const char* name;
    Flag flag;
    bool marksJustUpgraded;  // the copy of the previous program: this run is the first of a new version
    bool deletedByTimer;     // the expanded new program is left for the hand-over to install
};

inline constexpr std::array<WorkFile, 11> kWorkFiles{{
    {"Upgrade.bat", Flag::Upgrade, false, true},
    {"Upgrade.ftc", Flag::Upgrade, false, true},
    {"Upgrade.inf", Flag::Upgrade, false, true},
    {"GetUpgrd.bat", Flag::Upgrade, false, true},
    {"GetUpgrd.ftc", Flag::Upgrade, false, true},
    {"NewVersn.ex_", Flag::Download, false, true},
    {"NewVersn.exe", Flag::Download, false, false},
    {"Expand.exe", Flag::Download, false, true},
    {"Start.txt", Flag::Upgrade, false, true},
    {"Stop.txt", Flag::Upgrade, false, true},
    {"OldTolvane.exe", Flag::Upgrade, true, true},
}};

// The lock file that keeps two installations out of the folder at the same time. It is no work
// file and is never deleted: removing it while one instance holds its lock would let another lock a
// new file of the same name and install beside it.
inline constexpr const char* kInstallLockFile = "NewVersn.lck";

}  // namespace UpdateFiles
