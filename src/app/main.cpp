#include <QApplication>
#include <QMainWindow>
#include <memory>

#include "calendar/Calendar.h"
#include "core/MessageBox.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SplashScreen.h"
#include "core/WindowsToolkit.h"
#include "platform/RealCommonDialog.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    ProgramFolder() = QCoreApplication::applicationDirPath();
    AppSettings() = Settings::Load(ProgramFolder());
    Platform::InstallCommonDialog(MakeRealCommonDialog());
    InstallMessagePresenter(MakeMessageBoxPresenter());

    // The main window, loaded by the start-up window once the database is open and the user known.
    std::unique_ptr<QMainWindow> calendar;
    auto loadMainWindow = [&calendar] {
        auto window = std::make_unique<Calendar>();
        Calendar* mainWindow = window.get();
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
