#pragma once

#include <QFrame>
#include <functional>
#include <memory>

#include "platform/StartUpNotices.h"

class Cursor;
class QLabel;

// The start-up window and the start of the program: it shows itself, finds and opens the database,
// reads the configuration and the first-run facts, logs the user in while security is on, notes what
// an interrupted update left behind, stays up for the start-up pause, then closes and loads the main
// window. When it stops without the main window (no database located, log-in cancelled) it leaves
// giExitProgram at -1 and no window, and the program ends.
class SplashScreen : public QFrame {
public:
    // loadMainWindow runs at the end of a successful start-up, after this window has closed. notices
    // shows the two notices about a database not found (the plain notices when none is given).
    SplashScreen(QString programFolder, std::function<void()> loadMainWindow,
                 std::unique_ptr<StartUpNotices> notices = nullptr);
    ~SplashScreen() override;

    void Form_Load();
    void LocateDatabase();

    bool MainWindowLoaded() const { return mMainWindowLoaded; }
    // The window's cursor on the opened database; nothing while no database is open.
    Cursor* datTolvane() { return mCursor.get(); }

private:
    void BuildControls();
    void LetPaint();
    void Unload();

    QString mProgramFolder;
    std::function<void()> mLoadMainWindow;
    std::unique_ptr<StartUpNotices> mNotices;
    std::unique_ptr<Cursor> mCursor;
    bool mMainWindowLoaded = false;

    QLabel* lblProductName = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDescriptionFrench = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* imgSplash = nullptr;
};
