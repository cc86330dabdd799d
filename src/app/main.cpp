#include <QApplication>
#include <QMainWindow>
#include <memory>
#include <optional>

#include "app/ProgramDuties.h"
#include "calendar/Calendar.h"
#include "categories/CategoriesWindowDoor.h"
#include "categories/EntitlementsWindowDoor.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/FiscalYearClosing.h"
#include "fiscal_years/FiscalYearsMenu.h"
#include "help_update/UpdateDuties.h"
#include "platform/InstallLock.h"
#include "platform/Platform.h"
#include "platform/UpdateServer.h"
#include "records/AttendanceRecordsDoor.h"
#include "records/PickedDateChecks.h"
#include "records/WriteChecks.h"
#include "startup/SplashScreen.h"
#include "ui/MessageBox.h"
#include "ui/RealCommonDialog.h"
#include "ui/RealReportPrinter.h"
#include "ui/RealUrlOpener.h"
#include "ui/WindowsToolkit.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    ProgramFolder() = QCoreApplication::applicationDirPath();
    AppSettings() = Settings::Load(ProgramFolder());
    Platform::InstallCommonDialog(MakeRealCommonDialog());
    Platform::InstallUrlOpener(MakeRealUrlOpener());
    Platform::InstallReportPrinterMaker(MakeRealReportPrinter);
    InstallMessagePresenter(MakeMessageBoxPresenter());
    // Recorded now: once an update replaces the file, the system reports the running one as deleted.
    const QString programPath = QCoreApplication::applicationFilePath();
    // And the file it names: an update from another instance of this folder replaces it.
    const std::optional<InstallLock::FileIdentity> programIdentity = InstallLock::IdentityOf(programPath);
    const std::unique_ptr<UpdateServer> updateServer = Platform::MakeRealUpdateServer();

    // The main window, loaded by the start-up window once the database is open and the user known.
    std::unique_ptr<QMainWindow> calendar;
    auto loadMainWindow = [&calendar, &programPath, &programIdentity, &updateServer] {
        auto window = std::make_unique<Calendar>();
        Calendar* mainWindow = window.get();
        // The windows of later subsystems that the main window opens through its doors.
        mainWindow->SetFiscalYearsDoor(std::make_unique<FiscalYearsWindowDoor>());
        mainWindow->SetCategoriesDoor(std::make_unique<CategoriesWindowDoor>(*mainWindow));
        mainWindow->SetEntitlementsDoor(std::make_unique<EntitlementsWindowDoor>(*mainWindow));
        mainWindow->SetRecordChecks(std::make_unique<PickedDateChecks>(*mainWindow, mainWindow->PickState()));
        mainWindow->SetRecordWindowDoor(
            std::make_unique<AttendanceRecordsDoor>(std::make_unique<WriteChecks>(*mainWindow)));
        mainWindow->SetYearEndClosing(std::make_unique<FiscalYearClosing>(*mainWindow));
        // The duties the window's life cycle runs: the backup reminder, then the check for a newer
        // version and the hand-over.
        const Settings& settings = AppSettings();
        UpdateSetup update;
        update.server.host = settings.updateHost;
        update.server.login = settings.updateLogin;
        update.server.password = settings.updatePassword;
        update.server.deadlineMs = settings.updateDeadlineMs;
        update.server.allowPlainFtp = settings.updateAllowPlainFtp;
        update.publicKey = settings.updatePublicKey;
        update.downloadQuestionMs = settings.updateDownloadQuestionMs;
        update.expansionQuestionMs = settings.updateExpansionQuestionMs;
        update.programFolder = ProgramFolder();
        update.programPath = programPath;
        update.programIdentity = programIdentity;
        auto duties = std::make_unique<CombinedDuties>();
        duties->Add(std::make_unique<ProgramDuties>());
        duties->Add(std::make_unique<UpdateDuties>(*updateServer, Platform::TheProcessLauncher(), update));
        mainWindow->SetDuties(std::move(duties));
        calendar = std::move(window);
        mainWindow->Form_Load();
    };

    SplashScreen splash(ProgramFolder(), loadMainWindow);
    splash.Form_Load();
    if (!splash.MainWindowLoaded()) {
        return 0;  // no database located, or the log-in cancelled
    }
    return app.exec();
}
