/*
 * Switches the running program to another database without a restart where that is possible.
 * ConnectToAnotherDatabase sets the present connection aside in a DatabaseInUse, lets the user
 * locate a file, then checks that it is configured and, if it asks for one, goes through a log-in.
 * Until the log-in is accepted the user can still go back, and PutBack restores what was set
 * aside. After that Reload rebuilds the main window's state from the new database, and an error
 * ends in the Fatal outcome. The caller learns from the ConnectOutcome what to do next.
 */
#include "maintenance/ConnectToDatabase.h"

#include <stdexcept>

#include "core/ConfigurationStore.h"
#include "core/Cursor.h"
#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/DatabasePathFile.h"
#include "core/LanguageRules.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "core/Settings.h"
#include "maintenance/BackUp.h"
#include "maintenance/LocateDatabase.h"
#include "maintenance/RestartOnDatabase.h"
#include "platform/Platform.h"
#include "security/LogIn.h"
#include "startup/StartUp.h"

namespace {

constexpr qint16 kAnswerYes = 6;
constexpr qint16 kAnswerNo = 7;
constexpr qint16 kAnswerCancel = 2;

int YesNoButtons() {
    return IsEnglish() ? 4 : 9;
}

void ShowNotConnected() {
    ShowMessageBox(Tr2("The connection to a different database has failed or was not completed! The current "
                       "database will remain in use.",
                       "La connexion à une autre base de données a échoué ou a été interrompue!"),
                   Tr2("Warning!...", "Avertissement!..."), 0, kPictureWarning);
}

qint16 OfferRestart(const QString& path) {
    const QString text =
        Tr2("The new database you are attempting to use (%1) has not been configured!\r\n\r\nIf you want to make "
            "use of this database you will have to restart «Tolvane» and then complete a series of operations."
            "\r\n\r\nDo you want to restart «Tolvane» and configure the selected database?",
            "La base de données que vous voulez exploiter (%1) n'a pas été configurée!\r\n\r\nSi vous voulez "
            "utiliser cette base de données vous devrez d'abord redémarrer «Tolvane» et ensuite compléter une "
            "série d'opérations.\r\n\r\nVoulez-vous redémarrer «Tolvane» et configurer la base de données?")
            .arg(path);
    return ShowMessageBox(text, Tr2("Warning!...", "Avertissement!..."), YesNoButtons(), kPictureWarning);
}

// Anything but Yes counts as no, so the stored path then stays as it was.
bool KeepForNextStart() {
    return ShowMessageBox(Tr2("Do you wish to connect to this database automatically the next time you start "
                              "«Tolvane»?",
                              "Voulez-vous que «Tolvane» se connecte automatiquement à cette base de données lors "
                              "de votre prochaine session?"),
                          Tr2("Please confirm!...", "Veuillez confirmer!..."), YesNoButtons(),
                          kPictureWarning) == kAnswerYes;
}

// Each arg applies only to its own string, since the parts are joined afterwards; the %1 for the
// path and the %1 for the code do not mix.
void ShowFatal(const QString& path, int code, const QString& description) {
    const QString text =
        Tr2("The following error has occured as the system was attempting to connect to the specified database "
            "(%1)!",
            "L'erreur suivante est survenue au moment où le système tentait de se connecter à la base de données "
            "spécifiée (%1)!")
            .arg(path) +
        QStringLiteral("\r\n\r\n%1: %2\r\n\r\n").arg(code).arg(description) +
        Tr2("«Tolvane» will now be shut down!", "Vous devrez maintenant redémarrer «Tolvane»!");
    ShowMessageBox(text, Tr2("A fatal error has occurred!...", "Une erreur fatale est survenue!..."), 0,
                   kPicturePaniquing);
}

// What the connection puts aside and puts back when the user goes back.
struct DatabaseInUse {
    // Holding the shared_ptr keeps the earlier Database object alive while another takes its place
    // in goDatabase. The database path and giRestrictWithPassword are not kept here, because this
    // code changes them only after the last point where the user can go back.
    std::shared_ptr<Database> database;
    QString username, familyName, password;
    qint16 changePassword = 0;

