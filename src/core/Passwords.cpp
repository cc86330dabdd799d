/*
 * Hashes, checks and generates passwords with libsodium, which EnsureSodium prepares before each
 * use. CheckPassword tells the two stored forms apart by length alone, so hashes must stay longer
 * than kPlainTextLimit.
 */
#include "core/Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void EnsureSodium() {
    // The static runs sodium_init once, on first use; only a negative result means failure.
    static const int ready = sodium_init();
    if (ready < 0) {
        throw std::runtime_error("The cryptographic library could not be initialised.");
    }
}

constexpr int kPlainTextLimit = 15;

}  // namespace

QString HashPassword(const QString& typed) {
    EnsureSodium();
    const QByteArray pw = typed.toUpper().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a log-in stays quick on a small workstation.
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("Out of memory while protecting a password.");
    }
    return QString::fromLatin1(out);
}

bool IsPlainTextPassword(const QString& stored) {
    return stored.size() <= kPlainTextLimit;
}

bool CheckPassword(const QString& typed, const QString& stored) {
    EnsureSodium();
    const QByteArray pw = typed.toUpper().toUtf8();
    if (IsPlainTextPassword(stored)) {
        const QByteArray plain = stored.toUpper().toUtf8();
        // sodium_memcmp compares equal lengths only, so differing UTF-8 byte counts are settled
        // first.
        if (plain.size() != pw.size()) {
            return false;
        }
        return sodium_memcmp(plain.constData(), pw.constData(), static_cast<size_t>(pw.size())) == 0;
    }
    const QByteArray s = stored.toLatin1();
    return crypto_pwhash_str_verify(s.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

QString RandomPassword(int length) {
    EnsureSodium();
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < length; ++i) {
        // 36 is the 26 letters plus 10 digits, leaving out the terminating null; it must change
        // with the alphabet. A length of 0 or less gives an empty string.
        s += QLatin1Char(kAlphabet[randombytes_uniform(36)]);
    }
    return s;
}
