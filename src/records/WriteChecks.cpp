/*
 * Checks a planned write of attendance records against the employee's entitlement or time bank,
 * and asks or informs the user where a limit is met. The checks work in pairs through members:
 * GetEmployeeEntitlement must store the entitlement before WillEntitlementBeExceeded compares with
 * it, and UpdateEmployeeTimeBank must fill the sums before VerifyEmployeeTimeBank reads them. The
 * employee, category and language come from the global program state; the hours needed and the
 * record being replaced come from the RecordWriteState, which also carries the verdict back.
 * Database errors are caught inside the checks and end in Fail.
 */
#include "records/WriteChecks.h"

#include "categories/EntitlementsDoor.h"
#include "core/Database.h"
#include "core/Duration.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "records/AttendanceRecordRules.h"

namespace WriteCheckTexts {

namespace {
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");
QString Name(const QString& first, const QString& family) {
    return first + QLatin1Char(' ') + family;
}
}  // namespace

// Asks a question: GetEmployeeEntitlement opens the entitlements window only on a yes, so the
// wording and the buttons passed with it have to stay in step.
QString MissingEntitlement(bool english, const QString& firstName, const QString& familyName, const QString& category) {
    if (english) {
        return QStringLiteral("You did not specify how much time ") + Name(firstName, familyName) +
               QStringLiteral(" is entitled  to for the category ") + category + QStringLiteral("!") + kTwoBreaks +
               QStringLiteral(
                   "You will only be able to proceed with the creation of those attendance records once "
                   "you have provided this information.") +
               kTwoBreaks + QStringLiteral("Do you wish to do it now?");
    }
    return QString::fromUtf8("Vous n'avez pas spécifié à combien de temps ") + Name(firstName, familyName) +
           QString::fromUtf8(" a droit pour  la catégorie ") + category + QStringLiteral("!") + kTwoBreaks +
           QString::fromUtf8(
               "Vous ne pourrez créer ces entrées d'absentéisme que lorsque vous aurez fourni cette "
               "information. Voulez-vous le faire maintenant?");
}

// Shown after the user agreed to enter the entitlement but the window came back without saving
// one. It only informs, so it ends without a question.
QString EntitlementNotGiven(bool english, const QString& firstName, const QString& familyName) {
    return english ? QStringLiteral("You did not specify ") + Name(firstName, familyName) +
                         QStringLiteral(
                             "'s annual entitlement! The creation of the attendance records cannot be "
                             "completed.")
                   : QString::fromUtf8("Vous n'avez pas sécifié le temps alloué annuellement à ") +
                         Name(firstName, familyName) +
                         QString::fromUtf8(
                             "! La création des entrées d'absentéisme ne pourra par conséquent être "
                             "complétée.");
}

// The three amounts are inserted as given, so the caller formats them alike, all with days or all
// without. The closing question decides whether the write goes on despite the excess.
QString EntitlementExceeded(bool english, const QString& firstName, const QString& familyName,
                            const QString& entitlement, const QString& used, const QString& needed) {
    if (english) {
        return QStringLiteral(
                   "The amount of time required for the creation of these attendance records exceeds the "
                   "balance still available to ") +
               Name(firstName, familyName) + QStringLiteral("!") + kTwoBreaks +
               QStringLiteral(" - Total annual entitlement:\t") + entitlement + QStringLiteral("\r\n") +
               QStringLiteral(" - Total time used year-to-date:\t") + used + QStringLiteral("\r\n") +
               QStringLiteral(" - Time needed for new entries:\t") + needed + kTwoBreaks +
               QStringLiteral("Proceed anyway?");
    }
    return QString::fromUtf8(
               "Le temps requis pour la création de ces absences excède le solde du temps toujours "
               "disponible pour ") +
           Name(firstName, familyName) + QStringLiteral("!") + kTwoBreaks +
           QString::fromUtf8(" - Temps alloué annuellement:\t") + entitlement + QStringLiteral("\r\n") +
           QString::fromUtf8(" - Temps utilisé à ce jour:\t") + used + QStringLiteral("\r\n") +
           QString::fromUtf8(" - Temps nécessaire pour ces entrées:\t") + needed + kTwoBreaks +
           QString::fromUtf8("Souhaitez-vous tout-de-même continuer?");
}

namespace {

// Builds one line per figure by pairing label i with figures[i], so the labels of both languages
// and the caller's array must keep the same order. The array parameter is really a pointer: the
// compiler does not check that six entries are there. The labels end in differing numbers of tabs
// to line up the amounts, so a reworded label may need its tabs changed.
QString Figures(bool english, const QString figures[6]) {
    static const char* const kEnglish[] = {
        "Time accumulated year-to-date:\t", "Time borrowed year-to-date:\t\t", "Time claimed year-to-date:\t\t",
        "Time paid year-to-date:\t\t",      "Time available:\t\t\t",           "Time required:\t\t\t"};
    static const char* const kFrench[] = {"Temps accumulé jusqu'à présent:\t", "Temps emprunté jusqu'à présent:\t",
                                          "Temps réclâmé jusqu'à présent:\t",  "Temps payé jusqu'à présent:\t\t",
                                          "Temps disponible:\t\t\t",           "Temps nécessaire:\t\t\t"};
    QString out;
    for (int i = 0; i < 6; ++i) {
        out += QString::fromUtf8(english ? kEnglish[i] : kFrench[i]) + figures[i] + QStringLiteral("\r\n");
    }
    return out;
}

}  // namespace

// Sets the employee's name and the refusal before the table of figures, then closes with advice
// that depends on whether anything is left in the bank.
QString TimeBankRefusal(bool english, const QString& firstName, const QString& familyName, const QString figures[6],
                        bool availableAboveZero) {
    QString closing;
    // With time left, the advice quotes figures[4], the available amount, which is the same text
    // as in the table. With nothing left, or a negative balance, there is no amount to offer, and
    // the advice explains how time is accumulated first.
    if (availableAboveZero) {
        closing = english ? QStringLiteral("You may use this employee's remaining accumulated time (") + figures[4] +
                                QStringLiteral(
                                    ") and record the balance of the required time under a different "
                                    "category.")
                          : QString::fromUtf8("Vous pouvez utiliser le solde du temps accumulé par cet employé (") +
                                figures[4] +
                                QString::fromUtf8(
                                    ") et soumettre la portion de temps manquante sous une catégorie "
                                    "différente.");
    } else {
        closing = english ? QString::fromUtf8(
                                "In order to claim time owed, an employee must first accumulate it "
                                "under the category «Time Accumulated by Employee».")
                          : QString::fromUtf8(
                                "Afin de pouvoir réclamer du temps dû, un employé doit d'abord "
                                "accumuler des heures sous la catégorie «Temps accumulé par "
                                "l'employé».");
    }
    const QString sentence = english
                                 ? QStringLiteral(
                                       " DID NOT accumulate enough hours to cover the time required for this(these) "
                                       "attendance record(s)!")
                                 : QString::fromUtf8(
                                       " n'a pas accumulé suffisamment d'heures pour couvrir le temps nécessaire à "
                                       "cette(ces) entrée(s) d'absentéisme!");
    return Name(firstName, familyName) + sentence + kTwoBreaks + Figures(english, figures) + QStringLiteral("\r\n") +
           closing;
}

// Uses the same table as the refusal, but ends with a question: a yes makes VerifyEmployeeTimeBank
// switch the category from borrowed to claimed.
QString TimeBankOffer(bool english, const QString& firstName, const QString& familyName, const QString figures[6]) {
    const QString sentence =
        english ? QStringLiteral(
                      " has accumulated enough hours to cover the time required for this(these) attendance "
                      "record(s)!")
                : QString::fromUtf8(
                      " a accumulé suffisamment d'heures pour couvrir le temps nécessaire à cette(ces) "
                      "entrée(s) d'absentéisme!");
    const QString closing =
        english ? QString::fromUtf8(
                      "Do you wish to submit this(these) attendance record(s) as «Time claimed» instead "
                      "of «Time borrowed»?")
                : QString::fromUtf8(
                      "Souhaitez-vous soumettre cette(ces) entrée(s) d'absentéisme sous la catégorie "
                      "<<Temps réclâmé» plutôt que «Temps emprunté»?");
    return Name(firstName, familyName) + sentence + kTwoBreaks + Figures(english, figures) + QStringLiteral("\r\n") +
           closing;
}

}  // namespace WriteCheckTexts

