#include <QApplication>
#include <QMainWindow>
#include <memory>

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
        calendar = std::make_unique<QMainWindow>();
        calendar->setObjectName(QStringLiteral("Calendar"));
        calendar->setWindowTitle(QStringLiteral("Tolvane"));
        calendar->show();
    };

    SplashScreen splash(ProgramFolder(), loadMainWindow);
    splash.Form_Load();
    if (!splash.MainWindowLoaded()) {
        return 0;  // no database located, or the log-in cancelled
    }
    return app.exec();
}
