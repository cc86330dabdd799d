/*
 * Checks a typed employee entry and builds the bilingual message boxes that go with creating,
 * editing, deactivating and removing an employee. ValidateInformation talks to the user through
 * the callback it is given and completes the hours and minutes inside the entry, so it has to run
 * before the confirmations and HoursPerWorkingDay read that entry. The notice builders show
 * nothing themselves: they return a Notice, and the caller displays it and acts on the answer.
 * Their wording depends on program state at the moment of the call, namely the current language
 * and, in some texts, the open fiscal year. The code here neither reads nor writes the database.
 */
#include "organisation/EmployeeRules.h"

#include <QRegularExpression>
#include <cmath>

#include "core/Duration.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"

namespace EmployeeRules {

namespace {

// Default for the last field of a Notice, given in seconds. StopEntitlements is the one builder
// here that replaces it, with 0.
constexpr int kReminder = 30;
// The currency type's largest amount (four decimals kept).
constexpr double kMaximumRate = 922337203685477.5807;

// Passes 0 as the third field, where Question passes the Yes/No buttons. Such a notice asks
// nothing, and ValidateInformation ignores what its callback returns for one.
Notice Ok(const QString& title, const QString& text, int picture = kPictureWarning, int seconds = kReminder) {
    return Notice{title, text, 0, picture, seconds};
}

// The answer to one of these is compared with kAnswerCodeYes or kAnswerCodeNo. A box closed
// without a button gives neither, so the code that asks must decide which side that case falls on
// by choosing which code to test for.
Notice Question(const QString& title, const QString& text, int picture = kPictureWarning, int seconds = kReminder) {
    return Notice{title, text, FiscalYearRules::YesNoButtons(), picture, seconds};
}

QString DataEntryTitle() {
    return Tr2(QStringLiteral("Data entry error!..."), QStringLiteral("Information manquante!..."));
}

QString WarningTitle() {
    return Tr2(QStringLiteral("Warning!..."), QStringLiteral("Mise en garde!..."));
}

// Joins the names as typed, without trimming, so spaces around a name show up in the messages. The
// result is passed to arg() together with the other values, and the multi-string form of arg()
// replaces its markers in one pass, so a name that itself contains "%1" is not expanded again.
QString FirstAndFamily(const Entry& e) {
    return e.firstName + QLatin1Char(' ') + e.familyName;
}

// QString::toInt gives 0 when the text is empty, is not a number or does not fit an int, so in the
// comparisons below such text counts as 0.
int Value(const QString& digits) {
    return digits.toInt();
}

// The confirmation's lines after its question, shared by the creation and the edit.
QString SummaryLines(const Entry& e) {
    const bool english = IsEnglish();
    QStringList lines;
    // The + binds tighter than <<, so label, name and ID become one list entry and hence one line
    // of the message. The parentheses around the conditional are needed for the value to follow
    // either label.
    lines << (english ? QStringLiteral("Employee name and ID:   ") : QString::fromUtf8("Nom de l'employé et No.:   ")) +
                 FirstAndFamily(e) + QStringLiteral(", ") + e.employeeId;
    lines << (english ? QStringLiteral("Department:   ") : QString::fromUtf8("Département:   ")) + e.listDepartment;
    // An empty group drops the whole line instead of leaving a label with nothing after it. That
    // happens when the department has no groups, or when the user answered No to the question
    // about assigning one.
    if (!e.listGroup.isEmpty()) {
        lines << (english ? QStringLiteral("Group:   ") : QStringLiteral("Groupe:   ")) + e.listGroup;
    }
    QString hours =
        english ? QStringLiteral("Hours per working day:   ") : QStringLiteral("Heures de travail par jour:   ");
    // The irregular box wins over whatever is still typed in the hours and minutes. Otherwise the
    // two texts are shown as they stand, which is why the padding done by ValidateInformation
    // matters: "7" and "30" read 07:30 after it, but 7:30 without it.
    hours += e.irregularHours ? Tr2(QStringLiteral("THIS EMPLOYEE WORKS IRREGULAR HOURS"),
                                    QString::fromUtf8("CET EMPLOYÉ TRAVAILLE DES HEURES IRRÉGULIÈRES"))
                              : e.hours + QLatin1Char(':') + e.minutes;
    lines << hours;
    QString days = english ? QStringLiteral("Weekly schedule:   ") : QStringLiteral("Semaine de travail:   ");
    // Here too the irregular box wins and the ticks are not listed, in agreement with WorkingDays,
    // which returns no days for such an employee.
    if (e.irregularWeeks) {
        days += Tr2(QStringLiteral("THIS EMPLOYEE WORKS IRREGULAR DAYS"),
                    QString::fromUtf8("CET EMPLOYÉ A UN HORAIRE IRRÉGULIER"));
    } else {
        // Both tables start on Sunday and share their index with e.days, so the order of the three
        // must stay the same. With days 1 and 3 ticked the line ends in "Mon, Wed", or "Lun, Mer"
        // in French.
        static const char* const kEnglish[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const kFrench[] = {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"};
        QStringList ticked;
        for (int d = 0; d < 7; ++d) {
            if (e.days[d]) {
                ticked << QString::fromLatin1(english ? kEnglish[d] : kFrench[d]);
            }
        }
        days += ticked.join(QStringLiteral(", "));
    }
    lines << days;
    QString rate = english ? QStringLiteral("Hourly rate:   ") : QStringLiteral("Tarif horaire:   ");
    // No rate and a rate of zero are told apart here: an empty box gives the sentence below, while
    // "0" is formatted as $00.00. Once parsed, both are 0.0, so the test has to be made on the
    // text.
    if (e.hourlyRate.isEmpty()) {
        rate += Tr2(QStringLiteral("NO HOURLY RATE SPECIFIED"), QString::fromUtf8("AUCUN TARIF HORAIRE SPÉCIFIÉ"));
    } else {
        // Text that ParseHourlyRate refuses is displayed as $00.00, because the summary has no way
        // to report an error. ValidateInformation does not look at the rate either, so a refusal
        // has to come from calling ParseHourlyRate separately.
        rate += FormatRate(ParseHourlyRate(e.hourlyRate, true).value_or(0));
    }
    lines << rate;
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

// Runs the checks in a fixed order and stops at the first one that fails, so the user gets one
// message at a time. Only the last return has passed set. Focus is set when a name, the ID or the
// working hours are missing; the other failures leave it at its default. The entry is changed on
// the way, so the caller must go on with this same object and not with a copy taken before the
// call. The limits in HoursTooLarge and MinutesTooLarge are not applied here.
Validation ValidateInformation(Entry& e, const Asker& ask) {
    Validation v;
    if (e.listDepartment.isEmpty()) {
        ask(Ok(DataEntryTitle(),
               Tr2(QString::fromUtf8("You must select a department from the «List of existing departments» window!"),
                   QString::fromUtf8("Vous devez sélectionner un département à l'intérieur de la fenêtre «Liste des "
                                     "départements existants»!"))));
        return v;
    }
    // A missing group is not an error, so this asks instead of refusing, and it stays silent when
    // the department has no groups to offer.
    if (e.listGroup.isEmpty() && e.groupsListed > 0) {
        const qint16 answer = ask(Question(
            Tr2(QStringLiteral("Please confirm!..."), QStringLiteral("Veuillez confirmer!...")),
            Tr2(QStringLiteral(
                    "The selected department (%1) is divided into groups. Do you want to assign %2 to any of "
                    "those groups?"),
                QString::fromUtf8("Le département sélectionné (%1) est divisé en groupes. Voulez-vous assigner %2 à "
                                  "l'un de ces groupes?"))
                .arg(e.listDepartment, FirstAndFamily(e))));
        // Only No goes on without a group; Yes, or a box closed without a button, goes back to the user.
        if (answer != kAnswerCodeNo) {
            return v;
        }
    }
    // The text is held by reference, which works because the table lives no longer than this call
    // and the entry outlives it.
    struct Missing {
        const QString& text;
        const char* english;
        const char* french;
        Focus focus;
    };
    // The order of the rows decides which missing value is reported first: with all three boxes
    // empty the user hears about the family name and the focus goes there.
    const Missing names[] = {
        {e.familyName, "You must specify a family name!", "Vous devez spécifier un nom de famille!", Focus::FamilyName},
        {e.firstName, "You must specify a first name!", "Vous devez spécifier un prénom!", Focus::FirstName},
        {e.employeeId, "You must specify an employee ID!", "Vous devez spécifier un numéro d'identification!",
         Focus::EmployeeId},
    };
    for (const Missing& m : names) {
        // Trimming serves the test alone: a box holding nothing but spaces counts as missing, but
        // an accepted value keeps its surrounding spaces in the entry.
        if (m.text.trimmed().isEmpty()) {
            ask(Ok(DataEntryTitle(), Tr2(QString::fromUtf8(m.english), QString::fromUtf8(m.french))));
            v.focus = m.focus;
            return v;
        }
    }
    // Fails only if both boxes are empty. One filled box is enough, since the next step supplies
    // the other, and the irregular box excuses both.
    if (e.hours.isEmpty() && e.minutes.isEmpty() && !e.irregularHours) {
        ask(Ok(DataEntryTitle(),
               Tr2(QStringLiteral("You did not specify the number of hours and minutes %1 works  daily! If this "
                                  "employee works irregular hours, you should then indicate this by checking the "
                                  "appropriate box."),
                   QString::fromUtf8("Vous n'avez pas indiqué combien d'heures et de minutes %1 travaille "
                                     "quotidiennement! Si cet employé travaille selon des heures irrégulières, vous "
                                     "devriez spécifier ce fait en cochant la case appropriée."))
                   .arg(FirstAndFamily(e))));
        v.focus = Focus::Hours;
        return v;
    }
    // Completes a half-filled time: "8" with no minutes gets "00" minutes, and "30" alone gets
    // "00" hours. If both are empty, which at this point means irregular hours, they stay empty.
    // HoursPerWorkingDay returns 0 when either text is empty, so without this step a plain "8"
    // would count as no hours at all.
    if (!e.hours.isEmpty() && e.minutes.isEmpty()) {
        e.minutes = QStringLiteral("00");
    } else if (!e.minutes.isEmpty() && e.hours.isEmpty()) {
        e.hours = QStringLiteral("00");
    }
    // Pads a single digit from 1 to 9 to two places, so "8" becomes "08". The "00" filled in above
    // is already two characters long, and a lone "0" is left as typed.
    for (QString* box : {&e.hours, &e.minutes}) {
        if (box->size() == 1 && Value(*box) >= 1 && Value(*box) <= 9) {
            box->prepend(QLatin1Char('0'));
        }
    }
    // Looks at the hours alone, so 12:45 passes without a question and 13:00 is asked about. It
    // runs after the padding so that the message shows the completed time. The test does not
    // consult the irregular box: hours still typed in are questioned even when it is ticked.
    if (!e.hours.isEmpty() && Value(e.hours) > 12) {
        const qint16 answer = ask(Question(
            WarningTitle(),
            Tr2(QStringLiteral("This is none of my business but the hours per working day you just specified for %1 "
                               "(%2:%3) seems a little high!\r\n\r\nAre you sure this is right?"),
                QString::fromUtf8(
                    "Je ne veux pas me mêler de ce qui ne me regarde pas mais la durée de la journée de "
                    "travail que vous avez spécifiée pour %1 (%2:%3) semble un peu exagérée!\r\n\r\nÊtes-vous "
                    "sûr que c'est exact?"))
                .arg(FirstAndFamily(e), e.hours, e.minutes)));
        // The opposite of the group question above: here Yes is the one answer that goes on, so No
        // and a box closed without a button both send the user back to the entry.
        if (answer != kAnswerCodeYes) {
            return v;
        }
    }
    // Starting from the irregular flag lets that box satisfy the check by itself; otherwise at
    // least one of the seven days must be ticked.
    bool anyDay = e.irregularWeeks;
    for (bool d : e.days) {
        anyDay = anyDay || d;
    }
    if (!anyDay) {
        ask(Ok(
            DataEntryTitle(),
            Tr2(QStringLiteral("You did not specify the days of the week %1 works  ! If this employee works irregular "
                               "days, you should then indicate this by checking the appropriate box."),
                QString::fromUtf8("Vous n'avez pas indiqué les jours de la semaine où %1 travaille! Si cet employé "
                                  "travaille selon un horaire irrégulier, vous devriez spécifier ce fait en cochant "
                                  "la case appropriée."))
                .arg(FirstAndFamily(e))));
        return v;
    }
    v.passed = true;
    return v;
}

// The limit itself is allowed and an empty box is not too large. The wider conversion lets a
// number too long for an int still be compared, where Value would turn it into 0. Text that cannot
// be converted at all counts as 0 and is therefore not reported.
bool HoursTooLarge(const QString& hoursText) {
    return !hoursText.isEmpty() && hoursText.toLongLong() > kMaximumHours;
}

// Works as HoursTooLarge does, with the minutes' own limit.
bool MinutesTooLarge(const QString& minutesText) {
    return !minutesText.isEmpty() && minutesText.toLongLong() > kMaximumMinutes;
}

// Returns 0 for irregular hours and also when either box is empty, so a caller cannot tell these
// cases apart from a typed 0:00 by the result. Call it after ValidateInformation, which fills in
// the empty half of a time.
float HoursPerWorkingDay(const Entry& e) {
    if (e.irregularHours || e.hours.isEmpty() || e.minutes.isEmpty()) {
        return 0;
    }
    const float hours = ConvertHoursAndMinutes(e.hours.toFloat(), e.minutes.toFloat()).decimalHours;
    // Rounds to five decimals, so 7.3333335 becomes 7.33333. The multiplication is done in double
    // because a float, with about seven significant digits, could lose the decimals being rounded.
    return static_cast<float>(std::round(static_cast<double>(hours) * 100000.0) / 100000.0);
}

// Returns nullopt for text that is not an acceptable amount and 0.0 for an empty box, so callers
// must test has_value() and not the number. The dollar sign is accepted in front only, and only if
// the caller allows it. "$" alone counts as empty, while "$ 12" is refused because the space left
// after removing the sign is not trimmed again.
std::optional<double> ParseHourlyRate(const QString& text, bool allowDollar) {
    QString t = text.trimmed();
    if (allowDollar && t.startsWith(QLatin1Char('$'))) {
        t.remove(0, 1);
    }
    if (t.isEmpty()) {
        return 0.0;
    }
    static const QRegularExpression kAmount(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!kAmount.match(t).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    // A long row of digits satisfies the pattern but may not fit a double, hence the check of ok
    // as well as of the currency limit.
    if (!ok || value > kMaximumRate) {
        return std::nullopt;
    }
    // Keeps the four decimals of the currency type: 12.34567 becomes 12.3457.
    return std::round(value * 10000.0) / 10000.0;
}

QString FormatRate(double rate) {
    return QStringLiteral("$") + QStringLiteral("%1").arg(rate, 5, 'f', 2, QLatin1Char('0'));
}

// The empty braces give seven false values, so ticks left in the boxes are dropped once the
// irregular box is set. An all-false result therefore stands for an irregular schedule in any
// entry that ValidateInformation has passed.
std::array<bool, 7> WorkingDays(const Entry& e) {
    if (e.irregularWeeks) {
        return {};
    }
    return e.days;
}

// Expects an entry that ValidateInformation has passed, since the summary shows the department,
// hours and days without checking them again.
Notice CreateConfirmation(const Entry& e) {
    return Question(Tr2(QStringLiteral("Please confirm:"), QStringLiteral("Veuillez confirmer:")),
                    Tr2(QStringLiteral("Add the following employee to your database?"),
                        QString::fromUtf8("Ajouter l'employé suivant à votre base de données?")) +
                        QStringLiteral("\r\n\r\n") + SummaryLines(e),
                    kPicturePresenting);
}

Notice EditConfirmation(const Entry& e) {
    return Question(Tr2(QStringLiteral("Please confirm:"), QStringLiteral("Veuillez confirmer:")),
                    Tr2(QStringLiteral("Modify the selected employee record as follows?"),
                        QStringLiteral("Souhaitez-vous conclure les modifications suivantes?")) +
                        QStringLiteral("\r\n\r\n") + SummaryLines(e),
                    kPicturePresenting);
}

// A plain refusal with no way to continue, unlike SamePersonElsewhere, which lets the user go
// ahead when the match is in another department.
Notice AlreadyInDepartment(const Entry& e) {
    return Ok(
        Tr2(QStringLiteral("Unable to proceed!..."), QString::fromUtf8("Opération refusée!...")),
        Tr2(QString::fromUtf8("The employee record you are about to create (%1, ID # %2) already exists in «%3»!"),
            QString::fromUtf8("L'employé que vous essayez de créer (%1, No. %2) existe déjà dans «%3»!"))
            .arg(FirstAndFamily(e), e.employeeId, e.listDepartment));
}

// The department named is the one where the match was found, passed in separately because it is
// not the one chosen in the entry.
Notice SamePersonElsewhere(const QString& department) {
    return Question(WarningTitle(),
                    Tr2(QString::fromUtf8("There is already an employee with the same name and ID number in "
                                          "«%1»!\r\n\r\nProceed anyway?"),
                        QString::fromUtf8("Il y a déjà un employé avec le même nom et no. d'identification dans "
                                          "«%1»!\r\n\r\nSouhaitez-vous tout-de-même continuer?"))
                        .arg(department));
}

Notice EmployeeAdded(const QString& username, const QString& password) {
    QString text = Tr2(QStringLiteral("The new employee record has been added to your database!"),
                       QString::fromUtf8("Le nouvel employé a été ajouté à votre base de données!"));
    // An empty username leaves out the account paragraph and the notice just confirms the record.
    // The call to arg() applies to the last literal alone, not to the text joined in front of it,
    // and that literal is the same in both languages.
    if (!username.isEmpty()) {
        text += Tr2(QStringLiteral("\r\n\r\nPlease note that the following user ID and password have been assigned to "
                                   "this employee:\r\n\r\n"),
                    QString::fromUtf8("\r\n\r\nVeuillez noter que le nom d'utilisateur et le mot-de-passe suivants ont "
                                      "été assignés à cet employé:\r\n\r\n")) +
                QStringLiteral("User ID: %1   Password: %2").arg(username, password);
    }
    return Ok(Tr2(QStringLiteral("Operation successful!..."), QString::fromUtf8("Opération complétée!...")), text,
              kPictureCongratulating);
}

// The count is turned into text first so that all three values can go through one arg() call,
// which takes strings. Choosing No loses nothing: as the text says, the entitlement is asked for
// again when a record needs it.
Notice IndividualEntitlements(int count, const Entry& e) {
    return Question(
        Tr2(QStringLiteral("Additional steps are involved!..."),
            QString::fromUtf8("Il y a encore quelques étapes à compléter!...")),
        Tr2(QStringLiteral("There are presently %1 categories of attendance in your database under fiscal year %2 for "
                           "which an annual entitlement has to be specified!\r\n\r\nDo you wish to specify %3's annual "
                           "entitlement for those categories now?\r\n\r\nNote:  If you choose NOT to do it now, you "
                           "will be asked to complete this step the first time you try to create an attendance record "
                           "involving any of those categories of attendance."),
            QString::fromUtf8(
                "Il y a présentement %1 catégories d'absentéisme dans votre base de données sous l'année "
                "fiscale %2 lesquelles impliquent une limite annuelle de temps!\r\n\r\nSouhaitez-vous "
                "spécifier le temps alloué à %3 pour ces catégories dès maintenant?\r\n\r\nN.B.:  Si vous "
                "choisissez de ne pas compléter cette étape immédiatement, vous devrez alors le faire au "
                "moment où vous tenterez de créer une entrée d'absentéisme combinant cet employé et l'une "
                "ou l'autre de ces catégories."))
            .arg(QString::number(count), G().gsFiscalYear, FirstAndFamily(e)));
}

// The count is what remains, not the total given by IndividualEntitlements. Yes here means stop,
// so a caller must not treat it as agreement to carry on with the entitlements.
Notice StopEntitlements(int left, const Entry& e) {
    return Question(
        Tr2(QStringLiteral("Warning!.."), QStringLiteral("Avertissement!..")),
        Tr2(QStringLiteral("There are still %1 categories of attendance in your database for which you have "
                           "not specified %2's annual entitlement! Do you really want  to stop this "
                           "procedure?"),
            QString::fromUtf8("Il y a toujours %1 catégories d'absentéisme dans votre base de données pour "
                              "lesquelles vous devez spécifier le temps alloué annuellement à %2! "
                              "Voulez-vous vraiment interrompre cette procédure?"))
            .arg(QString::number(left), FirstAndFamily(e)),
        kPictureWarning, 0);
}

Notice EmployeeNotAdded() {
    return Ok(Tr2(QStringLiteral("An error has occured!..."), QStringLiteral("Une erreur est survenue!...")),
              Tr2(QStringLiteral("The employee record you just specified could not be added to your "
                                 "database!\r\n\r\nPlease try again!"),
                  QString::fromUtf8("L'employé que vous vouliez créer n'a pu être ajouté à votre base de "
                                    "données!\r\n\r\nEssayez de nouveau!")),
              kPicturePaniquing);
}

// For the half-done case: the record is in the database and only the account failed. Unlike
// EmployeeNotAdded it does not invite another try, since the employee already exists. The code and
// description are shown as received, in the form "code: description".
Notice AccountNotAssigned(int code, const QString& description) {
    return Ok(Tr2(QStringLiteral("An error has occured!..."), QStringLiteral("Une erreur est survenue!...")),
              Tr2(QStringLiteral("The new employee record has been added to your database, but no user ID and password "
                                 "could be assigned to this employee:\r\n\r\n%1: %2"),
                  QString::fromUtf8("Le nouvel employé a été ajouté à votre base de données, mais aucun nom "
                                    "d'utilisateur ni mot-de-passe n'a pu lui être assigné:\r\n\r\n%1: %2"))
                  .arg(QString::number(code), description),
              kPicturePaniquing);
}

namespace {

// This unnamed namespace continues the one at the top, so these titles and the earlier helpers are
// equally visible to the builders below.
QString ConfirmTitle() {
    return Tr2(QStringLiteral("Please confirm!..."), QStringLiteral("Veuillez confirmer!..."));
}
QString DoneTitle() {
    return Tr2(QStringLiteral("Operation successful!..."), QString::fromUtf8("Opération complétée!..."));
}
QString ErrorTitle() {
    return Tr2(QStringLiteral("An error has occured!..."), QStringLiteral("Une erreur est survenue!..."));
}

}  // namespace

// From here on the builders take the names as separate strings, first name before family name, and
// need no Entry. The parameters are all of the same type, so a swapped pair would compile and
// simply read wrong.
Notice ReactivateQuestion(const QString& firstName, const QString& familyName) {
    return Question(ConfirmTitle(),
                    Tr2(QStringLiteral("%1 %2 is no longer an ACTIVE employee in your database! Do you wish to change "
                                       "the status of this employee back to ACTIVE?"),
                        QString::fromUtf8("%1 %2 n'est plus ACTIF(VE) selon votre base de données! Souhaitez-vous "
                                          "rendre cet employé ACTIF(VE) à nouveau?"))
                        .arg(firstName, familyName));
}

// Built with Ok and not Question: while attendance records exist the user is told why the change
// is refused and is offered no way past it.
Notice RecordsExist(int count, const QString& firstName, const QString& familyName) {
    return Ok(Tr2(QStringLiteral("Unable to proceed!..."), QString::fromUtf8("Opération refusée!...")),
              Tr2(QStringLiteral("There are presently %1 attendance records in your database under %2 %3 in the "
                                 "current fiscal year! As a result you will not be able to modify/remove this employee "
                                 "record until all those attendance records have been removed!"),
                  QString::fromUtf8("Il y a présentement %1 entrées d'absentéisme dans votre base de données sous "
                                    "l'employé %2 %3 et l'année fiscale courante!\r\n\r\nVous ne pourrez par "
                                    "conséquent modifier/enlever le registre de cet employé que lorsque ces entrées "
                                    "d'absentéisme auront été enlevées!"))
                  .arg(QString::number(count), firstName, familyName),
              kPicturePaniquing);
}

Notice EmployeeModified() {
    return Ok(DoneTitle(),
              Tr2(QStringLiteral("The selected employee record has been modified!"),
                  QString::fromUtf8("Les modifications à l'employé sélectionné ont été effectuées!")),
              kPictureCongratulating);
}

// The ID is part of the message so that two employees with the same name can be told apart.
Notice NotLocated(const QString& firstName, const QString& familyName, const QString& employeeId) {
    return Ok(ErrorTitle(),
              Tr2(QStringLiteral("The following employee record could not be located in your database!\r\n\r\n%1 "
                                 "%2, %3\r\n\r\nPlease try again."),
                  QString::fromUtf8("L'employé suivant n'a pu être localisé dans votre base de données!\r\n\r\n%1 "
                                    "%2, %3\r\n\r\nEssayez de nouveau."))
                  .arg(firstName, familyName, employeeId),
              kPicturePaniquing);
}

// The fiscal year is read when the notice is built, so the text names the year open at that
// moment. Yes means go ahead with the deactivation.
Notice DeactivateQuestion(const QString& firstName, const QString& familyName) {
    return Question(ConfirmTitle(),
                    Tr2(QStringLiteral("If you proceed with this operation, you will no longer be able to create "
                                       "attendance records or generate reports for %1 %2 under fiscal year "
                                       "%3!\r\n\r\nIs this really what you want to do?"),
                        QString::fromUtf8("Si vous complétez cette opération, vous ne pourrez plus créer d'entrées "
                                          "d'absentéisme ou générer de rapports pour %1 %2 sous l'année fiscale "
                                          "%3!\r\n\r\nEst-ce vraiment ce que vous voulez faire?"))
                        .arg(firstName, familyName, G().gsFiscalYear));
}

Notice EmployeeDeactivated() {
    return Ok(DoneTitle(),
              Tr2(QStringLiteral("The selected employee record has been deactivated!"),
                  QString::fromUtf8("L'employé sélectionné a été désactivé!")),
              kPictureCongratulating);
}

// The four values fill %1 to %4 in the order passed, in both languages, so a reworded text must
// keep the numbers matched to first name, family name, ID and department. The runs of spaces line
// the values up under each other.
Notice RemoveQuestion(const QString& firstName, const QString& familyName, const QString& employeeId,
                      const QString& department) {
    return Question(ConfirmTitle(),
                    Tr2(QStringLiteral("Do you really want to remove the following employee from your "
                                       "database?\r\n\r\nEmployee name and ID:     %1 %2, %3\r\nDepartment:        "
                                       "                %4"),
                        QString::fromUtf8("Voulez-vous vraiment retirer l'employé suivant de votre base de "
                                          "données?\r\n\r\nNom et No d'identité:    %1 %2, %3\r\nDépartement:      "
                                          "          %4"))
                        .arg(firstName, familyName, employeeId, department));
}

Notice EmployeeRemoved() {
    return Ok(DoneTitle(),
              Tr2(QStringLiteral("The selected employee record has been removed from your database!"),
                  QString::fromUtf8("L'employé sélectionné a été retiré de votre base de données!")),
              kPictureCongratulating);
}

Notice EmployeeNotRemoved() {
    return Ok(ErrorTitle(),
              Tr2(QStringLiteral("The selected employee record could not be removed from your database!\r\n\r\nPlease "
                                 "try again!"),
                  QString::fromUtf8("L'employé sélectionné n'a pu être retiré de votre base de "
                                    "données!\r\n\r\nEssayez de nouveau!")),
              kPicturePaniquing);
}

}  // namespace EmployeeRules
