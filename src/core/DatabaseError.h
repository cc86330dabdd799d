#pragma once

#include <QString>

#include "core/ProgramError.h"

// A failure of the database layer: what was being done, and the engine's code and text.
// The database key never appears in these texts.
class DatabaseError : public ProgramError {
public:
    // The cursor's refusals, each a number and its text.
    // Reading or changing a field, editing, updating or deleting while the cursor has no current row.
    static constexpr int kNoCurrentRecord = 3021;
    static inline const char* kNoCurrentRecordText = "No current record.";
    // A field name that the row or the table does not have.
    static constexpr int kItemNotFound = 3265;
    static inline const char* kItemNotFoundText = "Item not found in this collection.";
    // A value the column cannot hold: text that is not a number, given to a number column.
    static constexpr int kConversionError = 3421;
    static inline const char* kConversionErrorText = "Data type conversion error.";
    // A change asked of a source that takes none (a query).
    static constexpr int kReadOnly = 3027;
    static inline const char* kReadOnlyText = "Cannot update. Database or object is read-only.";
    // A field change or an update while no edit or new row is under way.
    static constexpr int kUpdateWithoutEdit = 3020;
    static inline const char* kUpdateWithoutEditText = "Update or CancelUpdate without AddNew or Edit.";

    using ProgramError::ProgramError;
};

// A write refused because the open file is no longer the one its path names: another workstation
// moved the database to another folder (its old file is deleted) or put another file in its place.
// Nothing was written. The text is the message the user sees, in the language in force; the message
// door shows the next box after such a refusal as that message (see ShowMessageBox), so every error
// trap, whatever its own message, tells the user to start again on the database at its new place.
class DatabaseMovedError : public DatabaseError {
public:
    // The engine's own number for a database file moved from under its connection.
    static constexpr int kCode = 1032;
    explicit DatabaseMovedError(QString text)
        : DatabaseError(QStringLiteral("Writing to the database"), kCode, std::move(text)) {}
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