using namespace WriteCheckTexts;

namespace {

// A missing connection is thrown as a DatabaseError, so the checks handle it in the same catch as
// a failed query. Calls therefore belong inside their try blocks.
Database& Db() {
    if (!G().goDatabase) {
        throw DatabaseError(QStringLiteral("Reading the attendance records"), 0,
                            QStringLiteral("No database is open."));
    }
    return *G().goDatabase;
}

// The value is narrowed to float for display only; the limits are compared on the double values.
// The language and the length of the working day come from the program state at the time of the
// call.
QString Amount(double hours, bool withDays) {
    const ProgramState& g = G();
    return FormatDuration(static_cast<float>(hours), withDays, g.gsngHoursPerWorkingDay, g.gsLanguage).text;
}

}  // namespace

WriteChecks::WriteChecks(MainWindowServices& services) : mServices(services) {}

// Tells the user first, then leaves verdict 0 and the failed flag in the state. The flag is what
// separates a failed read from a user's refusal, which also gives 0 but leaves it unset.
void WriteChecks::Fail(RecordWriteState& state, int code, const QString& text) {
    AttendanceRecordRules::Notice n = AttendanceRecordRules::WriteFailed(IsEnglish());
    // The error text is inserted last, so a percent sign followed by a digit inside it is not
    // taken for a placeholder.
    n.text += QStringLiteral("\r\n\r\n%1 - %2").arg(code).arg(text);
    AttendanceRecordRules::Show(n);
    state.miOkToProceed = 0;
    state.failed = true;
}

