// The main window's deferred duties on its timer: the first-run set-up (with the hand-over to another
// database), the refill of an emptied employee box, and the removal of an interrupted update's
// leftovers; and the window's locating of a database and restart on another one.

#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>

#include "calendar/Calendar.h"
#include "calendar/UpdateLeftovers.h"
#include "core/ConfigurationStore.h"
#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/ErrorTexts.h"
#include "core/LanguageRules.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/FirstRun.h"
#include "fiscal_years/FiscalYears.h"
#include "fiscal_years/FiscalYearsMenu.h"
#include "maintenance/LocateDatabase.h"
#include "maintenance/RestartOnDatabase.h"
#include "platform/Platform.h"
#include "security/SecurityMenu.h"
#include "ui/WindowsToolkit.h"

namespace {

constexpr int kStartedIntervalMs = 100;

// The first run's reach into the main window, each piece a function of the window.
class CalendarFirstRunHost : public FirstRunHost {
public:
    std::function<void()> showFiscalYears, activateSecurity, showChosenLanguage, unloadMainWindow;
    std::function<Located()> locateDatabase;
    void ShowFiscalYears() override { showFiscalYears(); }
    Located LocateDatabase() override { return locateDatabase(); }
    void ActivateSecurity() override { activateSecurity(); }
    void ShowChosenLanguage() override { showChosenLanguage(); }
    void UnloadMainWindow() override { unloadMainWindow(); }
};

struct TickGuard {
    explicit TickGuard(bool& flag) : mFlag(flag) { mFlag = true; }
    ~TickGuard() { mFlag = false; }
    bool& mFlag;
};

QString EmptyDatabaseText() {
    return QString::fromUtf8(
        "LA CONNEXION À VOTRE BASE DE DONNÉES PLACÉE EN RÉSEAU A ÉTÉ EFFECTUÉE AVEC SUCCÈS! VOUS DEVEZ CEPENDANT "
        "SAVOIR QUE LA BASE DE DONNÉES EN QUESTION NE CONTIENT PRÉSENTEMENT AUCUNE INFORMATION ET DOIT ÊTRE "
        "CONFIGURÉE.\r\n               _____________________________________\r\nTHE CONNECTION TO YOUR DATABASE "
        "IN THE SPECIFIED LOCATION WAS SUCCESSFULL! HOWEVER, YOU SHOULD KNOW THAT THIS DATABASE IS CURRENTLY EMPTY "
        "AND NEEDS TO BE CONFIGURED.\r\n\r\nVous devrez maintenant redémarrer «Tolvane»...\r\n\r\nYou must now "
        "restart «Tolvane»...");
}

QString SwitchErrorText(const QString& description) {
    return QString::fromUtf8(
               "L'erreur suivante est survenue\r\n\r\nThe following error has occurred!\r\n\r\n    Err: %1\r\n\r\nVous "
               "devrez redémarrer «Tolvane»....\r\n\r\nYou will have to restart «Tolvane»...")
        .arg(description);
}

QString Describe(const std::exception& e) {
    return ErrorTexts::CodeAndTextOf(e).text;
}

}  // namespace

void Calendar::EnsureFirstRun() {
    if (mFirstRun) {
        return;
    }
    auto host = std::make_shared<CalendarFirstRunHost>();
    host->showFiscalYears = [this] {
        if (mFiscalYearsDoor->ShowFiscalYears(*this, this)) {
            mFirstRun->NoteShownYearChanged();
        }
    };
    host->locateDatabase = [this] {
        const LocatedDatabase located = LocateDatabase();
        if (located.askAgain) {
            return FirstRunHost::Located::AskAgain;
        }
        return located.located ? FirstRunHost::Located::Yes : FirstRunHost::Located::No;
    };
    host->activateSecurity = [this] { ActivateSecurityForFirstRun(); };
    host->showChosenLanguage = [this] { ShowFirstRunLanguage(); };
    host->unloadMainWindow = [this] { Unload(); };
    mFirstRunHost = host;
    mFirstRun = std::make_shared<FirstRun>(*this, *host);
}

void Calendar::InitialConfiguration() {
    EnsureFirstRun();
    mFirstRun->InitialConfiguration();
}

void Calendar::WelcomeToTolvane() {
    ::WelcomeToTolvane();
}

LocatedDatabase Calendar::LocateDatabase() {
    LocatedDatabase located = ::LocateDatabase(*this);
    v.msLocatedDatabasePath = located.path;
    return located;
}

void Calendar::RestartOnDatabase(const QString& path) {
    ::RestartOnDatabase(path);
    Unload();
}

// The window was laid out in French before any language was chosen. The menus keep the state they
// were built with (their rules apply once the set-up ends): only their captions follow the language.
void Calendar::ShowFirstRunLanguage() {
    LanguageRules::UseQtTranslationFor(G().gsLanguage);
    LoadCaptionsAndTitles();
    LoadToolTipText();
    LoadMenuCaptions();
}

// The security question answered "Yes": security is off while the first run asks it, so the
// security menu's item activates, and the menus follow.
void Calendar::ActivateSecurityForFirstRun() {
    ::mnuSecurityActivateDeactivate_Click(*this, this);
}

