#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/WindowsToolkit.h"
#include "platform/RealCommonDialog.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    ProgramFolder() = QCoreApplication::applicationDirPath();
    AppSettings() = Settings::Load(ProgramFolder());
    Platform::InstallCommonDialog(MakeRealCommonDialog());
    G().gsProgramVersion = QStringLiteral(TOLVANE_VERSION);

    QMainWindow calendar;
    calendar.setObjectName(QStringLiteral("Calendar"));
    calendar.setWindowTitle(QStringLiteral("Tolvane"));
    calendar.show();
    return app.exec();
}