// Ends in one of three ways: a stored entitlement is taken over, a missing one is entered by the
// user on the spot, or the verdict becomes 0. On success msngEmployeeEntitlement holds the hours
// for the next check.
void WriteChecks::GetEmployeeEntitlement(RecordWriteState& state) {
    ProgramState& g = G();
    const bool english = IsEnglish();
    std::optional<double> found;
    try {
        found = Entitlement::TotalEntitlement(Db(), AttendanceRecordStore::EmployeeFromProgramState(), g.gsCategory);
    } catch (const DatabaseError& e) {
        Fail(state, e.Code(), e.Text());
        return;
    }
    // Tests whether a row exists, not its amount. A stored entitlement of 0 hours counts as found
    // and asks nothing here; the next check then warns as soon as the new and used time round to a
    // minute or more.
    if (found) {
        msngEmployeeEntitlement = *found;
        state.miOkToProceed = -1;
        return;
    }
    const qint16 answer = ShowMessageBox(
        MissingEntitlement(english, g.gsFirstName, g.gsFamilyName, g.gsCategory),
        english ? QStringLiteral("Information missing!...") : QStringLiteral("Information manquante!..."),
        english ? 4 : 9, kPictureWarning);
    // Only answer 6 opens the entitlements window. Any other answer stops the command without a
    // further message, since the user has just made the choice.
    if (answer != 6) {
        state.miOkToProceed = 0;
        return;
    }
    // The request names the same employee and category that the lookup above failed to find, so
    // that what is saved belongs to this write.
    EntitlementRequest request;
    request.department = g.gsDepartment;
    request.familyName = g.gsFamilyName;
    request.firstName = g.gsFirstName;
    request.employeeId = g.gsEmployeeID;
    request.category = g.gsCategory;
    request.hoursPerWorkingDay = g.gsngHoursPerWorkingDay;
    request.paintRed = true;
    const EntitlementResult result = mServices.Entitlements().ShowEntitlements(request);
    // The saved total is taken straight from the window's result, without a second query.
    if (result.saved) {
        msngEmployeeEntitlement = result.total;
        state.miOkToProceed = -1;
        return;
    }
    ShowMessageBox(EntitlementNotGiven(english, g.gsFirstName, g.gsFamilyName),
                   english ? QStringLiteral("Operation cancelled!...") : QString::fromUtf8("Opération annulée!..."), 0,
                   kPicturePaniquing);
    state.miOkToProceed = 0;
}

// Needs a preceding GetEmployeeEntitlement that ended with -1: msngEmployeeEntitlement starts at 0
// and otherwise keeps the value of an earlier check.
void WriteChecks::WillEntitlementBeExceeded(RecordWriteState& state) {
    const ProgramState& g = G();
    const bool english = IsEnglish();
    double used = 0;
    try {
        // The record being replaced is left out, or its hours would count twice. With 37.5 hours
        // entitled and used, changing a 7.5-hour record without altering its length gives 30 + 7.5
        // = 37.5, which is within the limit.
        used = Entitlement::UsedTime(Db(), AttendanceRecordStore::EmployeeFromProgramState(), g.gsCategory,
                                     state.mlRecordNumber);
    } catch (const DatabaseError& e) {
        Fail(state, e.Code(), e.Text());
        return;
    }
    // This is a float widened to double, so 7.1 hours arrive slightly below 7.1. Exceeded rounds
    // to minutes, which makes the difference vanish: both give 426.
    const double needed = state.msngTotalConvertedTime;
    if (!Entitlement::Exceeded(needed, used, msngEmployeeEntitlement)) {
        state.miOkToProceed = -1;
        return;
    }
    // Amounts are shown with days only when the length of a working day is known, that is, not 0.
    const bool days = g.gsngHoursPerWorkingDay != 0;
    const qint16 answer = ShowMessageBox(
        EntitlementExceeded(english, g.gsFirstName, g.gsFamilyName, Amount(msngEmployeeEntitlement, days),
                            Amount(used, days), Amount(needed, days)),
        english ? QStringLiteral("Warning!...") : QStringLiteral("Mise en garde!..."), english ? 4 : 9,
        kPicturePaniquing);
    // Exceeding the entitlement is allowed if the user insists: answer 6 goes on, any other stops
    // the command.
    state.miOkToProceed = answer == 6 ? -1 : 0;
}

