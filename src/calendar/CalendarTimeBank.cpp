// The four time-bank icons: each selects its category as the category box would; while the shown
// year has no time-bank categories, it explains them and offers the categories command, which can
// add them. They do nothing while dates are being picked, so a click cannot change the category
// under the picks.

#include "calendar/Calendar.h"
#include "calendar/CalendarCommands.h"
#include "calendar/SelectionController.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "security/SecurityRights.h"

namespace {

// The two titles serve only the explanatory message. The category that gets selected takes its
// name from the program state, so it may differ from these texts.
struct TimeBankIcon {
    const char* control;
    const char* english;
    const char* french;
};
// The titles can hold accented letters and are decoded as UTF-8 by the click handlers; the control
// names are plain ASCII.
const TimeBankIcon kAccumulated{"imgTIME_ACCUMULATED", "Time accumulated", "Temps accumulé"};
const TimeBankIcon kBorrowed{"imgTIME_BORROWED", "Time borrowed", "Temps emprunté"};
const TimeBankIcon kClaimed{"imgTIME_CLAIMED", "Time claimed", "Temps réclâmé"};
const TimeBankIcon kPaid{"imgTIME_PAID", "Time paid", "Temps payé"};

}  // namespace

// The category's name is placed between the guillemets that end the first piece and begin the
// second, so both must stay when the wording is edited.
QString Calendar::TimeBankMessageText(bool english, const QString& categoryEnglish, const QString& categoryFrench) {
    if (english) {
        return QString::fromUtf8("The category «") + categoryEnglish +
               QString::fromUtf8(
                   "» is one of the four special categories specifically designed to help you manage "
                   "employee time banks. You have not included those categories in your database!\r\n\r\n"
                   "If you wish to add «Time accumulated», «Time borrowed», «Time claimed» and «Time "
                   "paid» to your list of categories, you may do so by accessing the program which "
                   "allows for the updating of the list of categories.\r\n\r\nDo you wish to activate "
                   "the required program now in order to add the four special categories?");
    }
    return QString::fromUtf8("La catégorie «") + categoryFrench +
           QString::fromUtf8(
               "» est l'une des quatre catégories conçues spécifiquement pour vous aider à gérer les "
               "banques de temps de vos employés. Vous n'avez pas inclut ces catégories dans votre base "
               "de données!\r\n\r\nSi vous souhaitez inclure «Temps accumulé», «Temps emprunté», «Temps "
               "réclâmé» et «Temps payé» dans votre liste de catégories, vous pouvez le faire en "
               "activant le programme qui permet la mise à jour de la liste des catégories.\r\n\r\n"
               "Voulez-vous activer ce programme maintenant afin d'ajouter les quatres catégories "
               "ci-haut mentionnées à votre base de données?");
}

// The name arrives as a pointer to a ProgramState member instead of a string, because the
// categories command may change the state. It is read only when a category is about to be chosen.
void Calendar::TimeBankIcon_Click(const QString& control, const QString& english, const QString& french,
                                  const QString ProgramState::*name) {
    if (v.miExitAllProcedures == -1 || v.miOperationInProgress == -1) {
        return;
    }
    const ProgramState& g = G();
    // With the categories present the click ends here, and neither the message nor the command is
    // reached.
    if (g.giTimeBankCategoriesExist == -1) {
        Selection().ChooseIconCategory(g.*name);
        return;
    }
    // Holds the language, true for English, and not the answer to the question.
    const bool yes = IsEnglish();
    const MessageRequest question =
        Ask(TimeBankMessageText(yes, english, french),
            yes ? QStringLiteral("Warning!...") : QStringLiteral("Mise en garde!..."), yes ? 4 : 9)
            .WithPicture(IconPath(control));
    // Code 7 leaves without running the command; any other answer goes on to it.
    if (ShowMessageBox(question).code == 7) {
        return;
    }
    // The categories command, with the guards it has from the menu.
    for (const MenuCommand& row : MenuCommands()) {
        // Wrapping both sides compares the characters; comparing the bare pointers would test
        // addresses.
        if (QLatin1String(row.name) != QLatin1String("mnuFileUpdateCategories")) {
            continue;
        }
        // This route bypasses the menu, so the administrator rule has to be applied here too. A
        // refusal ends the whole click, including the selection below.
        if (row.administratorOnly && RefuseRestrictedUser(*this)) {
            return;
        }
        // A row may have no command attached, and is then passed over.
        if (row.command != nullptr) {
            row.command(*this, this);
        }
    }
    // The state is read again because the command may have added the categories. If they are still
    // absent, the selection stays as it was.
    if (G().giTimeBankCategoriesExist == -1) {
        Selection().ChooseIconCategory(G().*name);
    }
}

// This handler and the three below differ only in the icon's texts and the state member, which
// must belong to the same category.
void Calendar::imgTIME_ACCUMULATED_Click() {
    TimeBankIcon_Click(QString::fromLatin1(kAccumulated.control), QString::fromUtf8(kAccumulated.english),
                       QString::fromUtf8(kAccumulated.french), &ProgramState::gsTimeAccumulated);
}

void Calendar::imgTIME_BORROWED_Click() {
    TimeBankIcon_Click(QString::fromLatin1(kBorrowed.control), QString::fromUtf8(kBorrowed.english),
                       QString::fromUtf8(kBorrowed.french), &ProgramState::gsTimeBorrowed);
}

void Calendar::imgTIME_CLAIMED_Click() {
    TimeBankIcon_Click(QString::fromLatin1(kClaimed.control), QString::fromUtf8(kClaimed.english),
                       QString::fromUtf8(kClaimed.french), &ProgramState::gsTimeClaimed);
}

void Calendar::imgTIME_PAID_Click() {
    TimeBankIcon_Click(QString::fromLatin1(kPaid.control), QString::fromUtf8(kPaid.english),
                       QString::fromUtf8(kPaid.french), &ProgramState::gsTimePaid);
}
