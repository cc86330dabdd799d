#pragma once

#include <QString>
#include <stdexcept>

// A failure the program reports as a number and a text: what was being done, and the code and text
// of the part that failed (the database engine, the report grid, the report's working storage, the
// printer). Error traps that show "number: text" catch this base; those that mean a database failure
// only catch DatabaseError. No key or password ever appears in these texts.
class ProgramError : public std::runtime_error {
public:
    ProgramError(QString operation, int code, QString text)
        : std::runtime_error((operation + ": " + text).toStdString()),
          mOperation(std::move(operation)),
          mCode(code),
          mText(std::move(text)) {}

    const QString& Operation() const { return mOperation; }
    int Code() const { return mCode; }
    const QString& Text() const { return mText; }

private:
    QString mOperation;
    int mCode;
    QString mText;
};
