/*
 * Makes a checked copy of the open database at a path the user picks, and reminds the user when
 * the last such copy is missing or old. MakeBackUp settles the questions first, then takes
 * DatabaseCopier through its steps in a fixed order, and writes LastBackUpDate only once the copy
 * is in place. WhenWasLastBackUp reads that same value later and compares it with today's day
 * number. The two share nothing else but the Configuration entry, so its date decides whether the
 * reminder appears.
 */
#include "maintenance/BackUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/ConfigurationStore.h"
#include "core/Cursor.h"
#include "core/Database.h"
#include "core/DatabaseCopier.h"
#include "core/ErrorTexts.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "core/Settings.h"
#include "maintenance/LocateDatabase.h"
#include "platform/Platform.h"

namespace {

// Heights of the progress area: the larger one is set while the copy runs, and the smaller one
// must be put back on every way out.
constexpr int kProgressRestTwips = 465;
constexpr int kProgressMaintenanceTwips = 920;
constexpr qint16 kAnswerYes = 6;

int YesNoButtons() {
    return IsEnglish() ? 4 : 9;
}

// The folder the save dialog opens in: the program's BackUp folder when there is one.
QString StartingFolder() {
    // QDir name filters ignore case unless told otherwise, so a folder spelled "backup" is found
    // too; the name is then taken from the listing, with the spelling on disk.
    const QDir programFolder(ProgramFolder());
    const QStringList found = programFolder.entryList({QStringLiteral("BackUp")}, QDir::Dirs | QDir::NoDotAndDotDot);
    if (!found.isEmpty()) {
        return programFolder.filePath(found.front());
    }
    return QDir::homePath();
}

void ShowSameFileRefusal() {
    ShowMessageBox(Tr2("A back up copy of a file cannot be in the same directory as its source file unless you "
                       "specify a different name for it!",
                       "Une copie de réserve d'un fichier ne peut pas être sauvegardée dans le même répertoire que "
                       "son fichier d'origine à moins que vous ne lui assigniez un nom différent!"),
                   Tr2("Unable to proceed!...", "Cette opération ne peut être complétée!..."), 0, kPictureWarning);
}

// The path is joined on with + instead of being passed to arg, so a percent sign in a file name is
// left as it is.
bool ConfirmReplace(const QString& path) {
    const QString text = path + QStringLiteral("\r\n\r\n") +
                         Tr2("This file already exists!\r\n\r\nReplace existing file?",
                             "Ce fichier existe déjà!\r\n\r\nSouhaitez-vous le remplacer?");
    // Replacing is irreversible: only Yes goes on, a box closed without a button is No.
    return ShowMessageBox(text, Tr2("Warning!...", "Avertissement!..."), YesNoButtons(), kPictureWarning) == kAnswerYes;
}

// The code is filled in before the description, so a marker such as %1 inside the engine's text is
// not replaced by a later arg.
void ShowFailure(int code, const QString& description) {
    ShowMessageBox(Tr2("The following error has occurred:", "L'erreur suivante est survenue:") +
                       QStringLiteral("\r\n\r\n%1: %2").arg(code).arg(description),
                   Tr2("Unable to proceed!...", "Une erreur est survenue!..."), 0, kPicturePaniquing);
}

// The pass through the event loop can also deliver user input, so the main window must already be
// disabled, as MakeBackUp does before its first step.
void ShowStep(MainWindowServices& services, int step) {
    services.ShowProgress(BackUpTexts::Progress(step));
    // One pass, so the text shows before the step's work starts.
    QCoreApplication::processEvents();
}

}  // namespace

namespace BackUpTexts {

QString DialogTitle() {
    return Tr2("Specify the directory for the back up", "Sauvegarder copie de réserve dans:");
}

QString DialogFilter() {
    return DatabaseFileFilter();
}

QString Progress(int step) {
    switch (step) {
        case 1:
            return Tr2("Creating temporary directory for the database transfer...",
                       "Création d'un répertoire temporaire pour le transfert de la base de données...");
        case 2:
            return Tr2("Copying the database in temporary directory...",
                       "Copie de la base de données dans le répertoire temporaire en cours...");
        // Every step other than 1 and 2 gets this text, so a new step needs its own case.
        default:
            return Tr2("Creating backup copy...", "Création de la copie de réserve en cours...");
    }
}

}  // namespace BackUpTexts

