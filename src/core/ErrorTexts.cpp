/*
 * Turns a caught exception into a code, a text and a database flag, and builds the bilingual
 * messages around them. ShowFailure runs the whole path: CodeAndTextOf reads the exception,
 * FailureText fills the template in the language in force, and the message box shows the result.
 * ErrorMessageText and ErrorMessageTitle take the language as an argument instead.
 */
#include "core/ErrorTexts.h"

#include "core/DatabaseError.h"
#include "core/MessageDoor.h"
#include "core/ProgramError.h"
#include "core/ProgramState.h"

namespace ErrorTexts {

CodeAndText CodeAndTextOf(const std::exception& e) {
    if (const auto* failure = dynamic_cast<const ProgramError*>(&e)) {
        // The flag comes from the exception's type, not from its code, because a database error
        // may carry code 0.
        return {failure->Code(), failure->Text(), dynamic_cast<const DatabaseError*>(&e) != nullptr};
    }
    return {0, QString::fromLocal8Bit(e.what()), false};
}

QString ErrorMessageTitle(bool english) {
    return english ? QStringLiteral("An error has occured!...") : QStringLiteral("Une erreur est survenue!...");
}

QString ErrorMessageText(bool english, const QString& operation, int code, const QString& description) {
    const QString head = english ? QStringLiteral("The following error has occurred while %1:")
                                 : QString::fromUtf8("L'erreur suivante est survenue au moment où %1:");
    // The operation is filled in before the two halves are joined, so a "%1" inside it is not
    // replaced by the code.
    return head.arg(operation) + QStringLiteral("\n\n%1: %2\n\n").arg(QString::number(code), description) +
           (english ? QStringLiteral("Please try again.") : QString::fromUtf8("Veuillez essayer à nouveau."));
}

QString FailureText(const QString& englishOperation, const QString& frenchOperation, int code, const QString& text) {
    // One arg call with three values replaces the markers in a single pass; chained calls would
    // also replace a "%2" standing inside the operation.
    return Tr2(QStringLiteral("The following error has occurred while %1:\r\n\r\n%2: %3\r\n\r\nPlease try again."),
               QString::fromUtf8("L'erreur suivante est survenue au moment où %1:\r\n\r\n%2: %3\r\n\r\nVeuillez "
                                 "essayer à nouveau."))
        .arg(Tr2(englishOperation, frenchOperation), QString::number(code), text);
}

void ShowFailure(const QString& englishOperation, const QString& frenchOperation, const std::exception& e) {
    const CodeAndText failure = CodeAndTextOf(e);
    ShowMessageBox(FailureText(englishOperation, frenchOperation, failure.code, failure.text),
                   ErrorMessageTitle(IsEnglish()), 0, kPicturePaniquing);
}

}  // namespace ErrorTexts
