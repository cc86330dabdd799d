/*
 * Turns a downloaded gzip file and its signature line into program bytes, or into nothing. The
 * signature covers the expanded bytes, so expansion has to run first, on input not yet verified;
 * that is why it is bounded at both ends. The signature check rebuilds the signed text from
 * version, platform and program, and it also works alone on a program read back from disk.
 */
#include "help_update/UpdatePackage.h"

#include <sodium.h>
#include <zlib.h>
#include <QSysInfo>

namespace UpdatePackage {

// The architecture is the one the program was compiled for, which can differ from the machine's
// own.
QString BuildPlatform() {
    return QSysInfo::kernelType() + QLatin1Char('-') + QSysInfo::buildCpuArchitecture();
}

// Version "1.0.10" on "linux-x86_64" gives "Tolvane 1.0.10 linux-x86_64\n" and then the raw
// program. The two-argument arg() fills both places in one pass, so a "%2" inside the version is
// not replaced.
QByteArray SignedText(const QString& version, const QString& platform, const QByteArray& program) {
    return QStringLiteral("Tolvane %1 %2\n").arg(version, platform).toUtf8() + program;
}

std::optional<QByteArray> DecodePublicKey(const QString& base64) {
    const QByteArray text = base64.trimmed().toLatin1();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Without the abort option Qt skips invalid characters, and a damaged key could still decode
    // to something.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES) {
        return std::nullopt;
    }
    return decoded.decoded;
}

std::optional<QByteArray> ExpandGzip(const QByteArray& compressed, qint64 limit) {
    // The cap also guarantees that the size fits zlib's uInt further down.
    if (compressed.isEmpty() || compressed.size() > kMaxBytes) {
        return std::nullopt;
    }
    z_stream z{};
    // 16 + MAX_WBITS: a gzip header and trailer, never a bare zlib stream.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    z.avail_in = static_cast<uInt>(compressed.size());
    char chunk[64 * 1024];
    int rc = Z_OK;
    // Each pass yields at most 64 KiB: a program of 150,000 bytes comes out as 65,536, 65,536 and
    // 18,928.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            break;
        }
        const qint64 produced = static_cast<qint64>(sizeof chunk - z.avail_out);
        // Tested before appending, so the output never grows past the limit; a program of exactly
        // the limit is accepted.
        if (out.size() + produced > limit) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, static_cast<qsizetype>(produced));
        if (rc == Z_OK && z.avail_in == 0 && produced == 0) {
            rc = Z_BUF_ERROR;  // the stream ended before its trailer: truncated
            break;
        }
    }
    // A complete member with nothing after it: trailing bytes or a second member would be bytes the
    // signature's reader never saw checked.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    // The loop's breaks all lead here, so zlib's state is freed on failure as well as on success.
    inflateEnd(&z);
    if (!whole) {
        return std::nullopt;
    }
    return out;
}

bool SignatureHolds(const QByteArray& program, const QByteArray& signatureFile, const QString& version,
                    const QString& platform, const QByteArray& publicKey) {
    // sodium_init() returns 1 when it has already run, so only a negative value is a failure. The
    // key's size is checked because the verification takes a bare pointer and reads 32 bytes.
    if (sodium_init() < 0 || publicKey.size() != crypto_sign_PUBLICKEYBYTES) {
        return false;
    }
    const QByteArray line = signatureFile.trimmed();
    // Trimming allows a final newline; a line break left inside means more than one line and is
    // refused.
    if (line.isEmpty() || line.contains('\n')) {
        return false;
    }
    const auto decoded = QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES) {
        return false;
    }
    const QByteArray text = SignedText(version, platform, program);
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
                                       reinterpret_cast<const unsigned char*>(text.constData()),
                                       static_cast<unsigned long long>(text.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

std::optional<QByteArray> ExpandAndVerify(const QByteArray& compressed, const QByteArray& signatureFile,
                                          const QString& version, const QByteArray& publicKey) {
    std::optional<QByteArray> program = ExpandGzip(compressed);
    if (!program || !SignatureHolds(*program, signatureFile, version, BuildPlatform(), publicKey)) {
        return std::nullopt;
    }
    return program;
}

}  // namespace UpdatePackage
