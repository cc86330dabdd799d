#pragma once

#include <QString>
#include <exception>

// The error messages that every folder shows for a failure, and the one place that reads a failure's
// code and text, so that no window looks into the kinds of exception itself.
namespace ErrorTexts {

struct CodeAndText {
    int code = 0;           // the engine's or the database layer's number; 0 when the failure has none
    QString text;           // the engine's description, or the failure's own text
    bool database = false;  // a database error (whose code may still be 0)
};
// The code and text of any failure: a program error's own (the database's, the report grid's, the page
// sink's), or 0 and the text of any other exception.
CodeAndText CodeAndTextOf(const std::exception& e);

// The main window's error message for a failure while doing what operation names (the lines are
// separated by "\n").
QString ErrorMessageText(bool english, const QString& operation, int code, const QString& description);
QString ErrorMessageTitle(bool english);

// The windows' error message for a failed step, in the language in force (the lines are separated
// by "\r\n"): "The following error has occurred while <operation>: ... <code>: <text> ... Please try
// again.". The texts are put in as they are, even where they look like placeholders.
QString FailureText(const QString& englishOperation, const QString& frenchOperation, int code, const QString& text);
// Shows FailureText for the failure under the error title, with an OK button and the panicking picture.
void ShowFailure(const QString& englishOperation, const QString& frenchOperation, const std::exception& e);

}  // namespace ErrorTexts