    // The values must follow the order of the fields: the three strings have the same type, so a
    // swap would compile and put the password into a name.
    static DatabaseInUse Keep() {
        const ProgramState& g = G();
        return {g.goDatabase, g.gsUsername, g.gsFamilyName, g.gsPassword, g.giChangePassword};
    }
    void PutBack(MainWindowServices& services) const {
        ProgramState& g = G();
        g.gsUsername = username;
        g.gsFamilyName = familyName;
        g.gsPassword = password;
        g.giChangePassword = changePassword;
        // Must be set before the call below, which binds the cursor to whatever goDatabase holds
        // at that moment.
        g.goDatabase = database;
        services.datTolvane();  // rebinds the main window's cursor to the database in use
    }
};

// The main window on the chosen database, now the one in use.
void Reload(MainWindowServices& services, const QString& path) {
    // Runs in three stages: read the settings, clear what belonged to the earlier database, then
    // load the calendar, lists and records. giRestrictWithPassword and gsUsername must already
    // describe the new connection, as both decide what is cleared.
    ProgramState& g = G();
    g.gsDatabasePath = path;
    services.SetBusyPointer(true);

    Cursor& cursor = services.datTolvane();
    // Both settings are read before either is applied, so a failed read leaves the language and
    // the display flag unchanged.
    const QString language = ConfigurationStore::Read(cursor, QStringLiteral("Language")).toString();
    const bool display = ConfigurationStore::Read(cursor, QStringLiteral("DisplayAttendanceRecords")).toInt() != 0;
    g.gsLanguage = language;
    LanguageRules::UseQtTranslationFor(g.gsLanguage);
    // Any non-zero setting becomes -1, the value the program's other flags use for on.
    g.giDisplayAttendanceRecords = display ? -1 : 0;

    const qint32 today = Platform::TheClock().Today();
    // Worked out before the clearing below, which must spare the names of a user bound to one
    // employee's data.
    const bool fixedUser = g.giRestrictWithPassword == -1 && g.gsUsername != AppSettings().administratorId;
    // Cleared before IdentifyFiscalYear, because an empty gsFiscalYear is read further down as no
    // year holding today; a value left from the earlier database would hide that.
    g.gsGroupName.clear();
    g.gsFiscalYear.clear();
    g.gsngHoursPerWorkingDay = 0;
    g.glSelectedDate = today;
    g.glFiscalYearStartDate = 0;
    g.glFiscalYearEndDate = 0;
    g.giInitialConfiguration = 0;
    services.miKeepEmployee() = 0;
    // Nothing picked in the database left behind means anything here, but what a restricted user's
    // log-in fixed.
    g.gsCategory.clear();
    if (!fixedUser) {
        g.gsDepartment.clear();
        g.gsFamilyName.clear();
        g.gsFirstName.clear();
        g.gsEmployeeID.clear();
    }

    services.IdentifyFiscalYear();
    services.LoadCaptionsAndTitles();
    services.SetColors();
    services.ClearCalendar();
    services.LoadCalendarDates();
    // One year at most toward today when no fiscal year holds it.
    if (g.gsFiscalYear.isEmpty() && today > g.glFiscalYearEndDate) {
        // The flag is -1 only during the simulated click and returns to 0 at the end of the block.
        // If the year dates are still 0 from the clearing above, this is the branch that runs,
        // since today is greater than 0.
        ScopedFlag<qint16> skip(services.miSkipIdentifyFiscalYear(), -1, 0);
        services.cmdNEXT_YEAR_Click();
    }
    // Reads the fiscal year and its dates afresh, so it judges the state after a possible step
    // forward and not the one before it.
    if (g.gsFiscalYear.isEmpty() && today < g.glFiscalYearStartDate) {
        ScopedFlag<qint16> skip(services.miSkipIdentifyFiscalYear(), -1, 0);
        services.cmdPREVIOUS_YEAR_Click();
    }
    services.ReloadSelectionLists();
    if (!g.gsFiscalYear.isEmpty() && g.giRestrictWithPassword == -1 &&
        g.gsFamilyName != AppSettings().administratorId) {
        services.LoadEmployeeInfo();
    }
    services.UpdateMenuProperties();
    // Without a fiscal year there is no period to load records for, so only the total is brought
    // up to date.
    if (!g.gsFiscalYear.isEmpty()) {
        services.LoadAttendanceRecords();
    } else {
        services.ShowNoYearTotal();
    }
    services.SetBusyPointer(false);
}

}  // namespace

