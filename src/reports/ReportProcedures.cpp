/*
 * Puts the main window back in working order and reports why a report stopped, and turns an
 * exception into the one-line reason such a message carries.
 */
#include "reports/ReportProcedures.h"

#include "core/ErrorTexts.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramError.h"
#include "core/ProgramState.h"

void CannotGenerateReport(MainWindowServices& services, const QString& reason) {
    // The window is restored before the message is shown, so it is already usable behind it.
    services.SetBusyPointer(false);
    services.HideProgress();
    services.SetMainWindowEnabled(true);
    const QString text = Tr2(QStringLiteral("The selected report cannot be generated for the following reason:"),
                             QStringLiteral("Le rapport sélectionné ne peut être compilé pour la raison suivante:")) +
                         QStringLiteral("\r\n\r\n") + reason;
    ShowMessageBox(text, Tr2(QStringLiteral("Sorry!..."), QStringLiteral("Désolé!...")), 0, kPictureWarning);
}

QString ReportFailureReason(const std::exception& failure) {
    // A code of 13 with the text "Type mismatch" gives "13: Type mismatch".
    const auto reason = ErrorTexts::CodeAndTextOf(failure);
    return QString::number(reason.code) + QStringLiteral(": ") + reason.text;
}
