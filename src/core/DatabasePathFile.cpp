/*
 * Turns a path into the one line of text that stores it, and back again. Reading cuts the first
 * line from the bytes, decodes it and then strips blanks and quotes; writing builds the line first
 * and opens the file only if there is one. The two directions must agree: what DatabasePathLine
 * quotes, ParseDatabasePathText has to unquote to the same path.
 */
#include "core/DatabasePathFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// A path is far shorter than this; reading no more keeps a stray large file from costing memory.
constexpr qint64 kMaxReadBytes = 64 * 1024;

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The program writes UTF-8; a file written by hand on another workstation may be in an 8-bit code
// page, which is read as Latin-1 rather than lost.
QString DecodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // The error state is known only after decoding. Latin-1 gives every byte a character, so the
    // fallback cannot fail.
    if (utf8.hasError()) {
        text = QString::fromLatin1(bytes);
    }
    return text;
}

}  // namespace

QString DatabasePathFileName() {
    return QStringLiteral("DatabasePath.txt");
}

std::optional<QString> ParseDatabasePathText(const QByteArray& content) {
    qsizetype end = content.size();
    // Either break character ends the line, so content that starts with one yields no path,
    // whatever follows.
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] == '\r' || content[i] == '\n') {
            end = i;
            break;
        }
    }
    QByteArray first = content.left(end);
    // Done on the bytes, since the Latin-1 fallback would turn the mark into three stray
    // characters.
    if (first.startsWith("\xEF\xBB\xBF")) {
        first.remove(0, 3);  // a byte-order mark left by an editor
    }
    const QString line = DecodeLine(first);
    qsizetype start = 0;
    while (start < line.size() && IsBlank(line[start])) {
        ++start;
    }
    QString path;
    if (start < line.size() && line[start] == u'"') {
        const qsizetype close = line.indexOf(u'"', start + 1);
        // With quotes at 0 and 5, mid(1, 4) takes the four characters between; without a closing
        // quote the rest is taken.
        path = close < 0 ? line.mid(start + 1) : line.mid(start + 1, close - start - 1);
    } else {
        path = line.mid(start);
    }
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> ReadDatabasePathFile(const QString& programFolder) {
    const QString name = QDir(programFolder).filePath(DatabasePathFileName());
    if (!QFileInfo(name).isFile()) {
        return std::nullopt;
    }
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return ParseDatabasePathText(f.read(kMaxReadBytes));
}

std::optional<QByteArray> DatabasePathLine(const QString& path) {
    if (path.isEmpty() || path.contains(u'\r') || path.contains(u'\n')) {
        return std::nullopt;
    }
    // Trailing blanks need no quotes, because the parser keeps them.
    const bool needsQuotes = IsBlank(path.front()) || path.front() == u'"';
    if (needsQuotes) {
        // The parser knows no escape: a quoted path would end at its first inner quote.
        if (path.contains(u'"')) {
            return std::nullopt;
        }
        return QByteArray("\"") + path.toUtf8() + QByteArray("\"\r\n");
    }
    return path.toUtf8() + QByteArray("\r\n");
}

bool WriteDatabasePathFile(const QString& programFolder, const QString& path) {
    const std::optional<QByteArray> line = DatabasePathLine(path);
    if (!line) {
        return false;
    }
    QSaveFile f(QDir(programFolder).filePath(DatabasePathFileName()));
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (f.write(*line) != line->size()) {
        f.cancelWriting();
        return false;
    }
    // Until this call the data sits in a temporary file; errors in finishing it also return false.
    return f.commit();
}
