/*
 * Leads the user through setting up a new database: language, first fiscal year, four standard
 * categories, then password security. InitialConfiguration runs ConfigurationSteps, which skips a
 * step that the ProgramState flags report as done and stops at the first refusal. The steps ask
 * through message boxes worded by FirstRunTexts, write through the shared datTolvane cursor and
 * leave windows to the host. The outcome comes back in two places: the End value, and
 * giExitProgram, which is -1 when the program is to close. WelcomeToTolvane stands apart and
 * creates two folders around its closing message.
 */
#include "fiscal_years/FirstRun.h"

#include <QDir>

#include "core/Cursor.h"
#include "core/Database.h"
#include "core/Duration.h"
#include "core/ErrorTexts.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/FiscalYearStore.h"

namespace {

// Answer codes of the boxes with Yes and No buttons. Boxes built with Choose answer by the place
// of the button instead: 8 for the first caption, 9 for the second, 10 for the third. Reordering
// the captions of such a box therefore changes what its answer means.
constexpr qint16 kAnswerYes = 6;
constexpr qint16 kAnswerNo = 7;

// Picks the button argument of a yes/no box by language. Both values lead to the same kAnswerYes
// and kAnswerNo codes, so the callers test the answer without looking at the language again.
int YesNo(bool english) {
    return english ? 4 : 9;
}

// The four standard categories: their fixed keys in both languages, in the order they are set up.
struct StandardCategory {
    // Both keys are UTF-8 bytes and must go through QString::fromUtf8. Read as Latin-1, the accent
    // in the third French key would turn into two characters, and the key would no longer match
    // the one stored in Categories.
    const char* english;
    const char* french;
};
// The position in this table is the category number less one. AskCategories walks it with n from 1
// to 4, NamingText says "first" to "fourth and last" by the same number, and the icon is fetched
// by it, so a reordering shifts the wording and the icons too. CategoriesQuestion spells these
// names out again as plain text.
constexpr StandardCategory kStandardCategories[] = {
    {"Vacation", "Vacances"},
    {"Sick", "Maladie"},
    {"Doctor appointments", "Rendez-vous médical"},
    {"Personal time", "Temps personnel"},
};

// Puts the code before the text for a database failure, so code 5 with the text "locked" reads "5:
// locked". Other exceptions give their text alone. RemoveDefaultCategories uses it for one line
// per failed deletion.
QString ErrorDetail(const std::exception& e) {
    const auto failure = ErrorTexts::CodeAndTextOf(e);
    if (failure.database) {
        return QStringLiteral("%1: %2").arg(failure.code).arg(failure.text);
    }
    return failure.text;
}

}  // namespace

// ---- Texts ----

