/*
 * Turns the typed days, hours and minutes into decimal hours and back, and builds the texts shown
 * around a save. Compute sums both sets of boxes through SumAmounts and gives the balance its
 * sign; CheckSave and ConfirmationText then expect figures computed from the same Entry they are
 * given. TotalText and SplitHours both go through FormatDuration with the global language setting.
 * Nothing here displays or stores anything: the functions return values and notices, and the
 * caller acts on them.
 */
#include "categories/EntitlementRules.h"

#include <cmath>

#include "core/Duration.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"

namespace EntitlementRules {

namespace {

// A box holding a number above 0; what the digit filter let through reads as a whole number.
double Value(const QString& text) {
    return text.trimmed().toDouble();
}

// The amounts line of the confirmation: each box that is not empty with its unit word; without
// minutes the separator after the last amount is dropped.
QString AmountsLine(const Amounts& a) {
    QString line;
    if (!a.days.isEmpty()) {
        line += a.days + Tr2(QStringLiteral(" days, "), QStringLiteral(" jours, "));
    }
    if (!a.hours.isEmpty()) {
        line += a.hours + Tr2(QStringLiteral(" hours, "), QStringLiteral(" heures, "));
    }
    if (!a.minutes.isEmpty()) {
        line += a.minutes + QStringLiteral(" minutes");
    } else if (line.endsWith(QStringLiteral(", "))) {
        // Only reached without minutes: "2 days, 3 hours, " becomes "2 days, 3 hours". With no box
        // filled the line is empty, the test fails and nothing is cut.
        line.chop(2);
    }
    return line;
}

QString WarningTitle() {
    return Tr2(QStringLiteral("Warning!..."), QStringLiteral("Mise en garde!..."));
}

}  // namespace

// With a 7.5 hour day, 2 days, 3 hours and 30 minutes give 7.5 + 7.5 + 3 + 0.5 = 18.5. When
// hoursPerWorkingDay is 0 the days add nothing, while hours and minutes still count.
float SumAmounts(const Amounts& amounts, float hoursPerWorkingDay) {
    float t = 0;
    if (!amounts.days.isEmpty() && Value(amounts.days) > 0 && hoursPerWorkingDay != 0) {
        // Repeated addition, as the stored values have always been made; the day box holds at most
        // three digits, so the count is small.
        const int days = static_cast<int>(std::min(Value(amounts.days), 999.0));
        // Each addition rounds to single precision, so for a day length such as 7.6 a single
        // multiplication could differ in the last digits from values already stored.
        for (int i = 0; i < days; ++i) {
            t += hoursPerWorkingDay;
        }
    }
    if (!amounts.hours.isEmpty()) {
        t += static_cast<float>(Value(amounts.hours));
    }
    if (!amounts.minutes.isEmpty() && Value(amounts.minutes) > 0) {
        // The arithmetic runs in double and is narrowed once at the end: 45 minutes give 450 / 600
        // = 0.75.
        t += static_cast<float>(Value(amounts.minutes) * 10 / 600);
    }
    return t;
}

// Only owedBy decides the sign; owedTo is not consulted, so an unticked balance comes out positive
// until CheckSave refuses it. An entitlement of 15 hours with 3.5 owed by the employee gives
// carried -3.5 and total 11.5.
Computed Compute(const Entry& entry, float hoursPerWorkingDay) {
    Computed c;
    c.annual = SumAmounts(entry.entitlement, hoursPerWorkingDay);
    const float balance = SumAmounts(entry.balance, hoursPerWorkingDay);
    c.carried = entry.owedBy ? -balance : balance;
    // The trip through text rounds to five decimals: 20 minutes alone are about 0.3333333 in
    // annual but 0.33333 in total.
    c.total = QString::number(static_cast<double>(c.annual + c.carried), 'f', 5).toFloat();
    return c;
}

// Formats the sum of annual and carried directly, not the five-decimal total field.
QString TotalText(const Entry& entry, float hoursPerWorkingDay) {
    const Computed c = Compute(entry, hoursPerWorkingDay);
    return FormatDuration(c.annual + c.carried, true, hoursPerWorkingDay, G().gsLanguage).text;
}

// The absolute value is taken first, so -3.5 and 3.5 fill the boxes alike; a caller showing a
// carried balance must take the owed side from the sign of the stored hours.
Amounts SplitHours(float hours, float hoursPerWorkingDay) {
    const FormattedDuration f = FormatDuration(QString::number(std::fabs(static_cast<double>(hours)), 'f', 5),
                                               hoursPerWorkingDay != 0, hoursPerWorkingDay, G().gsLanguage);
    Amounts a;
    a.days = f.daysSplit ? QString::number(static_cast<double>(f.days)) : QStringLiteral("0");
    a.hours = QString::number(static_cast<double>(f.hours));
    a.minutes = QString::number(static_cast<double>(f.minutes));
    return a;
}

// The first failing check wins, so one notice at most comes back. noEntitlement lifts only the
// demand for an annual amount; a carried balance still needs its owed box.
SaveCheck CheckSave(const Entry& entry, const Computed& values, bool noEntitlement, const QString& firstName,
                    const QString& familyName, const QString& category) {
    SaveCheck check;
    if (values.annual == 0 && !noEntitlement) {
        check.refused = true;
        check.notice =
            Notice{WarningTitle(),
                   Tr2("You did not specify %1 %2's annual entitlement for the category «%3»!",
                       "Vous n'avez pas spécifié le temps alloué annuellement à %1 %2pour la catégorie «%3»!")
                       .arg(firstName, familyName, category),
                   0, kPictureWarning, 0};
        return check;
    }
    // Without a ticked box the direction of the balance is unknown, and Compute has merely
    // defaulted it to positive. A zero balance has no direction and passes.
    if (values.carried != 0 && !entry.owedTo && !entry.owedBy) {
        check.refused = true;
        check.notice =
            Notice{WarningTitle(),
                   Tr2("You must specify whether the BALANCE CARRIED FORWARD is owed TO the employee "
                       "or BY the employee by checking the proper box!",
                       "Vous devez spécifier si la BALANCE RÉSIDUELLE est dûe À l'employé ou PAR l'employé en "
                       "cochant la case appropriée!"),
                   0, kPictureWarning, 0};
    }
    return check;
}

// Amounts are quoted as typed, not recalculated, so the user confirms their own entry. The sign
// comes from carried, which must match entry.balance.
QString ConfirmationText(bool create, const QString& firstName, const QString& familyName, const QString& category,
                         const Entry& entry, float carried) {
    QString text =
        create ? Tr2("Add the following record to your database?", "Voulez-vous créer l'entrée suivante?")
               : Tr2("Modify the following record as follows?", "Voulez-vous sauvegarder les modifications suivantes?");
    text +=
        QStringLiteral("\r\n\r\n") + Tr2("Employee:   ", "Employé:   ") + firstName + QStringLiteral(" ") + familyName;
    text += QStringLiteral("\r\n") + Tr2("Category:   ", "Catégorie:   ") + category;
    text += QStringLiteral("\r\n") + Tr2("Annual entitlement:   ", "Temps alloué annuellement:   ") +
            AmountsLine(entry.entitlement);
    // A zero balance gets no line. With carried at -3.5 and boxes 3 and 30, the line ends in "-(3
    // hours, 30 minutes)".
    if (carried != 0) {
        text += QStringLiteral("\r\n") + Tr2("Balance carried forward:   ", "Balance résiduelle:   ");
        text += carried < 0 ? QStringLiteral("-(") + AmountsLine(entry.balance) + QStringLiteral(")")
                            : AmountsLine(entry.balance);
    }
    return text;
}

Notice NoMonitoredCategory() {
    return Notice{Tr2("Unable to proceed!...", "Cette opération ne peut être complétée!..."),
                  Tr2("There are no categories of attendance defined in your database which require "
                      "annual entitlement monitoring!",
                      "Il n'y a aucune catégorie d'absence dans votre base de données qui requiert que vous "
                      "spécifiez une limite annuelle de temps!"),
                  0, kPictureWarning, 0};
}

// A question, so it carries the yes/no buttons where the plain refusals pass 0; the caller has to
// read the answer and do the saving.
Notice SaveFirst() {
    return Notice{Tr2("Record changed!...", "Cette entrée a été modifiée!..."),
                  Tr2("This record has been changed! Do you wish to save it first?",
                      "Souhaitez-vous d'abord sauvegarder les changements que vous avez effectué?"),
                  CategoryRules::YesNoButtons(), kPictureWarning, 0};
}

// The three-argument form of arg fills all places in one pass, so a name or category that itself
// contains "%1" is left intact.
Notice ConfirmNoEntitlement(const QString& firstName, const QString& familyName, const QString& category) {
    return Notice{WarningTitle(),
                  Tr2("By clicking this button you are saying that %1 %2 is not entitled to any time "
                      "for the category «%3»!\r\n\r\nIs this really what you want to do?",
                      "En cliquant ce bouton vous signifiez que l'employé %1 %2 ne dispose d'aucun temps alloué "
                      "sous la catégorie «%3»!\r\n\r\nEst-ce vraiment ce que vous voulez faire?")
                      .arg(firstName, familyName, category),
                  CategoryRules::YesNoButtons(), kPictureWarning, 0};
}

Notice Confirm(const QString& text) {
    return Notice{Tr2("Please confirm!...", "Veuillez confirmer!..."), text, CategoryRules::YesNoButtons(),
                  kPicturePresenting, 0};
}

Notice RowNotFound() {
    return Notice{Tr2("Unable to proceed!...", "Cette opération ne peut être complétée!..."),
                  Tr2("The record you were trying to modify could not be found! Please try again. ",
                      "L'entrée que vous vous apprêtiez à modifier n'a pu être localisée dans votre base de "
                      "données! Essayez de nouveau."),
                  0, kPicturePaniquing, 0};
}

Notice AddFailed() {
    return Notice{Tr2("An error has occured!...", "Une erreur est survenue!..."),
                  Tr2("The entitlement record you just specified could not be added to your "
                      "database!\r\n\r\nPlease try again!",
                      "L'entrée que vous vouliez créer n'a pu être ajoutée à votre base de données!\r\n\r\nEssayez "
                      "de nouveau!"),
                  0, kPicturePaniquing, 0};
}

}  // namespace EntitlementRules