// The order is snapshot, locate, check, log in, reload. Going back from the restart question or
// the log-in calls PutBack; from Reload on there is no going back, and errors lead to Fatal.
ConnectOutcome ConnectToAnotherDatabase(MainWindowServices& services) {
    // While mlZoomFirstDate is set the command does nothing: it returns before the guards, so no
    // flag, window state or connection is touched.
    if (services.mlZoomFirstDate() != 0) {
        return ConnectOutcome::Stayed;
    }
    ProgramState& g = G();
    ScopedFlag<qint16> busy(services.miOperationInProgress(), -1, 0);
    services.SetMainWindowEnabled(false);
    ScopeExit enableAgain([&services] {
        services.SetBusyPointer(false);
        services.SetMainWindowEnabled(true);
    });

    // Taken before giChangePassword is cleared and before another file is located, so that PutBack
    // returns the earlier values.
    const DatabaseInUse inUse = DatabaseInUse::Keep();
    // Only this connection's log-in may ask for the change of password afterwards.
    g.giChangePassword = 0;
    const LocatedDatabase located = LocateDatabase(services);
    if (!located.located) {
        ShowNotConnected();
        return ConnectOutcome::Stayed;
    }
    const QString& path = located.path;

    try {
        Cursor& cursor = services.datTolvane();
        services.SetBusyPointer(true);
        if (!IsConfiguredDatabase(cursor)) {
            services.SetBusyPointer(false);
            if (OfferRestart(path) == kAnswerNo) {
                // The main window still shows the earlier database, as Reload has not run;
                // restoring the globals and the cursor is enough to go on with it.
                inUse.PutBack(services);
                return ConnectOutcome::Stayed;
            }
            RestartOnDatabase(path);
            return ConnectOutcome::Restart;
        }

        // Case counts: only "Yes" turns security on.
        if (ConfigurationStore::Read(cursor, QStringLiteral("RestrictWithPassword")).toString() ==
            QLatin1String("Yes")) {
            services.SetBusyPointer(false);
            g.gsFamilyName.clear();
            // Ends in one of two ways: Cancel restores the earlier connection, and an accepted
            // password goes on. A rejected one shows the log-in again. The answer is read from
            // giMsgBxAnswer right after the box, before another box can overwrite it.
            for (;;) {
                ShowMessageBox(LogInRequest());
                if (g.giMsgBxAnswer == kAnswerCancel) {
                    inUse.PutBack(services);
                    return ConnectOutcome::Stayed;
                }
                if (ValidatePassword(cursor, kPictureAshamed)) {
                    break;
                }
            }
            // Set only once the log-in is accepted and before Reload, which uses it to tell a
            // restricted user from the others.
            g.giRestrictWithPassword = -1;
        } else {
            g.giRestrictWithPassword = 0;
        }

        Reload(services, path);
        // Comes after Reload, so the reminder appears in the new database's language and reads its
        // backup date.
        WhenWasLastBackUp(services);
        // The file is written only after a Yes. A failed write is thrown to the general handler
        // below, which shows it with code 0 and ends in Fatal.
        if (KeepForNextStart() && !WriteDatabasePathFile(ProgramFolder(), path)) {
            throw std::runtime_error("The file DatabasePath.txt could not be written in the program's folder.");
        }
        return ConnectOutcome::Reloaded;
    } catch (const DatabaseError& e) {
        services.SetBusyPointer(false);
        ShowFatal(path, e.Code(), e.Text());
    } catch (const std::exception& e) {
        services.SetBusyPointer(false);
        ShowFatal(path, 0, QString::fromLocal8Bit(e.what()));
    }
    // Both handlers arrive here. The earlier connection is not put back, because the state may
    // already be partly that of the new database.
    return ConnectOutcome::Fatal;
}