namespace FirstRunTexts {

// Serves as the title while no language is stored yet. ResetTitle replaces it once StoreLanguage
// has run.
QString BilingualTitle() {
    return QStringLiteral("CONFIGURATION INITIALE  -  INITIAL SET-UP");
}

QString Title(bool english) {
    return english ? QStringLiteral("INITIAL SET-UP") : QStringLiteral("CONFIGURATION INITIALE");
}

// Carries both languages in one text because it is shown before a choice exists. It names the
// network button by its caption, so a change to that caption in ConfigurationSteps has to be made
// here as well.
QString LanguageBoxText() {
    return QString::fromUtf8(
        "Vous avez activé «Tolvane» pour la première fois. Veuillez spécifier le langage que vous comptez "
        "utiliser.\r\n\r\nYou have started «Tolvane»  for the first time. Please specify the language you wish to "
        "use.\r\n___________________________________\r\n\r\nN.B.: Si votre base de données réside présentement sur "
        "un serveur cliquez sur «Installation Réseau»\r\n\r\nNOTE: If your database resides on a server click "
        "«Network Installation»");
}

// Shared by several refusals: declining the year or the categories, cancelling a category, and
// coming back from the fiscal-year window without an open year.
QString WarningText(bool english) {
    return english
               ? QString::fromUtf8(
                     "                 -  WARNING  -\r\n\r\nYou will not be able to begin using «Tolvane» until the "
                     "initial configuration has been completed.")
               : QString::fromUtf8(
                     "                 -  AVERTISSEMENT  -\r\n\r\nVous ne pourrez commencer à utiliser «Tolvane» "
                     "qu'une fois que vous aurez complété la configuration initiale.");
}

// For a language box that was cancelled: with no language to go by, the French and then the
// English warning are shown, separated by a blank line.
QString BilingualWarningText() {
    return WarningText(false) + QStringLiteral("\r\n\r\n") + WarningText(true);
}

// Shown after the network button of the language box, again before a language is known, hence the
// two languages in one text.
QString NetworkNoticeText() {
    return QString::fromUtf8(
        "L'option que vous avez sélectionnée suggère que votre base de données (Tolvane.mdb) a été préalablement "
        "installée sur un serveur ou dans un répertoire autre que celui où se trouve «Tolvane». Vous devrez "
        "maintenant spécifier où se trouve votre base de données.\r\n\r\nThe option you have selected suggests "
        "that your database (Tolvane.mdb) was either installed on a server or in a directory other than the one "
        "where «Tolvane» resides. You will now be required to provide the path to the database.");
}

QString FiscalYearQuestion(bool english) {
    return english
               ? QString::fromUtf8(
                     "Before you may start using «Tolvane», the very first thing you need to do is create a fiscal "
                     "year; the period of time during the course of which you record and monitor your employees' "
                     "attendance.\r\n\r\nDo you wish to create a fiscal year now?")
               : QString::fromUtf8(
                     "Vous ne pourrez commencer à utiliser «Tolvane» que lorsque vous aurez créé au moins une année "
                     "fiscale; la période de temps au cours de laquelle vous tenez un registre et comptabilisez les "
                     "absences de vos employés.\r\n\r\nVoulez-vous créer une année fiscale maintenant?");
}

// The path fills the single %1 marker. AskFiscalYear calls this only when gsAlternateDatabasePath
// is not empty, so the text does not provide for a missing path.
QString AlternateDatabaseOffer(bool english, const QString& path) {
    return english
               ? QString::fromUtf8(
                     "You will not be able to update the current database until you have completed the initial "
                     "configuration!\r\n\r\nYou have another database that can be used in the following directory:"
                     "\r\n - %1\r\n\r\nDo you wish to restart «Tolvane» and use this other database?")
                     .arg(path)
               : QString::fromUtf8(
                     "Vous ne pourrez pas exploiter la base de données présentement active jusqu'à ce que vous ayiez "
                     "complété la configuration initiale!\r\n\r\nCependant, vous disposez d'une autre base de données "
                     "utilisable dans le répertoire suivant:\r\n - %1\r\n\r\nSouhaitez-vous redémarrer «Tolvane» et "
                     "exploiter cette autre base de données?")
                     .arg(path);
}

// Built line by line and joined with line breaks; an empty QString in the list becomes a blank
// line. The tabs line the four names up in two columns.
QString CategoriesQuestion(bool english) {
    const QStringList lines =
        english
            ? QStringList{QString::fromUtf8(
                              "«Tolvane» supports four basic categories of attendance which are common to most "
                              "working environments. They are the following:"),
                          QStringLiteral("  -   Vacation\t\t  -   Sick"),
                          QStringLiteral("  -   Doctor appointments\t  -   Personal time"),
                          QString(),
                          QString::fromUtf8(
                              "Though you may create as many additional categories as you see fit, those are the "
                              "standard ones which you must «customize» to your particuliar working environment "
                              "before you may begin using «Tolvane»."),
                          QString(),
                          QStringLiteral("Do you wish to cutomize the above categories now?")}
            : QStringList{QString::fromUtf8(
                              "«Tolvane» gère quatre catégories d'absentéisme qui se retrouvent dans presque tous les "
                              "milieux de travail. Ces catégories sont les suivantes:"),
                          QStringLiteral("  -   Vacances\t\t  -   Maladie"),
                          QString::fromUtf8("  -   Rendez-vous médical\t  -   Temps personnel"),
                          QString(),
                          QString::fromUtf8(
                              "Bien que vous pourrez créer autant de catégories additionnelles que vous le "
                              "souhaiterez, vous devrez d'abord adapter ces quatres catégories à votre environnement "
                              "de travail avant de pouvoir commencer à utiliser  «Tolvane»."),
                          QString(),
                          QString::fromUtf8("Souhaitez-vous configurer ces quatres catégories maintenant?")};
    return lines.join(QStringLiteral("\r\n"));
}

// Each list entry is a whole paragraph, and the join puts a blank line between them. The result is
// long, which is why AskSecurity shows it with a scroll bar.
QString SecurityQuestion(bool english) {
    const QStringList paragraphs =
        english
            ? QStringList{QString::fromUtf8(
                              "If you intend to use «Tolvane» in a networked environment or if you have to share your "
                              "computer with other employees in your organization, then you might want to use "
                              "«Tolvane»'s built-in security feature which gives each of your employees easy access to "
                              "their attendance records and let them print their own reports while preventing them "
                              "from "
                              "changing anything to this information or from viewing other employees' personal "
                              "records."),
                          QString::fromUtf8(
                              "If you choose to use this feature, «Tolvane» will automatically assume that you are the "
                              "person responsible for the attendance record keeping and make YOU the «System "
                              "Administrator». An Administrator user ID and a password will be assigned to you. Only "
                              "by "
                              "logging in with this user ID and password will you be able to create, edit or remove "
                              "records in «Tolvane»."),
                          QString::fromUtf8(
                              "If you are not certain that you want to use this security feature or feel that someone "
                              "else should be assigned the role of System Administrator do not worry; the security "
                              "feature can be enabled or disabled even after you have started using «Tolvane»."),
                          QString::fromUtf8(
                              "Do you wish make use of the security feature of «Tolvane» and become the system "
                              "administrator?")}
            : QStringList{
                  QString::fromUtf8(
                      "Si vous comptez utiliser «Tolvane» en réseau ou si vous devez partager votre ordinateur "
                      "avec d'autres employés dans votre entreprise, il est alors recommandé que vous utilisiez la "
                      "sécurité intégrée de «Tolvane». Une fois activée, cette fonction permet à chacun de vos "
                      "employés de consulter l'information qui les concerne et imprimer leurs propres rapports "
                      "tout en les empêchant d'accéder à l'information concernat d'autres employés."),
                  QString::fromUtf8(
                      "Si vous décidez d'activer la sécurité intégrée de «Tolvane», le système assumera "
                      "automatiquement que vous êtes la personne responsable de la gestion des absences et fera "
                      "de VOUS l'«Administrateur du système». Un nom d'utilisateur et un mot-de-passe vous seront "
                      "alors émis. Ce n'est qu'en activant «Tolvane» sous ce nom d'utilisateur et en spécifiant ce "
                      "mot-de-passe que vous pourrez mettre à jour la base de données de «Tolvane»."),
                  QString::fromUtf8(
                      "Dans l'éventualité où vous ne seriez pas certain de vouloir utiliser la sécurité intégrée "
                      "de «Tolvane» ou croyez que quelqu'un d'autre devrait assumer le rôle d'administrateur du "
                      "système, ne vous en faites pas; cette fonction peût être activée ou désactivée à n'importe "
                      "quel moment, même après que vous ayiez comencé à entrer des données dans «Tolvane»."),
                  QString::fromUtf8("Souhaitez-vous activer la sécurité intégrée de «Tolvane» et assumer le rôle "
                                    "d'administrateur du système?")};
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

// Takes the stored language itself rather than a flag, because the refusal may come before any
// language has been chosen.
QString OrdinaryUserRefusal(const QString& language) {
    const QString english =
        QString::fromUtf8("Only the system administrator can complete the initial configuration of «Tolvane»!");
    const QString french =
        QString::fromUtf8("Seul l'administrateur du système peut compléter la configuration initiale de «Tolvane»!");
    // No language stored yet: both versions are shown, French first as in the other bilingual
    // texts.
    if (language.isEmpty()) {
        return french + QStringLiteral("\r\n\r\n") + english;
    }
    // Anything other than "English" gets the French text.
    return language == QLatin1String("English") ? english : french;
}

// ---- One standard category's texts ----

QString NamingText(bool english, int number, const QString& key) {
    static const char* const kEnglishFirst[] = {
        "The first STANDARD category supported by «Tolvane» is %1. ",
        "The second STANDARD category supported by «Tolvane» is %1. ",
        "The third STANDARD category supported by «Tolvane» is %1. ",
        "The fourth and last STANDARD category supported by «Tolvane» is %1. ",
    };
    static const char* const kFrenchFirst[] = {
        "La première catégorie de base gérée par «Tolvane» est %1. ",
        "La seconde catégorie de base gérée par «Tolvane» est %1. ",
        "La troisième catégorie de base gérée par «Tolvane» est %1. ",
        "La quatrième et dernière catégorie de base gérée par «Tolvane» est %1. ",
    };
    // Keeps the index inside the two tables whatever number is passed: 1 gives index 0, 4 gives 3,
    // while 0 would also give 0 and 7 would also give 3.
    const int i = qBound(1, number, 4) - 1;
    if (english) {
        return QString::fromUtf8(kEnglishFirst[i]).arg(key) +
               QString::fromUtf8(
                   "To create new attendance records involving this category or to update the calendar so that only %1 "
                   "records are displayed, all you need to do is click on the icon whose picture is displayed in this "
                   "window.\r\n\r\nIf you wish to assign your own name to the category %1, you may do so now. If you "
                   "wish to preserve that name just click «Accept».")
                   .arg(key);
    }
    return QString::fromUtf8(kFrenchFirst[i]).arg(key) +
           QString::fromUtf8(
               "Chaque fois que vous voudrez enregistrer des absences impliquant cette catégorie ou mettre à jour le "
               "calendrier de sorte que seules les absences de type «%1» soient affichées, il vous suffira de cliquer "
               "sur "
               "l'icône dont l'image est reproduite dans cette fenêtre.\r\n\r\nSi vous souhaitez assigner votre propre "
               "nom à la catégorie %1vous pouvez le faire maintenant. Si vous voulez préserver ce nom, vous n'avez "
               "qu'à "
               "cliquer sur «Accepter».")
               .arg(key);
}

// The letters A, B and C are tied to the buttons of the criterion box, whose answers 8, 9 and 10
// become Criterion::A, B and C. The order here, the captions and that mapping have to change
// together.
QString CriterionText(bool english, const QString& name) {
    return english
               ? QString::fromUtf8(
                     "For every category of attendance defined in «Tolvane» you will be required to specify which of "
                     "the following criteria applies:\r\n\r\n  A)  Annual entitlement varies for all employees\r\n  "
                     "B)  Annual entitlement is the same for all employees\r\n  C)  There is no annual entitlement "
                     "for this category\r\n\r\nPlease specify which of the above criteria, in your environment, "
                     "applies to the category «%1»")
                     .arg(name)
               : QString::fromUtf8(
                     "Pour chaque catégorie d'absentéisme définie dans «Tolvane» vous serez tenu de spécifier "
                     "laquelle des limitations suivantes devra être appliquée:\r\n\r\n  A)  Le temps alloué "
                     "annuellement varie selon l'employé\r\n  B)  Le temps alloué annuellement est le même pour tous "
                     "les employés\r\n  C)  Aucune limite annuelle de temps n'est allouée\r\n\r\nVeuillez spécifier "
                     "laquelle des limitations ci-haut mentionnées s'applique à la catégorie «%1»")
                     .arg(name);
}

QString EntitlementText(bool english) {
    return english ? QString::fromUtf8("Please specify the annual entitlement for all your employees.")
                   : QString::fromUtf8("Veuillez spécifier le temps alloué annuellement à tous(toutes) vos employés.");
}

// Comes up again for as long as the entitlement is zero, which is why it repeats the request along
// with the complaint.
QString MissingEntitlementText(bool english, const QString& name) {
    return english
               ? QString::fromUtf8(
                     "You did not specify what the annual entitlement for the category «%1» should be!\r\n\r\nPlease "
                     "specify the annual entitlement for all your employees.")
                     .arg(name)
               : QString::fromUtf8(
                     "Vous n'avez pas spécifié le temps alloué annuellement pour la catégorie «%1»!\r\n\r\nVeuillez "
                     "spécifier le temps alloué annuellement à tous(toutes) vos employés pour cette catégorie.")
                     .arg(name);
}

// Asked only for criteria A and B, as its first sentence takes an annual entitlement for granted.
// One arg call fills both places where the name appears.
QString CarryOverText(bool english, const QString& upperName) {
    return english
               ? QString::fromUtf8(
                     "You have indicated that the category %1 involves an annual entitlement. You must now specify "
                     "whether or not any outstanding balance, at the end of the fiscal, can be carried over in the "
                     "new fiscal year.\r\n\r\nIf your employees finish the fiscal year with an outstanding balance "
                     "under the category %1, should that balance be carried over in the following fiscal year?")
                     .arg(upperName)
               : QString::fromUtf8(
                     "Vous avez indiqué que la catégorie d'absentéisme %1 implique une limite annuelle de temps. Vous "
                     "devez maintenant spécifier si oui ou non, à  la fin de l'année fiscale, toute balance "
                     "résiduelle de temps est transférable dans l'année fiscale suivante.\r\n\r\nSi vos employés "
                     "terminent l'année fiscale avec une balance résiduelle sous la catégorie %1, souhaitez-vous que "
                     "cette balance soit transférée dans l'année fiscale suivante?")
                     .arg(upperName);
}

// Lays out the choices for a last look before anything is written. The entitlement string matters
// for criterion B alone; the caller leaves it empty for A and C, and the text puts a fixed phrase
// in its place.
QString SummaryText(bool english, const QString& key, const QString& name, Criterion criterion,
                    const QString& entitlement, bool carryOver) {
    QStringList lines;
    if (english) {
        // Three cases: A refers to each employee, B shows the formatted hours, and what remains,
        // which is C for the present caller, does not apply. Criterion::None does not get here,
        // since the criterion box either sets a letter or ends the dialogue.
        const QString annual = criterion == Criterion::A   ? QStringLiteral("To be specified for each employee")
                               : criterion == Criterion::B ? entitlement
                                                           : QStringLiteral("Does not apply");
        // The carry-over question is not put for criterion C, so its false default must not be
        // shown as a "NO" the user never gave.
        const QString carry = criterion == Criterion::C ? QStringLiteral("Does not apply")
                                                        : (carryOver ? QStringLiteral("YES") : QStringLiteral("NO"));
        // The key is put in with arg, but the name is appended with +. A name typed by the user
        // may hold a percent sign followed by a digit, and appending keeps arg from reading that
        // as a marker.
        lines << QStringLiteral("The standard category %1 has been customized as follows:").arg(key) << QString()
              << QStringLiteral("  -  The name you have assigned to it:\t") + name
              << QStringLiteral("  -  Annual entitlement:\t\t") + annual
              << QStringLiteral("  -  Carry over balance at year-end?\t") + carry << QString()
              << QString::fromUtf8(
                     "To add this category to your database click «Accept». To change the specified criteria click "
                     "«Start over». To abort the procedure and exit «Tolvane» click «Cancel operation».");
    } else {
        const QString annual = criterion == Criterion::A   ? QString::fromUtf8("Varie selon l'employé")
                               : criterion == Criterion::B ? entitlement
                                                           : QStringLiteral("Non applicable");
        const QString carry = criterion == Criterion::C ? QStringLiteral("Non applicable")
                                                        : (carryOver ? QStringLiteral("OUI") : QStringLiteral("NON"));
        lines << QString::fromUtf8("La catégorie %1 a été configurée comme suit:").arg(key) << QString()
              << QString::fromUtf8("  -  Nom assigné:\t\t\t\t") + name
              << QString::fromUtf8("  -  Temps alloué annuellement:\t\t") + annual
              << QString::fromUtf8("  -  Balance transférable à la fin de l'année?\t") + carry << QString()
              << QString::fromUtf8(
                     "Pour ajouter cette catégorie à votre base de données cliquez sur «Accepter». Pour changer la "
                     "configuration de cette catégorie cliquez sur «Recommencer». Pour annuler le procédure et quitter "
                     "«Tolvane» cliquez sur «Annuler opération»");
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Tells the user to start the program again, in line with the catch block that shows it, which
// also sets giExitProgram and takes back the categories stored so far.
QString StoreFailureText(bool english, const QString& upperName) {
    return english
               ? QString::fromUtf8(
                     "An error has occured while the category %1 was being added to your database! Please start "
                     "«Tolvane» again, follow the instructions and if the problem persists communicate with the "
                     "software manufacturer.")
                     .arg(upperName)
               : QString::fromUtf8(
                     "Une erreur est survenue au moment où la catégorie %1 était ajoutée à votre base de données! "
                     "Redémarrez «Tolvane», répétez les mêmes étapes et si le problème persiste, communiquez avec le "
                     "concepteur du logiciel.")
                     .arg(upperName);
}

// Common title of the failure boxes: a category that could not be stored, categories that could
// not be removed, and folders that could not be created.
QString UnableTitle(bool english) {
    return english ? QStringLiteral("Unable to proceed!...")
                   : QString::fromUtf8("Cette opération n'a pu être complétée!...");
}

}  // namespace FirstRunTexts

using namespace FirstRunTexts;

// ---- The dialogue ----

FirstRun::FirstRun(MainWindowServices& services, FirstRunHost& host) : mServices(services), mHost(host) {}

// To be called after the language may have changed, since msTitle is a stored copy and does not
// follow the language by itself.
void FirstRun::ResetTitle() {
    msTitle = FirstRunTexts::Title(IsEnglish());
}

// Shows the text, then raises both stop signals. An empty title stands for the current msTitle. It
// does not set mbAbandoned or leave the calling step: the caller has to do both, or the dialogue
// would go on after the program was told to close.
void FirstRun::CommonAbandonment(const QString& text, const QString& title) {
    ShowMessageBox(text, title.isEmpty() ? msTitle : title, 0, kPictureWarning);
    mServices.miStopProcess() = -1;
    G().giExitProgram = -1;
}

// Like CommonAbandonment, but with the text chosen from the stored language, which may still be
// empty at this point.
void FirstRun::RefuseOrdinaryUser() {
    ShowMessageBox(OrdinaryUserRefusal(G().gsLanguage), msTitle, 0, kPictureWarning);
    mServices.miStopProcess() = -1;
    G().giExitProgram = -1;
}

// Clears the outcome of an earlier run first, so that it can be called again after End::AskAgain.
// Done is the starting value and also stays in place after a refusal, so Done alone does not prove
// that the set-up was completed; giExitProgram at -1 marks a refusal or cancellation.
FirstRun::End FirstRun::InitialConfiguration() {
    mbAbandoned = false;
    mEnd = End::Done;
    ConfigurationSteps();
    return mEnd;
}

// The order matters: the language decides the wording of what follows, the categories are stored
// under a fiscal year and so need one first, and security comes last. Each step has its own flag,
// so a set-up broken off earlier resumes at the first step not yet reported as done.
void FirstRun::ConfigurationSteps() {
    ProgramState& g = G();

    // The title: in both languages until the language is known.
    const bool languageKnown = !g.gsLanguage.isEmpty();
    msTitle = languageKnown ? FirstRunTexts::Title(IsEnglish()) : FirstRunTexts::BilingualTitle();

    // Under security only the administrator may configure the database: anyone else would otherwise
    // create the year and categories of every user.
    if (g.giRestrictWithPassword == -1 && g.gsUsername != AppSettings().administratorId) {
        RefuseOrdinaryUser();
        return;
    }

    // Skipped when a language is already stored, and with it the offer of a network installation,
    // which exists only in this box.
    if (!languageKnown) {
        // The language box, which also offers the network installation.
        const qint16 answer = ShowMessageBox(Choose(FirstRunTexts::LanguageBoxText(), msTitle,
                                                    {QString::fromUtf8("Français"), QStringLiteral("English"),
                                                     QString::fromUtf8("Installation Réseau / Network Installation"),
                                                     QStringLiteral("Annuler / Cancel")},
                                                    kPictureInforming)
                                                 .WithFirstRunLayout())
                                  .code;
        // Third button. No language is stored on this path: it ends by asking again, by handing
        // over to the located database, or by simply returning.
        if (answer == 10) {
            // The network installation: the database is elsewhere, and is to be located.
            const qint16 notice =
                ShowMessageBox(Choose(NetworkNoticeText(), msTitle,
                                      {QStringLiteral("   OK   "), QStringLiteral("Annuler / Cancel")},
                                      kPictureWarning))
                    .code;
            // Only the OK button goes on to the search. Cancelling the notice, or closing it, asks
            // for the language again instead of ending the program.
            if (notice != 8) {
                mEnd = End::AskAgain;
                return;
            }
            // The host runs the search and gives one of several results. AskAgain and Yes are
            // dealt with below; any other result returns with mEnd still at Done and nothing
            // handed over.
            const FirstRunHost::Located located = mHost.LocateDatabase();
            if (located == FirstRunHost::Located::AskAgain) {
                mEnd = End::AskAgain;
                return;
            }
            if (located == FirstRunHost::Located::Yes) {
                // The path is read from gsDatabasePath only after the host has reported success.
                // mbHandOverLocated marks it as a database the user has just located, unlike the
                // alternate database offered in AskFiscalYear.
                mEnd = End::HandOver;
                msHandOverPath = g.gsDatabasePath;
                mbHandOverLocated = true;
            }
            return;
        }
        // By now 10 has been dealt with, so 8 and 9, the two languages, are the only answers that
        // continue. The result of this test is what lets StoreLanguage take "not 8" to mean
        // English.
        if (answer != 8 && answer != 9) {
            // Cancelled (or closed) language box: nothing has been written.
            CommonAbandonment(FirstRunTexts::BilingualWarningText());
            return;
        }
        // Store the language at once, before any other question.
        StoreLanguage(answer == 8);
    }

    // The first fiscal year.
    if (g.giActiveFiscalYearExists == 0) {
        AskFiscalYear();
        // AskFiscalYear returns nothing, so its result is read from the shared state: a refusal, a
        // hand-over to another database, or an exit asked for elsewhere. In each case the
        // categories must not follow, as there may be no year to hold them.
        if (mbAbandoned || mEnd == End::HandOver || g.giExitProgram == -1) {
            return;
        }
    }

    // The four standard categories.
    if (g.giDefaultCategoriesExist == 0) {
        // False means the user refused or a category failed, and the program is closing; the
        // security question would be pointless then.
        if (!AskCategories()) {
            return;
        }
    }

    // The security question.
    if (g.giSecurityConfigured == 0) {
        AskSecurity();
    }
}

// Writes the choice to the Configuration record and to gsLanguage together, so that the current
// session and the next start agree on the language.
void FirstRun::StoreLanguage(bool french) {
    ProgramState& g = G();
    Cursor& cursor = mServices.datTolvane();
    // The cursor is shared with the other steps and may still stand on another table, so the table
    // is set and loaded anew before use. Edit has to come before SetField, and nothing counts as
    // stored until Update.
    cursor.SetTable(QStringLiteral("Configuration"));
    cursor.Refresh();
    cursor.MoveFirst();
    cursor.Edit();
    if (french) {
        cursor.SetField(QStringLiteral("Language"), QStringLiteral("French"));
        ShowMessageBox(
            QString::fromUtf8("Afin de rendre les différents messages de ce système aussi concis que possible et d'en "
                              "simplifier la lecture, l'emploi du masculin sera favorisé."),
            QStringLiteral("Pour votre information!..."), 0, kPictureInforming);
        g.gsLanguage = QStringLiteral("French");
    } else {
        cursor.SetField(QStringLiteral("Language"), QStringLiteral("English"));
        g.gsLanguage = QStringLiteral("English");
    }
    // Comes after gsLanguage has been set, so that the bilingual title gives way to one in the
    // chosen language.
    ResetTitle();
    cursor.Update();
    // Called last, once the language is both in memory and written, so the host can redraw its own
    // texts from the settled value.
    mHost.ShowChosenLanguage();
}

// Ends in one of three ways: a year is open and the dialogue goes on, mEnd is HandOver, or
// mbAbandoned is set. ConfigurationSteps reads these members afterwards.
void FirstRun::AskFiscalYear() {
    ProgramState& g = G();
    const bool english = IsEnglish();
    const qint16 answer = ShowMessageBox(FiscalYearQuestion(english), msTitle, YesNo(english), kPictureInforming);
    if (answer == kAnswerNo) {
        // Declining the year is not final if another usable database is known: the user may switch
        // to that one rather than leave the program.
        if (!g.gsAlternateDatabasePath.isEmpty()) {
            const QString warningTitle = english ? QStringLiteral("Warning!...") : QStringLiteral("Avertissement!...");
            const qint16 offer = ShowMessageBox(AlternateDatabaseOffer(english, g.gsAlternateDatabasePath),
                                                warningTitle, YesNo(english), kPictureWarning);
            // Any answer but No accepts the offer. The method then returns without touching
            // giExitProgram, and the chosen path travels in msHandOverPath with mEnd.
            if (offer != kAnswerNo) {
                mEnd = End::HandOver;
                msHandOverPath = g.gsAlternateDatabasePath;
                // False because this path was already known to the program, not located by the
                // user during the dialogue.
                mbHandOverLocated = false;
                return;
            }
            CommonAbandonment(english ? QString::fromUtf8("«Tolvane» will now be shut down!")
                                      : QString::fromUtf8("«Tolvane» va maintenant se fermer!"),
                              warningTitle);
            mbAbandoned = true;
            return;
        }
        // No other database to turn to: without a year the set-up cannot go on, so the warning is
        // shown and the program is told to close.
        ShowMessageBox(FirstRunTexts::WarningText(english), msTitle, 0, kPictureWarning);
        g.giExitProgram = -1;
        mbAbandoned = true;
        return;
    }

    // The fiscal-year window. What it created is told by the name it leaves behind.
    const QString shownBefore = g.gsFiscalYear;
    // Emptied before the window opens, so that a name found there afterwards can only have been
    // put there in the meantime. Without this, a leftover from earlier would pass for a year just
    // created.
    g.gsNewFiscalYear.clear();
    mHost.ShowFiscalYears();
    // A new name wins. Failing that, a change in the displayed year is taken as the result: if
    // gsFiscalYear was empty before and reads "2024" afterwards, "2024" is recorded and
    // mbShownYearChanged is set. If neither changed, msCreatedFiscalYear keeps its former value.
    if (!g.gsNewFiscalYear.isEmpty()) {
        msCreatedFiscalYear = g.gsNewFiscalYear;
    } else if (g.gsFiscalYear != shownBefore && !g.gsFiscalYear.isEmpty()) {
        msCreatedFiscalYear = g.gsFiscalYear;
        mbShownYearChanged = true;
    }
    // An exit may have been asked for while the window was open. It is honoured before the check
    // for an open year, so the user does not get a warning on top of it.
    if (g.giExitProgram == -1) {
        mbAbandoned = true;
        mHost.UnloadMainWindow();
        return;
    }
    ResetTitle();
    // Never go on to the categories without an open year to put them in.
    if (!FiscalYearStore::OpenFiscalYearExists(mServices.datTolvane().Db())) {
        // The database itself is asked here, not the names gathered above, since the window may
        // have been closed without creating a year, or the year may not be open.
        CommonAbandonment(FirstRunTexts::WarningText(IsEnglish()));
        mbAbandoned = true;
        mHost.UnloadMainWindow();
    }
}

// Sets up the categories one after the other and treats them as a whole: if one is cancelled or
// fails, those stored before it in this run are deleted again. Returns true only when each of the
// four is stored or was already present.
bool FirstRun::AskCategories() {
    ProgramState& g = G();
    const bool english = IsEnglish();
    const qint16 answer = ShowMessageBox(CategoriesQuestion(english), msTitle, YesNo(english), kPictureInforming);
    if (answer == kAnswerNo) {
        CommonAbandonment(FirstRunTexts::WarningText(english));
        mbAbandoned = true;
        return false;
    }
    // Checked before the first box, so that the user does not answer a series of questions for
    // categories that would have no year to belong to.
    const QString year = CategoriesFiscalYear();
    if (year.isEmpty()) {
        CommonAbandonment(FirstRunTexts::WarningText(english));
        mbAbandoned = true;
        mHost.UnloadMainWindow();
        return false;
    }
    // The list must hold rows of this run only, because RemoveDefaultCategories deletes whatever
    // is in it.
    mStoredCategoryRows.clear();
    for (int n = 1; n <= 4; ++n) {
        const StandardCategory& c = kStandardCategories[n - 1];
        // The number and the key are handed to CustomizeDefaultCategories through ProgramState,
        // not as arguments, so they have to be set before the call. For n = 2 in French they are 2
        // and "Maladie".
        g.giDefaultCategory = static_cast<qint16>(n);
        g.gsDefaultCategory = english ? QString::fromUtf8(c.english) : QString::fromUtf8(c.french);
        // A year that already holds this standard category (copied from the year before) keeps it.
        if (StandardKeyExists(year, QString::fromUtf8(c.english)) ||
            StandardKeyExists(year, QString::fromUtf8(c.french))) {
            // Both languages are tried because the year may have been filled while the other
            // language was in use; looking for one key alone could add the same category a second
            // time.
            continue;
        }
        // The third value that CustomizeDefaultCategories takes from ProgramState: the title of
        // its boxes.
        g.gsMessageTitle = msTitle;
        CustomizeDefaultCategories();
        // That method returns nothing, so a cancellation or a failed write shows only here. If the
        // user accepts the first two categories and cancels the third, the rows of the first two
        // are deleted. After a failed write the list is already empty, and this second call finds
        // nothing to do.
        if (g.giExitProgram == -1) {
            RemoveDefaultCategories();
            mbAbandoned = true;
            mHost.UnloadMainWindow();
            return false;
        }
    }
    return true;
}

// Both answers end the dialogue normally, so refusing security does not stop the program.
void FirstRun::AskSecurity() {
    const bool english = IsEnglish();
    const MessageAnswer answer =
        ShowMessageBox(Ask(SecurityQuestion(english), msTitle, YesNo(english), kPictureInforming).WithScrollBar());
    // Only an explicit Yes turns security on, and the host then does the work. Any other answer is
    // recorded below as a refusal.
    if (answer.code == kAnswerYes) {
        mHost.ActivateSecurity();
        return;
    }
    Cursor& cursor = mServices.datTolvane();
    cursor.SetTable(QStringLiteral("Configuration"));
    cursor.Refresh();
    cursor.MoveFirst();
    cursor.Edit();
    // The refusal is written as a value of its own, so the database holds a decision and not
    // merely the lack of one.
    cursor.SetField(QStringLiteral("RestrictWithPassword"), QStringLiteral("No"));
    cursor.Update();
}

// Finds the year that the categories belong to, from the most specific source to the most general:
// the year created in this dialogue, the year on display, the last new name, then the open year
// with the latest start date. Returns an empty string when no year is open. AskCategories and the
// storing code both use it, so the check and the write follow the same rule.
QString FirstRun::CategoriesFiscalYear() {
    Database& db = mServices.datTolvane().Db();
    // A name counts only if the database has an open year under it; an empty name is turned down
    // without a query. The <> operator compares literally, so '%%%%%' is no wildcard here: it
    // leaves out the one row that bears exactly that name.
    auto isOpen = [&db](const QString& name) {
        if (name.isEmpty()) {
            return false;
        }
        const DatabaseResult r = db.Query(
            QStringLiteral("SELECT Active FROM FiscalYear WHERE FiscalYear = ? AND FiscalYear <> '%%%%%' LIMIT 1"),
            {name});
        // Any non-zero Active means open, so -1 and 1 are treated alike. The test for rows comes
        // first because front() on an empty result is undefined.
        return !r.rows.empty() && r.rows.front().front().toLongLong() != 0;
    };
    if (isOpen(msCreatedFiscalYear)) {
        return msCreatedFiscalYear;
    }
    if (isOpen(G().gsFiscalYear)) {
        return G().gsFiscalYear;
    }
    if (isOpen(G().gsNewFiscalYear)) {
        return G().gsNewFiscalYear;
    }
    // Last resort when none of the remembered names is open. Among years with the same StartDate
    // the one with the lowest rowid is taken, which keeps the choice the same from call to call.
    const DatabaseResult latest =
        db.Query(QStringLiteral("SELECT FiscalYear FROM FiscalYear WHERE Active <> 0 AND FiscalYear <> '%%%%%' "
                                "ORDER BY StartDate DESC, rowid LIMIT 1"));
    return latest.rows.empty() ? QString() : latest.rows.front().front().toString();
}

// Looks at Category, the fixed key, and not at UserDefinedName. A standard category that the user
// has renamed is therefore still recognised.
bool FirstRun::StandardKeyExists(const QString& year, const QString& key) {
    const DatabaseResult r = mServices.datTolvane().Db().Query(
        QStringLiteral("SELECT 1 FROM Categories WHERE FiscalYear = ? AND Category = ? LIMIT 1"), {year, key});
    return !r.rows.empty();
}

// ---- One standard category ----

void FirstRun::CustomizeDefaultCategories() {
    // Takes number, key and title from ProgramState, where AskCategories has put them, and copies
    // them into locals for the boxes below. It reports a cancellation or failure by setting
    // giExitProgram to -1 and returns normally after a stored category.
    ProgramState& g = G();
    const bool english = IsEnglish();
    const int number = g.giDefaultCategory;
    const QString key = g.gsDefaultCategory;
    const QString upperKey = key.toUpper();
    const QString title = g.gsMessageTitle;
    const QString icon = mServices.CategoryIconPath(number);
    const QString cancelCaption = english ? QStringLiteral("Cancel operation") : QString::fromUtf8("Annuler opération");
    const QString acceptCaption = english ? QStringLiteral("Accept") : QStringLiteral("Accepter");

    // The boxes that show the category's icon.
    auto iconBox = [&](const QString& text, int buttons) { return Ask(text, title, buttons).WithPicture(icon); };
    auto iconChoice = [&](const QString& text, const QStringList& captions) {
        return Choose(text, title, captions).WithPicture(icon);
    };
    // Raises the same two signals as CommonAbandonment, but under the title handed over for this
    // category. It does not end the method, so each use is followed by a return.
    auto cancel = [&] {
        ShowMessageBox(FirstRunTexts::WarningText(english), title, 0, kPictureWarning);
        mServices.miStopProcess() = -1;
        g.giExitProgram = -1;
    };

    // One pass is one complete set of questions. "Start over" is the only way into another pass;
    // accepting, cancelling and a failed write all return.
    for (;;) {
        // Working state; "Start over" begins again with all of it cleared.
        QString name;
        Criterion criterion = Criterion::None;
        QString entitlementShown;
        bool carryOver = false;

        // The naming box.
        const MessageAnswer naming = ShowMessageBox(
            iconChoice(NamingText(english, number, upperKey), {acceptCaption, cancelCaption}).WithInput(key));
        // Only the first button goes on. Closing the box counts as cancelling, just like the
        // second button.
        if (naming.code != 8) {
            cancel();
            return;
        }
        // The name: at most 35 characters, trimmed; nothing (or only blanks) keeps the key.
        name = naming.inputText.left(35).trimmed();
        if (name.isEmpty()) {
            name = key;
        }
        const QString upperName = name.toUpper();

        // The criterion box, four buttons of equal width.
        const qint16 criterionAnswer =
            ShowMessageBox(iconChoice(CriterionText(english, name), {QString::fromUtf8("«A»"), QString::fromUtf8("«B»"),
                                                                     QString::fromUtf8("«C»"), cancelCaption})
                               .WithFirstRunLayout(/*equalWidths=*/true))
                .code;
        // The answers follow the order of the captions: 8 is A, 9 is B, 10 is C. The last button
        // and a closed box both end in the cancellation.
        if (criterionAnswer == 8) {
            criterion = Criterion::A;
        } else if (criterionAnswer == 9) {
            criterion = Criterion::B;
        } else if (criterionAnswer == 10) {
            criterion = Criterion::C;
        } else {
            cancel();
            return;
        }

        // The entitlement, criterion B only; there is no way out but a non-zero entry.
        if (criterion == Criterion::B) {
            // The number of hours does not come back in the answer: it is read from
            // gsngStandardEntitlement once the box is closed.
            ShowMessageBox(iconBox(EntitlementText(english), 0).WithHours());
            // A zero must not pass, because StandardEntitlement is stored as 0 for categories
            // without a common entitlement, and a criterion B row with 0 would look just like
            // those.
            while (g.gsngStandardEntitlement == 0) {
                ShowMessageBox(Inform(MissingEntitlementText(english, name), title).WithHours());
            }
        }

        // The carry-over, criteria A and B.
        if (criterion != Criterion::C) {
            // For criterion C the variable keeps its false default, which is then neither shown in
            // the summary nor stored.
            carryOver = ShowMessageBox(iconBox(CarryOverText(english, upperName), YesNo(english))).code == kAnswerYes;
        }

        // The entitlement as the summary shows it.
        if (criterion == Criterion::B) {
            entitlementShown = FormatHoursText(g.gsngStandardEntitlement);
        }

        // The summary: accept, start over or cancel.
        const qint16 summary =
            ShowMessageBox(
                Choose(SummaryText(english, upperKey, name, criterion, entitlementShown, carryOver), title,
                       {acceptCaption, english ? QStringLiteral("Start over") : QStringLiteral("Recommencer"),
                        cancelCaption},
                       kPicturePresenting))
                .code;
        // Nothing has been written up to this point, so starting over has no row to take back.
        if (summary == 9) {
            continue;
        }
        if (summary != 8) {
            cancel();
            return;
        }

        // Store the category.
        try {
            Cursor& cursor = mServices.datTolvane();
            // The filter keeps the existing categories out of the cursor, which is opened here
            // only to add a row.
            cursor.SetTable(QStringLiteral("Categories"), QStringLiteral("rowid = 0"));
            cursor.Refresh();
            cursor.AddNew();
            // The fixed key and the chosen name are kept apart. Category goes on identifying the
            // standard category for StandardKeyExists, even if "Sick" has been given another name.
            cursor.SetField(QStringLiteral("Category"), key);
            cursor.SetField(QStringLiteral("UserDefinedName"), name);
            cursor.SetField(QStringLiteral("ConstitutesAnAbsence"), -1);
            // True is stored as -1 and false as 0. Criteria A and B both set an annual entitlement
            // and so are monitored; C is not.
            cursor.SetField(QStringLiteral("RequireMonitoring"), criterion == Criterion::C ? 0 : -1);
            // Only B has one figure for everybody. A stores 0 as well, since its entitlement is to
            // be given for each employee, so RequireMonitoring is what tells an A row from a C
            // row.
            cursor.SetField(QStringLiteral("StandardEntitlement"),
                            criterion == Criterion::B ? g.gsngStandardEntitlement : 0.0f);
            // Left out for C, so the new row keeps whatever the table gives a field that was not
            // set.
            if (criterion != Criterion::C) {
                cursor.SetField(QStringLiteral("CarryOverAtYearEnd"), carryOver ? -1 : 0);
            }
            cursor.SetField(QStringLiteral("FiscalYear"), CategoriesFiscalYear());
            // Update gives the row number of the new record. It is noted only after the write has
            // succeeded, so a record that failed is not in the list and will not be deleted later.
            mStoredCategoryRows << cursor.Update();
        } catch (const std::exception&) {
            ShowMessageBox(StoreFailureText(english, upperName), UnableTitle(english), 0, kPicturePaniquing);
            // The signals are raised before the clean-up, so AskCategories stops the series
            // whatever happens in the lines below.
            mServices.miStopProcess() = -1;
            g.giExitProgram = -1;
            try {
                // Drops the half-filled record from the shared cursor. It has its own try block
                // because an exception from here would otherwise skip the removal of the
                // categories already stored.
                mServices.datTolvane().CancelUpdate();
            } catch (const std::exception&) {
            }
            // Takes back the earlier categories of this run as well, so that no partial set stays
            // behind for the next start to find.
            RemoveDefaultCategories();
        }
        return;
    }
}

// Undoes the categories stored in this run, going by their row numbers. Standard categories that
// the year already held were skipped by AskCategories, never entered the list, and so stay in
// place.
void FirstRun::RemoveDefaultCategories() {
    Database& db = mServices.datTolvane().Db();
    QStringList failures;
    // Each deletion has its own try block: one failure does not keep the remaining rows from being
    // removed, and the failures are reported together in one box. std::as_const keeps the loop
    // from detaching the shared Qt list.
    for (const qint64 row : std::as_const(mStoredCategoryRows)) {
        try {
            db.Execute(QStringLiteral("DELETE FROM Categories WHERE rowid = ?"), {row});
        } catch (const std::exception& e) {
            failures << ErrorDetail(e);
        }
    }
    // Emptied even if some deletions failed, so a second call does not try them again or repeat
    // the message.
    mStoredCategoryRows.clear();
    if (!failures.isEmpty()) {
        const bool english = IsEnglish();
        ShowMessageBox(
            (english
                 ? QString::fromUtf8("The categories added during the initial configuration could not all be removed "
                                     "from your database:")
                 : QString::fromUtf8(
                       "Les catégories ajoutées au cours de la configuration initiale n'ont pas toutes pu "
                       "être enlevées de votre base de données:")) +
                QStringLiteral("\r\n\r\n    ") + failures.join(QStringLiteral("\r\n    ")),
            UnableTitle(english), 0, kPicturePaniquing);
    }
}

// ---- The welcome ----

void WelcomeToTolvane() {
    // A folder that cannot be created does not stop the welcome. Its full path is kept, and the
    // user hears about it after the main message.
    const bool english = IsEnglish();
    const QDir folder(ProgramFolder());
    QStringList failed;
    for (const QString& name : {QStringLiteral("Reports"), QStringLiteral("BackUp")}) {
        // mkpath leaves an existing folder as it is.
        if (!folder.mkpath(name)) {
            failed << QDir::toNativeSeparators(folder.filePath(name));
        }
    }

    if (english) {
        ShowMessageBox(
            Inform(
                QString::fromUtf8(
                    "You have successfully completed the initial set-up. As you might expect, there are additionnal "
                    "steps "
                    "involved. Before you may start entering attendance records in «Tolvane», you will be required "
                    "to:\r\n\r\n"
                    "  -  Enter your list of departments/divisions\r\n  -  Subdivide your departments into groups "
                    "(optional)\r\n  -  Enter your list of employees for each department\r\n  -  Create your own "
                    "categories "
                    "of attendance (optional)\r\n  -  Add statutory holidays to the calendar (optional)\r\n  -  "
                    "Specify "
                    "your "
                    "employees' annual entitlements (vacation, etc.)\r\n\r\n«Tolvane» has a number of built-in "
                    "programs "
                    "designed specifically to help you through the process of entering and updating this information. "
                    "You "
                    "have already used one of these programs earlier as you defined your first fiscal year. Each "
                    "program "
                    "can "
                    "be accessed under the File menu."),
                QString::fromUtf8("Welcome to «Tolvane»..."), kPictureCongratulating)
                .WithScrollBar());
    } else {
        ShowMessageBox(
            Inform(
                QString::fromUtf8(
                    "Vous avez complété avec succès la configuration initiale. Comme vous devez le soupçonner, votre "
                    "travail "
                    "ne s'arrête pas à cela. Avant que vous ne puissiez commencer à entrer des absences dans "
                    "«Tolvane», "
                    "vous "
                    "devrez d'abord:\r\n\r\n  -  Entrer votre liste de départements/divisions\r\n  -  Sous-diviser vos "
                    "départements en groupes (facultatif)\r\n  -  Entrer votre liste d'employés pour chaque "
                    "département\r\n"
                    "  -  Créer vos propres catégories d'absentéisme (facultatif)\r\n  -  Ajouter les congés fériés au "
                    "calendrier\r\n  -  Spécifier le temps alloué annuellement à vos employés (vacances, etc.)"),
                QString::fromUtf8("Bienvenue à «Tolvane»..."), kPictureCongratulating)
                .WithScrollBar());
    }

    // Shown only if something failed, with each path on an indented line of its own in the
    // platform's notation.
    if (!failed.isEmpty()) {
        ShowMessageBox(
            (english ? QString::fromUtf8("The following folder could not be created in the folder of «Tolvane»:")
                     : QString::fromUtf8("Le répertoire suivant n'a pu être créé dans le répertoire de «Tolvane»:")) +
                QStringLiteral("\r\n\r\n    ") + failed.join(QStringLiteral("\r\n    ")),
            UnableTitle(english), 0, kPictureWarning);
    }
}
