#pragma once

#include <QList>
#include <QString>

class MainWindowServices;

// What the first-run dialogue needs of the windows beyond the main window's services. The main
// window implements it; tests stand in for it.
class FirstRunHost {
public:
    virtual ~FirstRunHost() = default;
    // Shows the fiscal-year window modally and returns once it has closed.
    virtual void ShowFiscalYears() = 0;
    // How the main window's locating of a database ended: the chosen file is the database in use now,
    // nothing was located, or the choice was refused and the set-up asks again.
    enum class Located { Yes, No, AskAgain };
    // The main window's locating of a database (the network installation).
    virtual Located LocateDatabase() = 0;
    // The security menu's activation while security is off.
    virtual void ActivateSecurity() = 0;
    // The main window takes the language just chosen (its captions, tool tips and menu captions, and
    // Qt's own dialogs), so that nothing behind the set-up's next boxes is in the other language.
    virtual void ShowChosenLanguage() = 0;
    // Unloads the main window, which ends the program.
    virtual void UnloadMainWindow() = 0;
};

// The first-run configuration of a database that is not configured yet: language or network
// installation, the first fiscal year, the four standard categories, the security question. Every
// question goes through the message door, so scripted answers walk every path.
//
// Each run returns how it ended: run it again, another database takes over (HandOverPath()), or done;
// a done run that ends the program has raised giExitProgram with miStopProcess. What each step stores, it stores at
// once, so an abandoned run resumes at the next start from the first step whose data is still missing.
class FirstRun {
public:
    FirstRun(MainWindowServices& services, FirstRunHost& host);

    enum class End { Done, AskAgain, HandOver };
    End InitialConfiguration();

    // One standard category's dialogue (giDefaultCategory, gsDefaultCategory set by the caller). Stores
    // at most one row; on a cancel or a failed store raises giExitProgram and miStopProcess.
    void CustomizeDefaultCategories();

    // Removes the standard categories stored during this run, and only those. A deletion that fails
    // does not stop the others; the failure is reported once at the end.
    void RemoveDefaultCategories();

    // The set-up's own title in force ("INITIAL SET-UP" ...), for the boxes that follow the dialogue.
    const QString& Title() const { return msTitle; }
    // The database to start on when the dialogue handed over (End::HandOver): the located
    // database after a network installation, or the database the current one was made from.
    const QString& HandOverPath() const { return msHandOverPath; }
    // Whether the hand-over goes to a database located by the network installation.
    bool HandOverIsNetworkInstallation() const { return mbHandOverLocated; }
    // Whether the fiscal-year window changed the year the calendar shows during the run.
    bool ShownYearChanged() const { return mbShownYearChanged; }
    void NoteShownYearChanged() { mbShownYearChanged = true; }
    // The fiscal year created in the fiscal-year window during the run; empty when none.
    const QString& CreatedFiscalYear() const { return msCreatedFiscalYear; }

    // The fiscal year the standard categories go under: the year created in this run, else the open
    // year shown, else the latest open year. Empty when no open year exists.
    QString CategoriesFiscalYear();

private:
    // The warning, then the flags that end the program; under the set-up's title unless told.
    void CommonAbandonment(const QString& text, const QString& title = {});
    void RefuseOrdinaryUser();
    void StoreLanguage(bool french);
    void AskFiscalYear();
    bool AskCategories();
    void AskSecurity();
    bool StandardKeyExists(const QString& year, const QString& key);
    void ResetTitle();
    void ConfigurationSteps();

    MainWindowServices& mServices;
    FirstRunHost& mHost;
    QString msTitle;
    QString msHandOverPath;
    bool mbHandOverLocated = false;
    bool mbShownYearChanged = false;
    QString msCreatedFiscalYear;        // the fiscal year created in the fiscal-year window in this run
    QList<qint64> mStoredCategoryRows;  // rowids of the standard categories stored in this run
    bool mbAbandoned = false;
    End mEnd = End::Done;  // how this call ends
};

// The welcome after a completed first run: makes the program folder's Reports and BackUp folders
// (an existing folder stays untouched; one that cannot be made is reported) and shows the welcome.
void WelcomeToTolvane();

namespace FirstRunTexts {
QString BilingualTitle();
QString Title(bool english);
QString LanguageBoxText();
QString WarningText(bool english);
QString BilingualWarningText();
// The long texts of the standard categories' set-up.
enum class Criterion { None, A, B, C };
QString CategoriesQuestion(bool english);
QString SecurityQuestion(bool english);
QString NamingText(bool english, int number, const QString& key);
QString CriterionText(bool english, const QString& name);
QString SummaryText(bool english, const QString& key, const QString& name, Criterion criterion,
                    const QString& entitlement, bool carryOver);
}  // namespace FirstRunTexts
