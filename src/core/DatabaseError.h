#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database layer: what was being done, and the engine's code and text.
// The database key never appears in these texts.
class DatabaseError : public std::runtime_error {
public:
    // Reading or changing a field while the cursor has no current row.
    static constexpr int kNoCurrentRecord = 3021;
    static inline const char* kNoCurrentRecordText = "No current record.";

    DatabaseError(QString operation, int code, QString text)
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

// Why a database file could not be opened.
enum class OpenFailure {
    None,
    NotFound,      // no file at that path
    NotADatabase,  // not a database, damaged, empty, or the wrong key
    Other,         // the file exists but cannot be opened (rights, locks)
};

class DatabaseOpenError : public DatabaseError {
public:
    DatabaseOpenError(OpenFailure failure, int code, QString text)
        : DatabaseError(QStringLiteral("Opening the database"), code, std::move(text)), mFailure(failure) {}
    OpenFailure Failure() const { return mFailure; }

private:
    OpenFailure mFailure;
};
