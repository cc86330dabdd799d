#pragma once

#include <QString>

// Stored passwords. A password is upper-cased before it is hashed or compared, so letter case never
// counts. The stored form is an Argon2id hash with its own random salt, always longer than 15
// characters; a stored value of 15 characters or fewer is a password kept in plain text by an older
// file, compared as plain text (the log-in that accepts it replaces it by its hash).

// The stored form of a typed password.
QString HashPassword(const QString& typed);

// Whether a typed password matches a stored value.
bool CheckPassword(const QString& typed, const QString& stored);

// True when the stored value is a plain-text password that should be replaced by its hash.
bool IsPlainTextPassword(const QString& stored);

// A random initial password: `length` upper-case letters and digits.
QString RandomPassword(int length);