// Every refusal comes before the copier is created, so up to there nothing has been written. The
// busy pointer, the progress area and the window each have to be put back before a message or at
// the end, which is why some clean-up appears both in a guard and by hand.
void MakeBackUp(MainWindowServices& services) {
    ProgramState& g = G();
    ScopedFlag<qint16> busy(services.miOperationInProgress(), -1, 0);
    services.SetMainWindowEnabled(false);
    ScopeExit enableAgain([&services] {
        services.SetBusyPointer(false);
        services.SetMainWindowEnabled(true);
    });

    const std::optional<QString> chosen =
        Platform::TheCommonDialog().ShowSave(BackUpTexts::DialogTitle(), BackUpTexts::DialogFilter(),
                                             QDir(StartingFolder()).filePath(QStringLiteral("Tolvane.mdb")));
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const QString path = *chosen;
    // Asked before the check for an existing file: the open database exists, so the user would
    // otherwise be offered to replace it with its own copy.
    if (IsSameFile(path, g.gsDatabasePath)) {
        ShowSameFileRefusal();
        return;
    }
    // The question is put only when the file exists; for a new name the left side is false and no
    // box opens.
    if (QFileInfo::exists(path) && !ConfirmReplace(path)) {
        return;
    }

    services.SetBusyPointer(true);
    services.SetProgressHeight(kProgressMaintenanceTwips);
    // Serves the exits that neither the handler nor the success path covers, such as an exception
    // that is not a DatabaseError. Those two dismiss it and do the same work earlier, before their
    // message box opens.
    ScopeExit hideProgress([&services] {
        services.HideProgress();
        services.SetProgressHeight(kProgressRestTwips);
    });
    try {
        // Lives inside the try block, so it is destroyed before the handler shows its message.
        DatabaseCopier copier(*g.goDatabase, AppSettings().databaseKey);
        ShowStep(services, 1);
        copier.CreateTemporary(path);
        ShowStep(services, 2);
        // The lock is taken just before the copy and released right after it, so the check of the
        // copy does not hold up the source.
        copier.LockSource();
        // Handling events during the copy keeps the window painting; the guards set above keep it
        // disabled meanwhile.
        copier.Copy([] { QCoreApplication::processEvents(); });
        copier.ReleaseLock();
        ShowStep(services, 3);
        // The check stands before the placing: an exception from it skips PlaceReplacing, and an
        // earlier backup under that name stays.
        copier.OpenAndCheck();
        copier.PlaceReplacing();
    } catch (const DatabaseError& e) {
        // The copier has let go of the source's lock and deleted its temporary file by now.
        hideProgress.Dismiss();
        services.HideProgress();
        services.SetProgressHeight(kProgressRestTwips);
        services.SetBusyPointer(false);
        ShowFailure(e.Code(), e.Text());
        return;
    }
    hideProgress.Dismiss();
    services.HideProgress();
    services.SetProgressHeight(kProgressRestTwips);

    // The backup is in place: a failure to record the day shows, and the backup stays.
    try {
        // Has its own try block, since an error here concerns only the date and must not be
        // reported as a failed copy. The success message is skipped in that case.
        ConfigurationStore::Write(services.datTolvane(),
                                  {{QStringLiteral("LastBackUpDate"), Platform::TheClock().Today()}});
    } catch (const DatabaseError& e) {
        services.SetBusyPointer(false);
        ShowFailure(e.Code(), e.Text());
        return;
    }
    services.SetBusyPointer(false);
    ShowMessageBox(Tr2("The required backup copy of your database has been made.",
                       "La copie de votre base de données a été sauvegardée dans le répertoire spécifié!"),
                   Tr2("Backup procedure completed!...", "Opération complétée!..."), 0, kPictureCongratulating);
}

// Each early return is silent except for a failed read. At most one box is shown per call.
void WhenWasLastBackUp(MainWindowServices& services) {
    const ProgramState& g = G();
    // The reminder is dropped only when both hold: security is on (-1) and the user is not the
    // administrator. With security off everyone gets it.
    if (g.gsUsername != AppSettings().administratorId && g.giRestrictWithPassword == -1) {
        return;
    }
    QVariant last;
    try {
        last = ConfigurationStore::Read(services.datTolvane(), QStringLiteral("LastBackUpDate"));
    } catch (const DatabaseError& e) {
        const bool english = IsEnglish();
        ShowMessageBox(ErrorTexts::ErrorMessageText(english,
                                                    Tr2("reading the date of the last backup",
                                                        "le programme lisait la date de "
                                                        "la dernière copie de réserve"),
                                                    e.Code(), e.Text()),
                       ErrorTexts::ErrorMessageTitle(english), 0, kPicturePaniquing);
        return;
    }
    // Tested before the conversion, because toInt turns a null into 0, and 0 means below that no
    // backup was ever made.
    if (last.isNull()) {
        return;
    }
    const qint32 lastDay = last.toInt();
    const QString title = Tr2("Warning!...", "Mise en garde!...");
    if (lastDay == 0) {
        ShowMessageBox(
            Tr2("You have not made a backup copy of your database since you started using this program.\r\n\r\nTo "
                "make a backup copy of your database, all you need to do is select the «Make backup» option under "
                "the «Database» menu.",
                "Vous n'avez, à ce jour, fait aucune copie de réserve de votre base de données.\r\n\r\nPour faire "
                "une copie de réserve de votre base de données il vous suffit de sélectionner l'option «Copie de "
                "réserve» sous le menu «Base de données»."),
            title, 0, kPictureWarning);
        return;
    }
    // With a last backup on day 45000, day 45006 is still quiet and day 45007 brings the reminder.
    // A stored date later than today brings none.
    if (Platform::TheClock().Today() > lastDay + 6) {
        const QString date = Platform::TheRegionalFormats().LongDate(lastDay);
        ShowMessageBox(Tr2("You haven't made a backup copy of your database since %1! Isn't it time you made a new "
                           "backup?",
                           "La dernière copie de réserve que vous avez fait de votre base de données remonte au %1! "
                           "Ne serait-il pas temps que vous fassiez une nouvelle copie de réserve?")
                           .arg(date),
                       title, 0, kPictureWarning);
    }
}
