/*
 * Decides and words what the categories window does, without touching a control or the database:
 * the functions take plain values and return a Notice, a Validation or an EditPlan for the caller
 * to act on. ValidateInformation comes first and stops at the first refusal; PlanEdit then
 * compares the stored category with the entry and sets one flag per change the entitlement rows
 * need. That order matters, because PlanEdit treats a missing kind as no entitlement. The notice
 * functions go through Ok and YesNo and pick English or French at each call, so no text is kept
 * between calls.
 */
#include "categories/CategoryRules.h"

#include "categories/TimeBank.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"

namespace CategoryRules {

namespace {

// Default for both builders below; a few notices pass 0 explicitly instead, so changing this value
// does not reach them.
constexpr int kReminderSeconds = 30;
// Two line ends, which leave one empty line between paragraphs of a message.
const QString kBlank = QStringLiteral("\r\n\r\n");

// Builds a notice with button value 0, for messages that only inform or refuse and need no
// decision.
Notice Ok(const QString& title, const QString& text, int picture, int seconds = kReminderSeconds) {
    return Notice{title, text, 0, picture, seconds};
}

// Builds a question. The button value is fetched at each call, so it follows the language in use
// when the notice is built.
Notice YesNo(const QString& title, const QString& text, int picture, int seconds = kReminderSeconds) {
    return Notice{title, text, YesNoButtons(), picture, seconds};
}

QString EntryErrorTitle() {
    return Tr2("Data entry error!...", "Information manquante!...");
}

QString ConfirmTitle() {
    return Tr2("Please confirm!...", "Veuillez confirmer!...");
}

QString WarningTitle() {
    return Tr2("Warning!...", "Mise en garde!...");
}

QString SuccessTitle() {
    return Tr2("Operation successful!...", "Opération complétée!...");
}

QString OccuredTitle() {
    return Tr2("An error has occured!...", "Une erreur est survenue!...");
}

QString OccurredTitle() {
    return Tr2("An error has occurred!...", "Une erreur est survenue!...");
}

QString RefusedTitle() {
    return Tr2("Unable to proceed!...", "Opération refusée!...");
}

// The entitlement line and the carry-over line of the creation's and the edit's confirmations.
QString EntitlementLines(const Entry& entry) {
    // Built in two parts, entitlement then carry-over, with a blank line between them. Standard
    // with "75" and carry-over ticked gives "75 hours per year", an empty line, then the sentence
    // saying the balance is carried over.
    QString text;
    if (entry.kind == Kind::Individual) {
        text += Tr2("Annual entitlement:  To be specified for each employee",
                    "Temps alloué annuellement:  À spécifier pour chaque employé");
    } else if (entry.kind == Kind::Standard) {
        // The hours appear exactly as typed, not as the number Hours makes of them, so the user
        // confirms their own text.
        text += Tr2("Annual entitlement:  %1 hours per year", "Temps alloué annuellement:  %1 heures par année")
                    .arg(entry.hoursText);
    } else {
        text += Tr2("Annual entitlement:  Not applicable",
                    "Temps alloué annuellement: Ne s'applique pas à cette catégorie");
    }
    // Added for each kind, so a category without entitlement and without carry-over ends in an
    // empty line with nothing after it.
    text += kBlank;
    // A ticked "yes" wins whatever the kind. Without it, the negative sentence appears only when
    // there is an entitlement whose balance could be carried over.
    if (entry.carryYes) {
        text += Tr2("Balance at year-end to be carried over in next fiscal year",
                    "Le temps qu'il reste aux employés sous cette catégorie est transférable à la fin de l'année "
                    "fiscale");
    } else if (entry.kind != Kind::None) {
        text += Tr2("Balance at year-end IS NOT TO BE carried over in next fiscal year",
                    "Le temps qu'il reste aux employés sous cette catégorie N'EST PAS transférable à la fin de "
                    "l'année fiscale");
    }
    return text;
}

}  // namespace

// The user's own name takes precedence; kNotApplicable in that field is the marker for "none
// given" and must not reach the screen.
QString StoredCategory::ShownName() const {
    return userDefinedName != kNotApplicable ? userDefinedName : category;
}

// Derives the kind from two stored fields. Monitoring is tested first, so hours left on an
// unmonitored category are ignored. Monitored with 75 hours is Standard; monitored with 0 is
// Individual, which means zero hours cannot be told apart from "set per employee".
Kind StoredCategory::EntitlementKind() const {
    if (!requireMonitoring) {
        return Kind::None;
    }
    return standardEntitlement > 0 ? Kind::Standard : Kind::Individual;
}

// Cuts first and trims second, so leading blanks use up part of the limit and a blank left at the
// cut is removed too. With a limit of 5, two blanks followed by "Sick" would become "Sic". A name
// of blanks only comes out empty.
QString StoredName(const QString& typed) {
    return typed.left(kMaxNameLength).trimmed();
}

// Blank text counts as 0, and so does text that toFloat cannot read, because its success flag is
// not asked for. " 7.5 " gives 7.5.
float Hours(const QString& hoursText) {
    return hoursText.trimmed().isEmpty() ? 0.0f : hoursText.trimmed().toFloat();
}

// The yes/no button value depends on the language: 4 in English, 9 otherwise. Code that reads the
// answer has to cope with both sets.
int YesNoButtons() {
    return IsEnglish() ? 4 : 9;
}

// Checks name, kind, hours and carry-over in that order and returns at the first refusal, so the
// user sees one message at a time. A refusal blocks the entry; a question leaves the decision to
// the user. When neither is set, the entry passes.
Validation ValidateInformation(const Entry& entry) {
    Validation v;
    // A name of blanks only would be stored empty, and an empty name reads as "all categories".
    if (entry.name.trimmed().isEmpty()) {
        v.refusal =
            Ok(EntryErrorTitle(),
               Tr2("You must specify a Category Name!", "Vous devez assigner un nom à la catégorie!"), kPictureWarning);
        // Focus is set only for the refusals about a typed field, the name here and the hours
        // below; the refusals about kind and carry-over leave it at its default.
        v.focus = Focus::Categories;
        return v;
    }
    // The kind is optional: empty means that no choice was made, which differs from having chosen
    // Kind::None. This refusal keeps an unmade choice from reaching PlanEdit, where the two would
    // look the same.
    if (!entry.kind) {
        v.refusal =
            Ok(EntryErrorTitle(),
               Tr2("You must specify whether or not the category of attendance you are about to create will "
                   "involve annual entitlements!",
                   "Vous devez spécifier si oui ou non la catégorie d'absentéisme que vous vous apprêtez à créer "
                   "impliquera une limite annuelle de temps!"),
               kPictureWarning);
        return v;
    }
    // Only Standard needs hours here. Individual leaves them to each employee's own row, and None
    // has no hours at all.
    if (entry.kind == Kind::Standard && entry.hoursText.isEmpty()) {
        v.refusal = Ok(EntryErrorTitle(),
                       Tr2("The button you have clicked implies that you want to specify a standard annual entitlement "
                           "for all your employees but you did not specify the number of hours for this standard "
                           "annual entitlement!",
                           "Le bouton que vous avez cliqué suggère que vous voulez spécifier un nombre d'heures auquel "
                           "TOUS VOS EMPLOYÉS ont droit pour cette catégorie.  Vous devez par conséquent spécifier le "
                           "nombre d'heures en question!"),
                       kPictureWarning);
        v.focus = Focus::Hours;
        return v;
    }
    // The kind is not consulted, so an entry of Kind::None also needs one of the two carry-over
    // flags set to get past this point.
    if (!entry.carryYes && !entry.carryNo) {
        v.refusal =
            Ok(EntryErrorTitle(),
               Tr2("For categories of attendance involving annual entitlements you must specify whether or not "
                   "any outstanding balance at the end of a fiscal year should be carried over in the following "
                   "fiscal year!",
                   "La catégorie d'absentéisme que vous vous apprêtez à créer implique une limite annuelle de "
                   "temps. Vous avez omis d'indiquer si oui ou non, à la fin de l'année fiscale, la balance du "
                   "temps dont certains employés pourraient disposer est transférable dans l'année fiscale "
                   "suivante."),
               kPictureWarning);
        return v;
    }
    // Unusually high hours are questioned, not refused, and only once all the refusals have been
    // ruled out. The limit itself passes silently: "200" asks nothing, "200.5" asks.
    if (!entry.hoursText.isEmpty() && Hours(entry.hoursText) > 200) {
        v.question =
            YesNo(Tr2("This is none of my business but...", "Ceci ne me regarde pas mais..."),
                  Tr2("You have specified %1 hours as annual entitlement for all your employees under this "
                      "category! This seems a little high.\r\n\r\nAre you sure this is right?",
                      "Vous avez spécifié %1 heures comme temps alloué annuellement à tous vos employés pour cette "
                      "catégorie! Cela me semble un peu élevé.\r\n\r\nÊtes-vous sûr que c'est exact?")
                      .arg(entry.hoursText),
                  kPictureWarning);
    }
    return v;
}

// Works out everything an edit must do before anything is written. It only reads its arguments and
// returns flags, so the caller can show the warning and still give up with nothing changed. For
// example, a Standard category of 75 hours with rows, edited to Individual with blank hours and a
// new name, gives purgeToIndividual and its warning, 0 hours, monitoring on, and no renameRows.
EditPlan PlanEdit(const StoredCategory& stored, const QString& selectedName, const Entry& entry, bool rowsExist) {
    EditPlan p;
    // Compares the name as typed, while renameRows further down compares the cut and trimmed one.
    // Typing "Sick " over "Sick" therefore sets this flag but leaves the rows' name alone.
    p.renameChecked = entry.name != selectedName;
    p.newName = StoredName(entry.name);
    p.hours = Hours(entry.hoursText);
    p.carryYes = entry.carryYes;
    // A missing kind becomes None, which can set purgeDropped and so mark existing rows for
    // removal. Callers should pass only an entry that ValidateInformation has accepted.
    const Kind kind = entry.kind.value_or(Kind::None);
    // Covers both forms of entitlement, so that purgeDropped is set whichever one the category is
    // losing.
    const bool hadEntitlement = stored.IsIndividual() || stored.standardEntitlement > 0;

    // Standard before and after, with different hours: 75 to 80 with rows sets it, 75 to 75 does
    // not. A stored 0 is excluded because that is not a standard entitlement; the change from
    // Individual has its own flags below.
    p.newStandardHours =
        kind == Kind::Standard && stored.standardEntitlement != 0 && p.hours != stored.standardEntitlement && rowsExist;
    // The category loses its entitlement, so rows that already exist no longer have a purpose.
    // Without rows there is nothing to purge and no reason to warn.
    p.purgeDropped = kind == Kind::None && hadEntitlement && rowsExist;
    // The category was not monitored and now is. The hours text decides whether there is something
    // to create, so Individual with blank hours sets nothing. Unlike most flags here, this one
    // does not depend on rowsExist.
    p.createStandard = !stored.requireMonitoring && kind != Kind::None && !entry.hoursText.isEmpty();
    // Set only when the stored setting is actually reversed, in either direction. If neither box
    // is ticked, the stored setting counts as unchanged.
    p.changeCarryOver = ((stored.carryOver && entry.carryNo) || (!stored.carryOver && entry.carryYes)) && rowsExist;
    // Exactly one of the two flags is set in this change: existing rows call for a replacement
    // that the user is warned about, while an empty year only needs rows added and gives no
    // warning.
    if (stored.IsIndividual() && kind == Kind::Standard) {
        p.individualToStandard = rowsExist;
        p.missingRowsOnly = !rowsExist;
    }
    // Standard hours do not carry over as individual ones, so the existing rows are to go and each
    // employee's entitlement has to be entered again.
    p.purgeToIndividual = stored.standardEntitlement != 0 && kind == Kind::Individual && rowsExist;
    // Renaming is left out where the rows are being purged, either by the change to Individual or
    // because the kind is now None. It can be set together with newStandardHours or
    // individualToStandard, so an edit may change both the name and the hours.
    p.renameRows = p.newName != selectedName && kind != Kind::None && rowsExist && !p.purgeToIndividual;

    // The three cases need three different new kinds, None, Standard and Individual, so no more
    // than one can hold and the order of the tests does not affect the result. Each also requires
    // existing rows. A mere change of standard hours gives no warning.
    if (p.purgeDropped) {
        p.warning = Warning::EntitlementsDropped;
    } else if (p.individualToStandard) {
        p.warning = Warning::IndividualToStandard;
    } else if (p.purgeToIndividual) {
        p.warning = Warning::StandardToIndividual;
    }

    // These fields must read back through EntitlementKind as the kind chosen. Standard with "75"
    // stores monitoring and 75, hence Standard; Individual with blank hours stores monitoring and
    // 0, hence Individual; None turns monitoring off.
    p.requireMonitoring = kind != Kind::None;
    p.standardEntitlement = p.hours;
    p.absence = entry.absence;
    return p;
}

// Has its own title because the French wording differs from RefusedTitle, although the English is
// the same.
Notice NameAlreadyUsed() {
    return Ok(Tr2("Unable to proceed!...", "Cette opération ne peut être complétée!..."),
              Tr2("The category name ou have specified has already been used!\r\n\r\nPlease change it and try again. ",
                  "Le nom que vous avez assigné à cette catégorie d'absentéisme a déjà été utilisé!\r\n\r\nChangez-le "
                  "et essayez à nouveau. "),
              kPictureWarning);
}

// The name is inserted after the language is chosen, so both texts must keep their %1. Passes 0
// seconds in place of the default.
Notice NotAnAbsenceQuestion(const QString& name) {
    return YesNo(
        ConfirmTitle(),
        Tr2("There are two groups of categories: Those which are considered as absences (Vacation, Sick, etc.) "
            "and those which are not (Time accumulated, Work Schedule, etc.). In most cases, a category of "
            "attendance is set up to record an absence.\r\n\r\nBy removing this check mark you are saying that "
            "records made under the category «%1» are not to be handled as absences!\r\n\r\nIs this really what "
            "you mean?",
            "Il y a deux familles catégories: Celles qui indiquent qu'un employé est absent (Vacances, Maladie, "
            "etc.) et celles qui, au contraire, suggèrent qu'il est présent (Temps accumulé, Cédule de travail, "
            "etc.). Dans la plupart des cas, une catégorie est définie dans le but d'indiquer une "
            "absence.\r\n\r\nEn retirant le crochet de cette case, vous signifiez que les entrées faites sous la "
            "catégorie «%1» ne devront pas être interprétées comme des absences!\r\n\r\nEst-ce vraiment ce que "
            "vous voulez dire?")
            .arg(name),
        kPictureWarning, 0);
}

Notice CreateConfirmation(const Entry& entry) {
    // The name goes into the head alone, before the entitlement lines are joined on. A percent
    // sign in the typed hours is therefore never taken for a place marker.
    const QString head = Tr2("Do you wish to create the following category of attendance?\r\n\r\n"
                             "Category name:  %1\r\n",
                             "Voulez-vous créer la catégorie d'absentéisme suivante?\r\n\r\n"
                             "Nom de la catégorie:  %1\r\n")
                             .arg(entry.name);
    return YesNo(ConfirmTitle(), head + EntitlementLines(entry), kPicturePresenting);
}

Notice CategoryAdded() {
    return Ok(SuccessTitle(),
              Tr2("The new category of attendance has been added to your database!",
                  "La nouvelle catégorie d'absentéisme a été ajoutée à votre base de données!"),
              kPictureCongratulating);
}

Notice CategoryNotAdded() {
    return Ok(OccuredTitle(),
              Tr2("The category of attendance you just specified could not be added to your database!\r\n\r\nPlease "
                  "try again!",
                  "La catégorie d'absentéisme que vous vouliez créer n'a pu être ajoutée à votre base de "
                  "données!\r\n\r\nEssayez de nouveau!"),
              kPicturePaniquing);
}

// Shares EntitlementLines with the creation's question, so a change of wording there shows in
// both. The name is shown as entered, without the cut and trim that StoredName applies.
Notice EditConfirmation(const Entry& entry) {
    const QString head = Tr2("Do you wish to proceed with the following modifications?\r\n\r\n"
                             "Category name:  %1\r\n",
                             "Voulez-vous modifier la catégorie sélectionnée comme suit?\r\n\r\n"
                             "Nom de la catégorie:  %1\r\n")
                             .arg(entry.name);
    return YesNo(ConfirmTitle(), head + EntitlementLines(entry), kPicturePresenting);
}

// Wording for the case PlanEdit marks as Warning::IndividualToStandard. The row count is filled in
// first, then the name and hours in a single call, so a name that happens to contain "%3" is not
// replaced by the hours.
Notice IndividualToStandardWarning(int rows, const QString& name, const QString& hoursText) {
    return YesNo(
        WarningTitle(),
        Tr2("You have already specified an INDIVIDUAL entitlement for %1 of your employees for the category of "
            "attendance «%2»! If you proceed with this modification, all of those «employee/entitlement» records "
            "will have to be removed and replaced with new records showing the standard entitlement (%3 hours) "
            "you just specified.\r\n\r\nProceed anyway?",
            "Vous avez déjà spécifié le temps auquel %1 de vos employés ont droit annuellement pour la catégorie "
            "d'absentéisme «%2»! Si vous complétez cette modification, toute ces entrées «employés/temps alloué» "
            "que vous avez définies INDIVIDUELLEMENT devront être effacées et remplacées par de nouvelles entrées "
            "montrant toutes le même temps alloué annuellement (%3 heures)!\r\n\r\nSouhaitez-vous continuer?")
            .arg(rows)
            .arg(name, hoursText),
        kPictureWarning);
}

// The opposite change, Warning::StandardToIndividual. No hours are mentioned because none replace
// the removed ones. QString::arg fills the lowest marker left, so the count must come before the
// name.
Notice StandardToIndividualWarning(int rows, const QString& name) {
    return YesNo(
        WarningTitle(),
        Tr2("You have already specified a STANDARD entitlement for %1 of your employees for the category of "
            "attendance «%2»! If you proceed with this modification, all of those «employee/entitlement» records "
            "will have to be removed and you will be required to specify INDIVIDUAL entitlements for each of "
            "those employees!\r\n\r\nProceed anyway?",
            "Vous avez déjà spécifié le temps auquel %1 de vos employés ont droit annuellement pour la catégorie "
            "d'absentéisme «%2»! Si vous complétez cette modification, toute ces entrées «employés/temps alloué» "
            "que vous avez définies GLOBALEMENT devront être effacées et vous devrez spécifier le temps alloué "
            "annuellement sous cette catégorie POUR CHAQUE EMPLOYÉ!\r\n\r\nSouhaitez-vous continuer?")
            .arg(rows)
            .arg(name),
        kPictureWarning);
}

Notice CategoryModified() {
    return Ok(SuccessTitle(),
              Tr2("The revised category of attendance has been updated in your database!",
                  "Les modifications à cette catégorie d'absentéisme ont été mises à jour!"),
              kPictureCongratulating);
}

Notice CategoryNotModified() {
    return Ok(OccuredTitle(),
              Tr2("The selected category of attendance HAS NOT been modified as requested!\r\n\r\nPlease try again!",
                  "Les modifications à la catégorie d'absentéisme sélectionnée n'ont ou être "
                  "effectuées!\r\n\r\nEssayez de nouveau!"),
              kPicturePaniquing);
}

// A refusal, not a question: attendance records under the category block both editing and removal,
// and the user is told how many have to go first.
Notice RecordsUnderCategory(int records, const QString& name) {
    return Ok(RefusedTitle(),
              Tr2("There are presently %1 attendance records in your database under the category "
                  "«%2» and the current fiscal year! As a result you will not be able to "
                  "modify/remove this category until all those records have been removed!",
                  "Il y a présentement %1 entrées d'absentéisme dans votre base de données sous la catégorie "
                  "«%2» et l'année fiscale courante! Vous ne pourrez par conséquent modifier/enlever cette "
                  "catégorie que lorsque ces entrées d'absentéisme auront été enlevées!")
                  .arg(records)
                  .arg(name),
              kPicturePaniquing);
}

// The count covers the four time-bank categories together, which is why no single name appears in
// the text.
Notice RecordsUnderTimeBank(int records) {
    return Ok(RefusedTitle(),
              Tr2("There are presently %1 attendance records in your database under the four special "
                  "categories managed by «Tolvane»\r\n\r\nAs a result you will not be able to remove "
                  "these special categories until those attendance records have been removed.",
                  "Il y a présentement %1 entrées d'absentéisme dans votre base de données sous les 4 catégories "
                  "spéciales gérées par «Tolvane»! \r\n\r\nVous ne pourrez par conséquent enlever ces catégories "
                  "que lorsque toutes ces entrées d'absentéisme auront été enlevées!")
                  .arg(records),
              kPicturePaniquing);
}

// Removal and edit have separate texts for losing the rows; this one speaks of a cancellation and
// EditDropsEntitlements of a modification. Keep the two in step when rewording.
Notice RemovalDropsEntitlements(int rows, const QString& name) {
    return YesNo(WarningTitle(),
                 Tr2("You have already specified an annual entitlement for %1 of your employees for "
                     "the category of attendance «%2»! If you proceed with this cancellation, all of "
                     "those «employee/entitlement» records will have to be removed "
                     "permanently!\r\n\r\nProceed anyway?",
                     "Vous avez déjà spécifié le temps auquel %1 de vos employés ont droit annuellement pour la "
                     "catégorie d'absentéisme «%2»! Si vous enlevez cette catégorie, toute ces entrées "
                     "«employés/temps alloué» devront être effacées de façon permanente! \r\n\r\nSouhaitez-vous "
                     "continuer?")
                     .arg(rows)
                     .arg(name),
                 kPictureWarning);
}

// Fits the case PlanEdit marks as Warning::EntitlementsDropped, where the category stays but its
// entitlement ends.
Notice EditDropsEntitlements(int rows, const QString& name) {
    return YesNo(WarningTitle(),
                 Tr2("You have already specified an annual entitlement for %1 of your employees for "
                     "the category of attendance «%2»! If you proceed with this modification, all of "
                     "those «employee/entitlement» records will have to be removed "
                     "permanently!\r\n\r\nProceed anyway?",
                     "Vous avez déjà spécifié le temps auquel %1 de vos employés ont droit annuellement pour la "
                     "catégorie d'absentéisme «%2»! Si vous complétez cette modification, toute ces entrées "
                     "«employés/temps alloué» devront être effacées de façon permanente! \r\n\r\nSouhaitez-vous "
                     "continuer?")
                     .arg(rows)
                     .arg(name),
                 kPictureWarning);
}

Notice EntitlementsNotModified() {
    return Ok(OccurredTitle(),
              Tr2("The existing «employee/entitlement» records have not been modified! Please try again.",
                  "La modification des entrées «employés/temps alloué» n'a pu être complétée! Veuillez essayer de "
                  "nouveau."),
              kPicturePaniquing);
}

// Unlike the neighbouring failures, this one does not ask for another try: it sends the user to
// the database diagnostic, since leftover rows are the problem.
Notice EntitlementsNotRemoved() {
    return Ok(OccurredTitle(),
              Tr2("The removal of the «employee/entitlement» records has not been completed! Please run a database "
                  "diagnostic to get rid of those unnecessary records.",
                  "L'élimination des entrées «employés/temps alloué» n'a pu être complétée! Veuillez effectuer un "
                  "diagnostic de votre base de données afin d'éliminer ces entrées inutiles."),
              kPicturePaniquing);
}

// Only the French text names the category, so arg is applied to that text before Tr2 chooses.
// Applied to the result, it would find no marker in the English text and Qt would log a warning.
Notice EntitlementsNotRenamed(const QString& name) {
    return Ok(OccurredTitle(),
              Tr2(QStringLiteral("The existing «employee/entitlement» records could not be modified with the new "
                                 "category name you just specified! Please try again."),
                  QString::fromUtf8(
                      "Le nouveau nom que vous venez de spécifier pour la catégorie d'absentéisme « %1» n'a pu être "
                      "reflété dans chacune des entrées corespondantes dans la table des «employés/temps alloué»! "
                      "Veuillez essayer de nouveau.")
                      .arg(name)),
              kPicturePaniquing);
}

Notice RemoveConfirmation() {
    return YesNo(ConfirmTitle(),
                 Tr2("Do you really wish to remove this category of attendance?",
                     "Voulez-vous vraiment enlever cette catégorie de votre base de données?"),
                 kPictureWarning);
}

// Asked in place of a plain confirmation because the four categories are removed together. The
// title is written out here since its French asks for confirmation while its English warns, a pair
// that no shared title offers.
Notice TimeBankRemoveConfirmation(const QString& name) {
    return YesNo(Tr2("Warning!...", "Veuillez confirmer!..."),
                 Tr2("The category «%1» is one of the four special categories which are designed to "
                     "help you monitor time accumulated/ borrowed/ paid/ claimed by your employees. "
                     "Since those categories all work together, you cannot remove one of them "
                     "without removing the other three!\r\n\r\nProceed anyway?",
                     "La catégorie «%1» fait partie des quatre catégories spécialement conçues pour vous aider à "
                     "contrôler le temps accumulé/ emprunté/ payé/ réclâmé par vos employés. Puisque ces "
                     "catégories fonctionnent ensemble vous ne pouvez en retirer une sans retirer les trois "
                     "autres!\r\n\r\nSouhaitez-vous enlever ces QUATRE catégories?")
                     .arg(name),
                 kPictureWarning);
}

Notice TimeBankRemoved() {
    return Ok(SuccessTitle(),
              Tr2("The four special categories have been removed from your database!",
                  "Les quatre catégories spéciales ont été retirées de votre base de données!"),
              kPictureCongratulating);
}

Notice CategoryRemoved() {
    return Ok(SuccessTitle(),
              Tr2("The selected category of attendance has been removed from your database!",
                  "La catégorie d'absentéisme sélectionnée a été retirée de votre base de données!"),
              kPictureCongratulating);
}

Notice CategoryNotRemoved() {
    return Ok(OccuredTitle(),
              Tr2("The selected category of attendance HAS NOT been removed as requested!\r\n\r\nPlease try again!",
                  "La catégorie d'absentéisme sélectionnée n'a pu être retiréede votre base de "
                  "données!\r\n\r\nEssayez de nouveau!"),
              kPicturePaniquing);
}

Notice TimeBankConfirmation() {
    QString text = Tr2("Add the following special categories to your database?",
                       "Voulez-vous ajouter les catégories spéciales suivantes à votre base de données?") +
                   kBlank;
    // Lists the names in the current language and in the order InOrder gives, one per line, so the
    // user sees exactly which categories are meant.
    for (const QString& name : TimeBank::NamesOf(IsEnglish()).InOrder()) {
        text += QStringLiteral("  - ") + name + QStringLiteral("\r\n");
    }
    return YesNo(Tr2("Please confirm...", "Veuillez confirmer!..."), text, kPicturePresenting);
}

Notice TimeBankAdded() {
    return Ok(SuccessTitle(),
              Tr2("The four special categories have been added to your database!",
                  "Les quatre catégories spéciales ont été ajoutées à votre base de données!"),
              kPictureCongratulating);
}

Notice TimeBankFailed() {
    return Ok(OccuredTitle(),
              Tr2("The four special categories could not be added to your database!\r\n\r\nPlease try again!",
                  "Les quatre catégories spéciales n'ont pu être ajoutées à votre base de données!\r\n\r\nEssayez de "
                  "nouveau!"),
              kPicturePaniquing, 0);
}

// The caller supplies the name of the operation in both languages; the same language choice then
// picks the sentence and the operation, so they cannot be mixed.
Notice ReadFailed(const QString& englishOperation, const QString& frenchOperation) {
    return Ok(OccuredTitle(),
              Tr2("%1 could not be completed!\r\n\r\nPlease try again!",
                  "%1 n'a pu être complétée!\r\n\r\nEssayez de nouveau!")
                  .arg(Tr2(englishOperation, frenchOperation)),
              kPicturePaniquing, 0);
}

// The year is inserted as text, just as the caller passes it. The refusal covers adding, modifying
// and removing alike, so one notice serves all three.
Notice YearClosed(const QString& fiscalYear) {
    return Ok(RefusedTitle(),
              Tr2("Fiscal year %1 has been closed!\r\n\r\nYou can no longer add, modify or remove "
                  "records under that fiscal year.",
                  "L'année fiscale %1 est fermée!\r\n\r\nVous ne pouvez par conséquent effectuer aucun changement "
                  "à l'information contenue dans cette année fiscale.")
                  .arg(fiscalYear),
              kPictureWarning, 0);
}

}  // namespace CategoryRules
