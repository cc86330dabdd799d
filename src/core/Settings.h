#pragma once

#include <QString>

// The installation's settings, kept in Tolvane.ini in the program's folder (mode 0600): the database
// key, the administrator ID and initial password, the pacing pauses, the update server and the
// support address. None of the secrets is ever shown or logged.
struct Settings {
    QString databaseKey;
    QString administratorId = QStringLiteral("ADMIN");
    QString initialAdministratorPassword;

    // Pauses that are part of the behaviour, in milliseconds; tests set them to 0.
    int startUpPauseMs = 5000;
    int cloneRowPauseMs = 350;
    int userIdPauseMs = 2000;
    // Each of the three list steps of the assignment of missing user IDs pauses this long.
    int missingUserIdsPauseMs = 2000;
    int closingPauseMs = 3000;
    int archivePauseMs = 5000;

    QString updateHost;
    QString updateLogin;
    QString updatePassword;
    QString updatePublicKey;
    // AllowPlainFtp: "Yes" lets the update's login go in the clear to a server that offers no TLS;
    // anything else (the default "No") refuses such a server.
    bool updateAllowPlainFtp = false;
    // The update's waits: the whole check for a newer version, and how often the user is asked
    // whether to go on while the download or the expansion runs.
    int updateDeadlineMs = 25000;
    int updateDownloadQuestionMs = 120000;
    int updateExpansionQuestionMs = 45000;
    QString supportAddress;

    static QString FileName() { return QStringLiteral("Tolvane.ini"); }

    // Reads the settings file of a program folder; a missing file gives the defaults with no key.
    static Settings Load(const QString& programFolder);

    // Writes the settings file of a program folder when it is missing: the given database key, a new
    // random administrator password, the default pauses. An existing file keeps every line it has;
    // only a setting it lacks whose default must be visible (AllowPlainFtp) is added. Returns false
    // when the file could not be written.
    static bool WriteDefaultsIfMissing(const QString& programFolder, const QString& databaseKey);
};

// The settings and the program folder of this run, set at start-up (tests set their own).
Settings& AppSettings();
QString& ProgramFolder();
