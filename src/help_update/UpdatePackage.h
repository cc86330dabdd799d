#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The new version as the update server holds it: NewVersn.ex_, the program compressed with gzip, and
// NewVersn.sig, one line of base64 holding the Ed25519 detached signature of
// "Tolvane {version} {platform}\n" followed by the expanded program. Binding the version and the
// platform stops a server from relabelling an older signed build or offering one built for another
// machine under the same key. Nothing is written and nothing runs before the signature holds.
namespace UpdatePackage {

// The largest download and the largest expansion: the seven digits of Upgrade.inf's sizes. The
// expansion's limit also stops a small file that expands to gigabytes.
inline constexpr qint64 kMaxBytes = 9'999'999;

// The platform a build was made for, as its signature names it ("linux-x86_64").
QString BuildPlatform();

// The text the signature covers.
QByteArray SignedText(const QString& version, const QString& platform, const QByteArray& program);

// The signing public key from the settings: 32 bytes in base64. Nothing for an empty or malformed key.
std::optional<QByteArray> DecodePublicKey(const QString& base64);

// Expands one gzip member of at most `limit` bytes. Nothing for a damaged or truncated stream, more
// than the limit, data after the member's end, or a second member.
std::optional<QByteArray> ExpandGzip(const QByteArray& compressed, qint64 limit = kMaxBytes);

// Whether the signature file (one line of base64, a 64-byte signature) signs this program under this
// version and platform with the given 32-byte public key.
bool SignatureHolds(const QByteArray& program, const QByteArray& signatureFile, const QString& version,
                    const QString& platform, const QByteArray& publicKey);

// Expands and verifies a downloaded package; the program's bytes when both hold, nothing otherwise.
std::optional<QByteArray> ExpandAndVerify(const QByteArray& compressed, const QByteArray& signatureFile,
                                          const QString& version, const QByteArray& publicKey);

}  // namespace UpdatePackage