// Only loads the sums. It leaves the verdict alone unless the read fails; the decision is made in
// VerifyEmployeeTimeBank.
void WriteChecks::UpdateEmployeeTimeBank(RecordWriteState& state) {
    // Cleared before the read, so that a failure cannot leave the sums of a previously checked
    // employee behind.
    mSums = {};
    try {
        const ProgramState& g = G();
        TimeBank::SumOptions options;
        options.onlySystemRestricted = true;
        // Record number 0 means that records are being created, so there is none to leave out.
        // When one is replaced, its old hours must not weigh on the bank along with the new ones.
        if (state.mlRecordNumber != 0) {
            options.leaveOutRecord = state.mlRecordNumber;
        }
        mSums = TimeBank::TimeBankSums(
            Db(), g.gsFiscalYear, TimeBank::Identity{g.gsDepartment, g.gsFamilyName, g.gsFirstName, g.gsEmployeeID},
            options);
    } catch (const DatabaseError& e) {
        Fail(state, e.Code(), e.Text());
    }
}

// Compares the available with the required time, then acts by kind. A claim or payment needs
// cover; a borrowing is questioned only when the bank could cover it. An accumulation, an
// uncovered borrowing or a category outside the time bank passes without a message.
void WriteChecks::VerifyEmployeeTimeBank(RecordWriteState& state) {
    // After a failed load the sums are all cleared, and judging them would show the user a second,
    // misleading message about missing hours.
    if (state.failed) {
        state.miOkToProceed = 0;
        return;
    }
    ProgramState& g = G();
    const bool english = IsEnglish();
    const double available = mSums.Available();
    const double required = state.msngTotalConvertedTime;
    // The order is fixed by the labels in Figures, and TimeBankRefusal quotes entry 4 as the
    // available time. These amounts are formatted without days.
    const QString figures[6] = {Amount(mSums.accumulated, false), Amount(mSums.borrowed, false),
                                Amount(mSums.claimed, false),     Amount(mSums.paid, false),
                                Amount(available, false),         Amount(required, false)};
    const std::optional<TimeBankLimits::Kind> kind = TimeBankLimits::KindOf(g.gsCategory);
    // An exact match is enough: 7.5 hours available and 7.5 required are 450 minutes each and
    // count as covered, while 7.75 required are 465 and do not.
    const bool covered = TimeBankLimits::Minutes(available) >= TimeBankLimits::Minutes(required);
    if ((kind == TimeBankLimits::Kind::Claimed || kind == TimeBankLimits::Kind::Paid) && !covered) {
        ShowMessageBox(
            TimeBankRefusal(english, g.gsFirstName, g.gsFamilyName, figures, TimeBankLimits::Minutes(available) > 0),
            english ? QStringLiteral("Unable to proceed!...")
                    : QString::fromUtf8("Cette opération ne peut être complétée!..."),
            0, kPicturePaniquing);
        return;
    }
    if (kind == TimeBankLimits::Kind::Borrowed && covered) {
        const qint16 answer =
            ShowMessageBox(TimeBankOffer(english, g.gsFirstName, g.gsFamilyName, figures),
                           english ? QStringLiteral("Warning!...") : QStringLiteral("Mise en garde!..."),
                           english ? 4 : 9, kPictureWarning);
        if (answer != 6) {
            state.miOkToProceed = 0;
            return;
        }
        // Changes the shared program state, not a copy, so code that reads gsCategory afterwards
        // sees the claimed category. The helper answers in the language of the borrowed name,
        // which need not be the display language.
        g.gsCategory = TimeBankLimits::ClaimedFor(g.gsCategory);
    }
    state.miOkToProceed = -1;
}
