/*
 * Builds the start-up window in code and runs the start of the program from one call, Form_Load.
 * Its steps run in sequence and pass their results through the shared ProgramState: the opened
 * database feeds the cursor, the cursor feeds the configuration reads, and these decide whether a
 * log-in is asked for. An early stop skips the main window.
 */
#include "startup/SplashScreen.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>

#include "core/Cursor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/StartUpNotices.h"
#include "security/LogIn.h"
#include "startup/StartUp.h"
#include "ui/PlainNotice.h"
#include "ui/WindowsToolkit.h"

namespace {

constexpr int kWidth = 8700;
constexpr int kHeight = 5040;
// Red is in the lowest byte and blue in the third, so 0x000000FF is a red and 0x00C00000 a blue.
constexpr quint32 kBackground = 0x00C0FFFF;
constexpr quint32 kRed = 0x000000FF;
constexpr quint32 kDarkBlue = 0x00C00000;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, quint32 colour, int l,
                  int t, int w, int h) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ProgramColor(colour));
    label->setPalette(p);
    PlaceTwips(label, l, t, w, h);
    return label;
}

}  // namespace

SplashScreen::SplashScreen(QString programFolder, std::function<void()> loadMainWindow,
                           std::unique_ptr<StartUpNotices> notices)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      mProgramFolder(std::move(programFolder)),
      mLoadMainWindow(std::move(loadMainWindow)),
      mNotices(notices ? std::move(notices) : MakePlainStartUpNotices()) {
    setObjectName(QStringLiteral("SplashScreen"));
    BuildControls();
}

// Defined here, where Cursor is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
SplashScreen::~SplashScreen() = default;

void SplashScreen::BuildControls() {
    // The description's family is an old bitmap serif; a metric-compatible serif stands in for it.
    if (QFont::substitutes(QStringLiteral("MS Serif")).isEmpty()) {
        QFont::insertSubstitutions(QStringLiteral("MS Serif"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    }
    setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    setFixedSize(Px(kWidth), Px(kHeight));
    QPalette p = palette();
    p.setColor(QPalette::Window, ProgramColor(kBackground));
    setPalette(p);
    setAutoFillBackground(true);

    lblProductName =
        MakeLabel(this, "lblProductName", QStringLiteral("Tolvane"),
                  ProgramFont(QStringLiteral("Times New Roman"), 36, true, true), kRed, 120, 360, 4200, 960);
    const QFont description = ProgramFont(QStringLiteral("MS Serif"), 12, true, true);
    lblDescription =
        MakeLabel(this, "lblDescription", QStringLiteral("The employee attendance and time bank management program"),
                  description, kDarkBlue, 120, 1560, 4200, 1080);
    lblDescriptionFrench = MakeLabel(this, "lblDescriptionFrench",
                                     QStringLiteral("Le système de gestion de l'absentéisme et des banques de temps"),
                                     description, kDarkBlue, 120, 2760, 4200, 1080);
    lblVersion = MakeLabel(this, "lblVersion", QString(), ProgramFont(QStringLiteral("Times New Roman"), 14.25, true),
                           kRed, 120, 4200, 4200, 480);

    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setScaledContents(true);
    // In twips, the labels end at 120 + 4200 = 4320, 120 before the picture, and the picture ends
    // at 4440 + 4020 = 8460, 240 short of kWidth.
    PlaceTwips(imgSplash, 4440, 240, 4020, 4560);
    QImageReader reader(QStringLiteral(":/pictures/SplashScreen.svg"));
    // Needs the label's final size, so it follows PlaceTwips; the SVG is then drawn at that size
    // instead of being stretched from its own.
    reader.setScaledSize(imgSplash->size());
    const QImage image = reader.read();
    if (!image.isNull()) {
        imgSplash->setPixmap(QPixmap::fromImage(image));
    }

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The area's left and top are added because a screen need not start at 0,0. A 580-pixel
        // window on a 1920-pixel screen lands 670 from its left edge.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

// Form_Load does not return to the event loop between its steps, so pending paint events are
// handled here.
void SplashScreen::LetPaint() {
    QCoreApplication::processEvents();
}

void SplashScreen::Unload() {
    close();
}

void SplashScreen::Form_Load() {
    ProgramState& g = G();
    show();
    LetPaint();

    g.gsProgramVersion = ProgramVersion();
    lblVersion->setText(QStringLiteral("Version ") + g.gsProgramVersion);
    LetPaint();

    // The program folder is tried only when the path file fails. The dialog comes last, and
    // giExitProgram is -1 after it if the user gave up.
    if (!OpenDatabaseThroughPathFile(mProgramFolder) && !OpenDatabaseInProgramFolder(mProgramFolder)) {
        LocateDatabase();
        if (g.giExitProgram == -1) {
            Unload();
            return;
        }
    }
    if (g.goDatabase) {
        mCursor = std::make_unique<Cursor>(g.goDatabase);
    }

    // The order counts: LookForDefaultCategories reads giActiveFiscalYearExists, which the call
    // before it sets, and the log-in test below reads giRestrictWithPassword from
    // ReadConfiguration. All three accept a null cursor.
    ReadConfiguration(mCursor.get());
    LookForActiveFiscalYear(mCursor.get());
    LookForDefaultCategories(mCursor.get());

    // Security on: the log-in comes first, also before a first-run set-up.
    if (g.giRestrictWithPassword == -1) {
        if (!mCursor || !StartUpLogIn(*mCursor)) {
            g.giExitProgram = -1;
            Unload();
            return;
        }
    }

    NoteUpdateLeftovers(mProgramFolder);

    // The window stays up for the start-up pause; it repaints meanwhile.
    Platform::TheClock().Wait(AppSettings().startUpPauseMs);

    Unload();
    // Set before the callback, so MainWindowLoaded() already returns true while the main window
    // loads.
    mMainWindowLoaded = true;
    if (mLoadMainWindow) {
        mLoadMainWindow();
    }
}

void SplashScreen::LocateDatabase() {
    ::LocateDatabase(mProgramFolder, *mNotices);
}
