/*
 * Supplies the decisions and the bilingual texts of a year-end closing without touching a window
 * or the database. One search picks the year that receives the balances, and a zero test tells
 * which time-bank balances are worth carrying. The rest turns names, dates and balances into
 * questions, refusals, progress texts and the comment of an opening record. Nothing is stored
 * between calls: each text is built from its arguments and the language in force, so it has to be
 * built again after a change of language.
 */
#include "fiscal_years/YearEndClosingRules.h"

#include <cmath>

#include "core/Duration.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"

using FiscalYearRules::Notice;

namespace YearEndClosingRules {

namespace {

QString WarningTitle() {
    return Tr2(QStringLiteral("Warning!..."), QStringLiteral("Mise en garde!..."));
}

QString RefusalTitle() {
    return Tr2(QStringLiteral("Unable to proceed!..."), QStringLiteral("Opération refusée!..."));
}

}  // namespace

// Makes one pass over the rows, in whatever order they come, and returns a copy that does not
// depend on the vector afterwards. The result is empty when no year starts later, the case
// NoFollowingYearWarning is worded for.
std::optional<FiscalYearRules::StoredYear> FindFollowingYear(const std::vector<FiscalYearRules::StoredYear>& rows,
                                                             qint32 endDate) {
    std::optional<FiscalYearRules::StoredYear> following;
    for (const auto& row : rows) {
        // A start equal to endDate is rejected too, and the year being closed drops out by itself,
        // since it starts no later than it ends. With endDate 100, a row starting at 100 is
        // skipped and one starting at 101 qualifies.
        if (row.name == FiscalYearRules::kTemplateKey || row.startDate <= endDate) {
            continue;
        }
        // The strict comparison keeps the earlier row on a tie. Starts of 150, 101 and 101 leave
        // the second row chosen.
        if (!following || row.startDate < following->startDate) {
            following = row;
        }
    }
    return following;
}

// Goes with AskNotYetEnded, so it also covers the last day itself: with today equal to endDate
// this question applies and ReadyToCloseWarning does not. Both values go into one arg call, which
// fills every %1 and %2 in a single pass, so a percent sign inside a year name is not taken for a
// placeholder.
Notice NotYetEndedWarning(const QString& closedYear, qint32 endDate) {
    return Notice{
        WarningTitle(),
        Tr2(QStringLiteral("The fiscal year you are about to close (%1) only ends on %2!\r\n\r\nIf you complete this "
                           "operation now, you will no longer be able to enter attendance records or change anything "
                           "to the information stored under fiscal year %1.\r\n\r\nIs this really what you want to "
                           "do?\r\n\r\nNote: THIS PROCESS IS IRREVERSIBLE!"),
            QStringLiteral("L'année fiscale que vous vous apprêtez à fermer (%1) ne se termine que le %2!\r\n\r\nSi "
                           "vous complétez cette opération, vous ne pourrez plus enregistrer d'absences ou changer "
                           "quoique ce soit à l'information contenue dans l'année fiscale %1.\r\n\r\nVoulez-vous "
                           "vraiment fermer cette année fiscale?\r\n\r\nN.B.: CE PROCESSUS EST IRRÉVERSIBLE!"))
            .arg(closedYear, FiscalYearRules::LongDate(endDate)),
        FiscalYearRules::YesNoButtons(), kPicturePaniquing, 0};
}

// This question concerns the lost copying of departments, employees and categories, and unlike the
// other two it does not say that closing is irreversible.
Notice NoFollowingYearWarning(const QString& closedYear) {
    return Notice{
        WarningTitle(),
        Tr2(QStringLiteral(
                "You should not close a fiscal year until you have created the fiscal year that follows "
                "it!\r\n\r\n«Tolvane» is designed to automate many processes including the creation of a new fiscal "
                "year. This can save you an enormous amount of work since all your departments, employees, categories "
                "of attendance, etc. would automatically be recreated for you. If you close fiscal year %1 now, you "
                "will have to re-enter all this information one record at a time!\r\n\r\nDo you really want to close "
                "fiscal year %1 right now?"),
            QStringLiteral(
                "Vous ne devriez pas fermer une année fiscale avant d'avoir créé l'année fiscale qui la "
                "succède!\r\n\r\n«Tolvane» est conçu afin d'automatiser plusieurs opérations dont la création d'une "
                "nouvelle année fiscale. Cela pourrait vous épargner énormément de travail puisque tous vos "
                "départements, employés, catégories d'absentéisme, etc. seraient automatiquement recréés pour vous. "
                "Si vous fermez l'année fiscale %1 maintenant, vous devrez ré-entrer toute cette information "
                "vous-même!\r\n\r\nVoulez-vous vraiment fermer l'année fiscale %1 maintenant?"))
            .arg(closedYear),
        FiscalYearRules::YesNoButtons(), kPicturePaniquing, 0};
}

// Goes with AskReadyToClose, the exact opposite of AskNotYetEnded, so for given dates exactly one
// of the two questions applies.
Notice ReadyToCloseWarning(const QString& closedYear) {
    return Notice{
        WarningTitle(),
        Tr2(QStringLiteral("Before you proceed with the closing of a fiscal year, you must make sure there are no more "
                           "attendance records to be recorded under it and that none of the information (employee "
                           "names, annual entitlements, etc.) contained within it will need to be changed.\r\n\r\nAre "
                           "you really ready to close fiscal year %1?\r\n\r\nNote: THIS PROCESS IS IRREVERSIBLE!"),
            QStringLiteral(
                "Avant de procéder à la fermeture d'une année fiscale, vous devez d'abord vous assurer qu'il "
                "y a plus aucune absence à être enregistrée sous cette même année fiscale et qu'aucun "
                "changement à l'information qu'elle contient (liste des employés, liste des catégories, "
                "etc.) ne doit être effectué.\r\n\r\nÊtes-vous vraiment prêt à procéder à la fermeture de "
                "l'année fiscale %1?\r\n\r\nN.B.: CE PROCESSUS EST IRRÉVERSIBLE!"))
            .arg(closedYear),
        FiscalYearRules::YesNoButtons(), kPictureWarning, 0};
}

// States a finished fact, so it belongs after the closing has been written. The 0 stands where the
// questions pass their Yes/No buttons: there is no answer to read.
Notice ClosedNotice(const QString& closedYear) {
    return Notice{
        Tr2(QStringLiteral("Operation successful!..."), QStringLiteral("Opération complétée avec succès!...")),
        Tr2(QStringLiteral("Fiscal year %1 is now closed!"),
            QStringLiteral("L'année fiscale %1 est maintenant fermée!"))
            .arg(closedYear),
        0, kPictureCongratulating, 0};
}

// The text promises that nothing was changed, so a caller may show it only when no part of the
// closing has been kept.
Notice YearNotFoundRefusal(const QString& name) {
    return Notice{RefusalTitle(),
                  Tr2(QStringLiteral("Fiscal year %1 could not be found in your database! Nothing has been changed."),
                      QStringLiteral("L'année fiscale %1 est introuvable dans votre base de données! Rien n'a été "
                                     "modifié."))
                      .arg(name),
                  0, kPictureWarning, 0};
}

Notice AlreadyClosedRefusal(const QString& closedYear) {
    return Notice{
        RefusalTitle(),
        Tr2(QStringLiteral("Fiscal year %1 has been closed!"), QStringLiteral("L'année fiscale %1 est fermée!"))
            .arg(closedYear),
        0, kPictureWarning, 0};
}

QString SearchText(const QString& closedYear) {
    return Tr2(QStringLiteral("Looking for categories of attendance involving a balance carryover at the end of fiscal "
                              "year %1..."),
               QStringLiteral("Recherche des catégories d'absentéisme dont toute balance est transférable à la fin de "
                              "l'année fiscale %1..."))
        .arg(closedYear);
}

QString TransferText(const QString& firstName, const QString& familyName, const QString& department,
                     const QString& category, const QString& followingYear) {
    // The two languages order the values differently, so each template has its own argument list:
    // %1 is the category in English but the first name in French. Changing one template means
    // checking its own list, not the other.
    if (IsEnglish()) {
        return QStringLiteral(
                   "Transferring balance of annual entitlement under the category %1 for %2 %3, %4 into fiscal year "
                   "%5... ")
            .arg(category, firstName, familyName, department, followingYear);
    }
    return QStringLiteral(
               "Transfert du solde du temps alloué annuellement à %1 %2, %3 sous la catégorie %4 dans l'année "
               "fiscale %5... ")
        .arg(firstName, familyName, department, category, followingYear);
}

bool IsZeroToTheMinute(double hours) {
    // NaN and infinity count as nothing to carry, and they never reach the formatter from here.
    if (!std::isfinite(hours)) {
        return true;
    }
    // Uses the same formatting call as BankLine, so the decision matches what the user would read.
    // To the nearest minute, 0.008 h is 0.48 minute and counts as zero, while 0.01 h is 0.6 minute
    // and does not.
    const FormattedDuration shown = FormatDuration(static_cast<float>(hours), false, 0.0f, G().gsLanguage);
    // Both parts are needed: 2 h has zero minutes and 0.25 h has zero hours, yet each is a balance
    // to carry.
    return shown.hours == 0 && shown.minutes == 0;
}

QString BankLine(const QString& firstName, const QString& familyName, const QString& department, double bank) {
    // Narrowing to float costs nothing visible: near 1000 h its steps are about 0.00006 h, far
    // below one minute.
    const FormattedDuration shown = FormatDuration(static_cast<float>(bank), false, 0.0f, G().gsLanguage);
    return QStringLiteral("%1 %2, %3 ...... %4\r\n").arg(firstName, familyName, department, shown.text);
}

// The lines argument is the BankLine results joined as they are, since each already ends with its
// line break. It is inserted in the same pass as the year names, so a percent sign in an employee
// or department name stays as typed.
Notice BankQuestion(const QString& closedYear, const QString& followingYear, const QString& lines) {
    return Notice{
        WarningTitle(),
        Tr2(QStringLiteral("The following employees either have a remaining balance of accumulated time or owe you "
                           "time they have borrowed during fiscal year %1.\r\n\r\nDo you wish to transfer those "
                           "outstanding balances into fiscal year %2?\r\n\r\n%3"),
            QStringLiteral("Les employés suivants ont soit un surplus d'heures accumulées ou vous doivent des heures "
                           "qu'ils vous ont empruntées durant l'année fiscale %1.\r\n\r\nSouhaitez-vous transférer "
                           "ces soldes de temps dans l'année fiscale %2?\r\n\r\n%3"))
            .arg(closedYear, followingYear, lines),
        FiscalYearRules::YesNoButtons(), kPictureWarning, 0};
}

// Names the year the balance comes from, not the following year that receives it.
QString OpeningComment(const QString& closedYear) {
    return Tr2(QStringLiteral("Balance carried over from fiscal year %1."),
               QStringLiteral("Solde reporté de l'année fiscale %1."))
        .arg(closedYear);
}

}  // namespace YearEndClosingRules
