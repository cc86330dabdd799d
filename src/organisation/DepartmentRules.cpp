/*
 * Holds the checks on a department's entry form and the wording of its messages, without touching
 * the database or showing anything itself. ValidateInformation looks for missing fields, Pack
 * turns the typed texts into a Department, NameTaken looks for a duplicate name, and
 * CompareWithLoaded tells what an edit changed. The other public functions build a Notice in the
 * language in force, which the caller shows. Counts and names in the messages come from the
 * caller, and no state is kept between calls.
 */
#include "organisation/DepartmentRules.h"

#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/TextCollation.h"

namespace DepartmentRules {

namespace {

// Passed on by Make, through which every notice built here goes.
constexpr int kReminder = 30;

Notice Make(const QString& title, const QString& text, int buttons, int picture) {
    return Notice{title, text, buttons, picture, kReminder};
}

Notice Ok(const QString& title, const QString& text, int picture) {
    return Make(title, text, 0, picture);
}

// Used where the user has to decide; the button set comes from FiscalYearRules, so the caller must
// read the answer by that set's values.
Notice Question(const QString& title, const QString& text, int picture) {
    return Make(title, text, FiscalYearRules::YesNoButtons(), picture);
}

QString DataEntryTitle() {
    return Tr2(QStringLiteral("Data entry error!..."), QStringLiteral("Information manquante!..."));
}
QString RefusedTitle() {
    return Tr2(QStringLiteral("Unable to proceed!..."), QString::fromUtf8("Opération refusée!..."));
}
QString ConfirmTitle() {
    return Tr2(QStringLiteral("Please confirm!..."), QStringLiteral("Veuillez confirmer!..."));
}
QString DoneTitle() {
    return Tr2(QStringLiteral("Operation successful!..."), QString::fromUtf8("Opération complétée!..."));
}
QString ErrorTitle() {
    return Tr2(QStringLiteral("An error has occured!..."), QStringLiteral("Une erreur est survenue!..."));
}

// One line per filled group box, in box order, as typed.
QString GroupLines(const Entry& entry) {
    QString lines;
    for (int k = 0; k < kGroups; ++k) {
        if (IsFilled(entry.groups[k])) {
            // The three values go in with one arg call: a group name that itself contains "%2" is
            // then shown as typed and not filled with the minimum.
            lines += QStringLiteral(" - %1 .... %2%3\r\n")
                         .arg(entry.groups[k], entry.minimums[k],
                              Tr2(QStringLiteral(" min. staff"), QStringLiteral(" personnel min.")));
        }
    }
    return lines;
}

}  // namespace

// Stops at the first empty slot, so it counts correctly only when the groups stand together at the
// front, as Pack leaves them. If the second slot is empty the answer is 1 at most, whatever
// follows.
int Department::GroupCount() const {
    int n = 0;
    while (n < kGroups && !groups[n].isEmpty()) {
        ++n;
    }
    return n;
}

// Spaces alone do not count as filled. The validation, the packing, the comparison and the
// confirmation lines share this test, so they agree on which boxes are in use.
bool IsFilled(const QString& text) {
    return !text.trimmed().isEmpty();
}

// Reports one problem at a time, the name first; in that case it returns before any group is
// counted. An entry that passes keeps the initial value of passed.
Validation ValidateInformation(const Entry& entry) {
    Validation v;
    if (!IsFilled(entry.department)) {
        v.passed = false;
        v.notice = NameMissing();
        v.focusDepartment = true;
        return v;
    }
    bool minimumMissing = false;
    for (int k = 0; k < kGroups; ++k) {
        if (IsFilled(entry.groups[k])) {
            // Counted even when its minimum is missing: with "A" lacking a minimum and "B" having
            // 2, groupCount is 2 and the entry is refused.
            ++v.groupCount;
            // Only a blank minimum is caught here. Whether the text is a usable number is decided
            // in Pack, so "abc" passes this test.
            if (entry.minimums[k].trimmed().isEmpty()) {
                minimumMissing = true;
            }
        }
    }
    if (minimumMissing) {
        v.passed = false;
        // focusDepartment is not set in this case, which is how the caller can tell it from a
        // missing name.
        v.notice = MinimumMissing();
    }
    return v;
}

// Gives nullopt as soon as one filled group has an unusable minimum. The department's name is
// trimmed but not tested, so a blank one must have been refused by ValidateInformation first.
std::optional<Department> Pack(const Entry& entry) {
    Department d;
    d.name = entry.department.trimmed();
    int n = 0;
    // Closes the gaps: k walks the boxes and n the slots, so with the first box blank and the
    // second filled, the group lands in slot 0. GroupCount depends on this.
    for (int k = 0; k < kGroups; ++k) {
        if (!IsFilled(entry.groups[k])) {
            continue;
        }
        bool ok = false;
        const QString digits = entry.minimums[k].trimmed();
        const qint64 minimum = digits.toLongLong(&ok);
        // toLongLong reports letters, an empty text and overflow through ok, but accepts a leading
        // plus sign, hence the separate test. "12" passes if kMaximumStaff allows it; "+12", "-1"
        // and "1.5" do not.
        if (!ok || digits.startsWith(QLatin1Char('+')) || minimum < 0 || minimum > kMaximumStaff) {
            return std::nullopt;
        }
        d.groups[n] = entry.groups[k].trimmed();
        // The range test above has to stay ahead of this cast, since a qint16 cannot hold more
        // than 32767.
        d.minimums[n] = static_cast<qint16>(minimum);
        ++n;
    }
    return d;
}

// The last argument is the department's own present name during an edit, or a null string when
// there is none to leave out. With "Sales" in the list, typing " Sales " is a duplicate for a new
// department, but not when except is "Sales".
bool NameTaken(const std::vector<QString>& names, const QString& typed, const QString& except) {
    const QString key = typed.trimmed();
    for (const QString& name : names) {
        // Compared exactly and untrimmed, so except must be the name just as it stands in the
        // list. An empty string that is not null would still be compared.
        if (!except.isNull() && name == except) {
            continue;
        }
        if (TextCollation::Equal(name.trimmed(), key)) {
            return true;
        }
    }
    return false;
}

// Works box by box, so the entry must keep the loaded groups in their original boxes. With "A" and
// "B" loaded and the second box cleared, removed holds 1 and renamed stays empty.
EditChanges CompareWithLoaded(const Entry& entry, const QString& selectedDepartment,
                              const std::array<QString, kGroups>& loadedGroups) {
    EditChanges c;
    for (int k = 0; k < kGroups; ++k) {
        // A box that was empty at loading can be neither removed nor renamed; a group newly typed
        // there is therefore not reported.
        if (loadedGroups[k].isEmpty()) {
            continue;
        }
        if (!IsFilled(entry.groups[k])) {
            // The index is stored rather than the name, since it leads to both the old text in
            // loadedGroups and the new one in the entry.
            c.removed.push_back(k);
        } else if (entry.groups[k] != loadedGroups[k]) {
            c.renamed.push_back(k);
        }
    }
    // The text is compared as typed, so a difference in case or spaces alone also counts as a
    // change.
    c.departmentRenamed = entry.department != selectedDepartment;
    return c;
}

Notice NameMissing() {
    return Ok(DataEntryTitle(),
              Tr2(QStringLiteral("You must specify a department name!"),
                  QString::fromUtf8("Vous devez spécifier un nom de département!")),
              kPictureWarning);
}

Notice MinimumMissing() {
    return Ok(DataEntryTitle(),
              Tr2(QStringLiteral("You must specify a minimum number of employees required for each group!"),
                  QString::fromUtf8("Vous devez spécifier un personnel minimum requis pour chaque groupe!")),
              kPictureWarning);
}

// The title is written out because its French wording differs from that of RefusedTitle, although
// the English is the same.
Notice NameAlreadyUsed() {
    return Ok(
        Tr2(QStringLiteral("Unable to proceed!..."), QString::fromUtf8("Cette opération ne peut être complétée!...")),
        Tr2(QStringLiteral("The department name ou have specified has already been used!\r\n\r\nPlease change "
                           "it and try again. "),
            QString::fromUtf8("Le nom que vous avez assigné à ce département a déjà été "
                              "utilisé!\r\n\r\nChangez-le et essayez à nouveau. ")),
        kPictureWarning);
}

// groupCount must be the count of this same entry, as ValidateInformation gives it; otherwise the
// question and the lines listed below it would disagree.
Notice CreateConfirmation(const Entry& entry, int groupCount) {
    QString text;
    if (IsEnglish()) {
        text = QStringLiteral("Do you wish to create the following department");
        // The English opening ends without a space, so the endings for 1 and for several groups
        // bring their own. The French opening ends with one, and its endings start at once.
        text += groupCount == 0   ? QStringLiteral("?")
                : groupCount == 1 ? QStringLiteral(" and group?")
                                  : QStringLiteral(" and groups?");
        text += QStringLiteral("\r\n\r\nDepartment: ") + entry.department + QStringLiteral("\r\n");
    } else {
        text = QString::fromUtf8("Voulez-vous créer le département ");
        text += groupCount == 0   ? QStringLiteral("suivant?")
                : groupCount == 1 ? QStringLiteral("et le groupe suivants?")
                                  : QStringLiteral("et les groupes suivants?");
        text += QString::fromUtf8("\r\n\r\nDépartement: ") + entry.department + QStringLiteral("\r\n");
    }
    // Typed names are joined on and not passed through arg, so percent signs in them stay as they
    // are.
    return Question(ConfirmTitle(), text + GroupLines(entry), kPicturePresenting);
}

Notice DepartmentAdded() {
    return Ok(DoneTitle(),
              Tr2(QStringLiteral("The new department has been added to your database!"),
                  QString::fromUtf8("Le nouveau département a été ajouté à votre base de données!")),
              kPictureCongratulating);
}

Notice DepartmentNotAdded() {
    return Ok(ErrorTitle(),
              Tr2(QStringLiteral("The department you just specified could not be added to your database!\r\n\r\nPlease "
                                 "try again!"),
                  QString::fromUtf8("Le département que vous vouliez créer n'a pu être ajouté à votre base de "
                                    "données!\r\n\r\nEssayez de nouveau!")),
              kPicturePaniquing);
}

// Blocks changing as well as removing, whereas EmployeesExist speaks of removal alone. Count and
// name are filled by one arg call, so a department called "%1" is shown unchanged.
Notice RecordsExist(int count, const QString& department) {
    return Ok(RefusedTitle(),
              Tr2(QString::fromUtf8("There are presently %1 attendance records in your database under the department "
                                    "«%2» and the current fiscal year! As a result you will not be able to "
                                    "modify/remove this department until all those records have been removed!"),
                  QString::fromUtf8("Il y a présentement %1 entrées d'absentéisme dans votre base de données sous le "
                                    "département «%2» et l'année fiscale courante! Vous ne pourrez par conséquent "
                                    "modifier/enlever ce département que lorsque ces entrées d'absentéisme auront été "
                                    "enlevées!"))
                  .arg(QString::number(count), department),
              kPicturePaniquing);
}

Notice EmployeesExist(int count) {
    return Ok(RefusedTitle(),
              Tr2(QStringLiteral("There are presently %1 employees in your database under the department to be "
                                 "removed!\r\n\r\nAs a result you will not be able to remove this department until all "
                                 "those employee records have been canceled!"),
                  QString::fromUtf8("Il y a présentement %1 employés dans votre base de données sous le département "
                                    "que vous souhaitez enlever!\r\n\r\nVous ne pourrez par conséquent enlever ce "
                                    "département que lorsque ces employés auront été retirés!"))
                  .arg(QString::number(count)),
              kPicturePaniquing);
}

Notice RemoveConfirmation(const QString& department) {
    return Question(ConfirmTitle(),
                    Tr2(QStringLiteral("Do you really wish to remove %1 from your database?"),
                        QStringLiteral("Voulez-vous vraiment enlever %1 de votre base de données?"))
                        .arg(department),
                    kPictureWarning);
}

Notice DepartmentRemoved() {
    return Ok(DoneTitle(),
              Tr2(QStringLiteral("The selected department has been removed!"),
                  QString::fromUtf8("Le département sélectionné a été enlevé de votre base de données!")),
              kPictureCongratulating);
}

Notice DepartmentNotRemoved() {
    return Ok(ErrorTitle(),
              Tr2(QStringLiteral("The selected department could not be removed from your database!\r\n\r\nPlease try "
                                 "again!"),
                  QString::fromUtf8("Le département sélectionnér n'a pu être enlevé de votre base de "
                                    "données!\r\n\r\nEssayez de nouveau!")),
              kPicturePaniquing);
}

// Has just an acknowledgement, because employees would be left without a group; for a renaming
// GroupEmployeesAffected asks instead, as their records can follow the new name.
Notice GroupRemovalRefused(int count, const QString& oldGroup) {
    return Ok(
        RefusedTitle(),
        Tr2(QStringLiteral("There are presently %1 employees in your database under the following group: "
                           "%2!\r\n\r\nIn order to proceed with the removal of this group, you will first have to "
                           "assign each of those employees to a different GROUP name!"),
            QString::fromUtf8("Il y a présentement %1 employés dans votre base de données sous le groupe: "
                              "%2!\r\n\r\nAvant de pouvoir enlever ce groupe de votre base de données, vous devrez "
                              "d'abord assigner chacun de ces employés à un groupe différent!"))
            .arg(QString::number(count), oldGroup),
        kPictureWarning);
}

// %1 is the count, %2 the old name and %3 the new one in both languages; a changed wording must
// keep these numbers, since one arg call serves both.
Notice GroupEmployeesAffected(int count, const QString& oldGroup, const QString& newGroup) {
    return Question(
        ConfirmTitle(),
        Tr2(QStringLiteral("There are presently %1 employees in your database under the following group: %2!\r\n\r\nIf "
                           "you decide to proceed with this modification, each of those employee records will have to "
                           "be updated with this new GROUP name: %3\r\n\r\nDo you wish to proceed with the "
                           "modification?"),
            QString::fromUtf8(
                "Il y a présentement %1 employés dans votre base de données sous le groupe suivant: "
                "%2!\r\n\r\nSi vous décidez de conclure cette modification, chacun de ces employés seront "
                "associés au nouveau nom de groupe suivant: %3\r\n\r\nSouhaitez-vous compléter cette "
                "modification?"))
            .arg(QString::number(count), oldGroup, newGroup),
        kPictureWarning);
}

// The numbering is that of GroupEmployeesAffected, with the department's old and new names as %2
// and %3.
Notice DepartmentEmployeesAffected(int count, const QString& oldDepartment, const QString& newDepartment) {
    return Question(
        ConfirmTitle(),
        Tr2(QStringLiteral("There are presently %1 employees in your database under the following department: "
                           "%2!\r\n\r\nIf you decide to proceed with this modification, each of those employee records "
                           "will have to be updated with this new DEPARTMENT name: %3\r\n\r\nDo you wish to proceed "
                           "with the modification?"),
            QString::fromUtf8(
                "Il y a présentement %1 employés dans votre base de données sous le département suivant: "
                "%2!\r\n\r\nSi vous décidez de conclure cette modification, chacun de ces employés seront "
                "associés au nouveau nom de département suivant: %3\r\n\r\nSouhaitez-vous compléter cette "
                "modification?"))
            .arg(QString::number(count), oldDepartment, newDepartment),
        kPictureWarning);
}

// The department is filled in before the group lines are added, so a "%1" typed in a group name is
// not replaced.
Notice EditConfirmation(const Entry& entry) {
    const QString head =
        Tr2(QStringLiteral("Proceed with the following modification(s)?\r\n\r\nDepartment: %1\r\n"),
            QString::fromUtf8("Voulez-vous conclure la(les) modification(s) suivante(s)?\r\n\r\nDépartement: %1\r\n"))
            .arg(entry.department);
    return Question(ConfirmTitle(), head + GroupLines(entry), kPicturePresenting);
}

Notice EditDone() {
    return Ok(DoneTitle(),
              Tr2(QStringLiteral("The modifications to the selected department/groups have been processed!"),
                  QString::fromUtf8("Les modifications aux départements/groupes sélectionnés ont été effectuées!")),
              kPictureCongratulating);
}

Notice EditFailed() {
    return Ok(ErrorTitle(),
              Tr2(QStringLiteral("The modifications to the selected department COULD NOT be processed!\r\n\r\nPlease "
                                 "try again!"),
                  QString::fromUtf8("Les modifications au département sélectionné N'ONT PU ÊTRE "
                                    "effectuées!\r\n\r\nEssayez de nouveau!")),
              kPicturePaniquing);
}

}  // namespace DepartmentRules
