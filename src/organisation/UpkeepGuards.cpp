/*
 * Builds the refusals as values: a check returns a notice when it applies and nullopt when the
 * command may go on. Nothing is shown here; the caller displays the notice. The program state is
 * read afresh on each call, while the department count is handed in.
 */
#include "organisation/UpkeepGuards.h"

#include "core/MessageDoor.h"
#include "core/ProgramState.h"

namespace UpkeepGuards {

namespace {

QString RefusedTitle() {
    return Tr2(QStringLiteral("Unable to proceed!..."), QString::fromUtf8("Opération refusée!..."));
}

}  // namespace

std::optional<Notice> ClosedYear() {
    const ProgramState& g = G();
    // No shown year counts as not closed, which leaves that case to NoFiscalYear. Only 0 means
    // closed; -1 or any other value passes.
    if (g.gsFiscalYear.isEmpty() || g.giFiscalYearActive != 0) {
        return std::nullopt;
    }
    return ClosedYearNotice();
}

Notice ClosedYearNotice() {
    // The year is put in after Tr2 has chosen the text, so both texts need their %1.
    return Notice{RefusedTitle(),
                  Tr2(QStringLiteral("Fiscal year %1 has been closed!\r\n\r\nYou can no longer add, modify or remove "
                                     "records under that fiscal year."),
                      QString::fromUtf8("L'année fiscale %1 est fermée!\r\n\r\nVous ne pouvez par conséquent effectuer "
                                        "aucun changement à l'information contenue dans cette année fiscale."))
                      .arg(G().gsFiscalYear),
                  0, kPictureWarning, 0};
}

std::optional<Notice> NoDepartment(int departmentListCount) {
    if (departmentListCount > 0) {
        return std::nullopt;
    }
    return Notice{RefusedTitle(),
                  Tr2(QStringLiteral("You must first create at least one department!"),
                      QString::fromUtf8("Vous devez d'abord créer au moins un département!")),
                  0, kPictureWarning, 0};
}

std::optional<Notice> NoFiscalYear(int reminderSeconds) {
    if (!G().gsFiscalYear.isEmpty()) {
        return std::nullopt;
    }
    // The seconds travel in the notice's last field, which the menu passes to the message box as
    // its time-out.
    return Notice{
        RefusedTitle(),
        Tr2(QString::fromUtf8("You must first define a new fiscal year by selecting the «Create Fiscal Year» "
                              "option from the File menu."),
            QString::fromUtf8("Vous devez d'abord créer une année fiscale en sélectionnant l'option «Création "
                              "d'une année fiscale» sous le menu Fichier.")),
        0, kPictureWarning, reminderSeconds};
}

}  // namespace UpkeepGuards