void Calendar::timTIMER_Timer() {
    ProgramState& g = G();
    // Modal boxes run nested event loops in which the timer keeps firing: a tick never starts while
    // another runs, so the set-up is never started twice.
    if (mbTickRunning || mUnloading || Platform::InPause()) {
        return;
    }
    if (v.miFormActivated == 0 || v.miStopProcess == -1 || g.giExitProgram == -1) {
        return;
    }
    TickGuard guard(mbTickRunning);

    if (v.miTimerStarted == 0 && g.giInitialConfiguration == -1) {
        EnsureFirstRun();
        for (;;) {
            FirstRun::End end = FirstRun::End::Done;
            try {
                end = mFirstRun->InitialConfiguration();
            } catch (const DatabaseError& e) {
                ShowErrorMessage(QStringLiteral("carrying out the initial configuration"),
                                 QString::fromUtf8("le programme complétait la configuration initiale"), e.Code(),
                                 e.Text());
                v.miStopProcess = -1;
                g.giExitProgram = -1;
                return;
            } catch (const std::exception& e) {
                ShowErrorMessage(QStringLiteral("carrying out the initial configuration"),
                                 QString::fromUtf8("le programme complétait la configuration initiale"), 0,
                                 QString::fromLocal8Bit(e.what()));
                v.miStopProcess = -1;
                g.giExitProgram = -1;
                return;
            }
            if (mUnloading) {
                return;
            }
            if (end == FirstRun::End::HandOver) {
                v.miNetworkDatabase = -1;
            }
            if (v.miNetworkDatabase == -1) {
                SwitchToOtherDatabase();
                return;
            }
            if (end == FirstRun::End::AskAgain) {
                continue;
            }
            if (g.giExitProgram == -1) {
                return;
            }
            break;
        }

        g.giInitialConfiguration = 0;
        LoadCaptionsAndTitles();
        LoadCategories();
        LoadToolTipText();
        if (v.miCellPosition == 0) {
            IdentifyFiscalYear();
            LoadCaptionsAndTitles();
            UpdateMenuProperties();
            LoadCalendarDates();
        } else {
            // The calendar was laid out on another year before the set-up created the first open one:
            // the set-up ends on the year it created.
            const QString created = mFirstRun->CreatedFiscalYear();
            const DatabaseResult year =
                created.isEmpty() || created == g.gsFiscalYear
                    ? DatabaseResult{}
                    : datTolvane().Db().Query(
                          QStringLiteral("SELECT StartDate, EndDate FROM FiscalYear WHERE FiscalYear = ? LIMIT 1"),
                          {created});
            if (!year.rows.empty()) {
                const qint32 start = year.rows.front()[0].toInt();
                const qint32 end = year.rows.front()[1].toInt();
                const qint32 today = Platform::TheClock().Today();
                g.glSelectedDate = (start <= today && today <= end) ? today : start;
                RedrawFiscalYear(*this);
            } else if (mFirstRun->ShownYearChanged()) {
                RedrawFiscalYear(*this);
            }
        }
        QCoreApplication::processEvents();
        if (mUnloading) {
            return;
        }
        WelcomeToTolvane();
        if (g.gsFiscalYear.isEmpty()) {
            LoadOnlyExistingFiscalYear();
        }
    }

    v.miTimerStarted = -1;
    timTIMER->setInterval(kStartedIntervalMs);

    // An emptied employee box gets its employee back, or the list's first entry.
    if (cboEMPLOYEES->currentText().isEmpty()) {
        if (!g.gsFamilyName.isEmpty()) {
            cboEMPLOYEES->setEditText(v.msSelectedEmployee);
        } else {
            cboEMPLOYEES->setEditText(cboEMPLOYEES->count() > 0 ? cboEMPLOYEES->itemText(0) : QString());
        }
        v.msSelectedEmployee.clear();
    }

    if (g.giDeleteUpgradeFiles == -1) {
        g.giDeleteUpgradeFiles = 0;
        if (DeleteUpdateLeftovers(ProgramFolder(), UpdateFiles::Flag::Upgrade)) {
            g.giDeleteUpgradeFiles = -1;
        }
    }
    if (g.giDeleteDownloadFiles == -1) {
        g.giDeleteDownloadFiles = 0;
        if (DeleteUpdateLeftovers(ProgramFolder(), UpdateFiles::Flag::Download)) {
            g.giDeleteDownloadFiles = -1;
        }
    }
}

// After the set-up handed over: a located database that still needs its configuration gets it here,
// at the next tick; a configured one, or the database the current one was made from, is started on.
void Calendar::SwitchToOtherDatabase() {
    ProgramState& g = G();
    const QString title = mFirstRun->Title().isEmpty() ? g.gsMessageTitle : mFirstRun->Title();
    try {
        const QString language = ConfigurationStore::Read(datTolvane(), QStringLiteral("Language")).toString();
        if (language.isEmpty()) {
            ShowMessageBox(EmptyDatabaseText(), title, 0, kPictureInforming);
            return;
        }
        if (mFirstRun->HandOverIsNetworkInstallation() && !g.gsLanguage.isEmpty()) {
            ShowMessageBox(
                language == QLatin1String("English")
                    ? QString::fromUtf8(
                          "The connection to your database was successful! You must now restart «Tolvane»...")
                    : QString::fromUtf8(
                          "La connexion à votre de données a été effectuée! Vous devez maintenant redémarrer "
                          "«Tolvane»..."),
                title, 0, kPictureCongratulating);
        }
        RestartOnDatabase(mFirstRun->HandOverPath());
    } catch (const std::exception& e) {
        ShowMessageBox(SwitchErrorText(Describe(e)), title, 0, kPicturePaniquing);
        g.giExitProgram = -1;
    }
}
