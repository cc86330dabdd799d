/*
 * Reads the update server's fixed-column description and decides whether an offered version is
 * newer than the running one. The description is cut by position, not by separators, and an
 * unreadable part becomes empty or 0 instead of an error. Versions are compared as three numbers,
 * after a parser has refused other shapes.
 */
#include "help_update/UpgradeInfo.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A size field: digits with blanks around them; anything else is 0.
qint32 SizeField(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return 0;
    }
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return 0;
        }
    }
    // The callers pass at most seven characters, so the value always fits.
    return t.toInt();
}

}  // namespace

UpgradeInfo ReadUpgradeInfo(const QByteArray& content) {
    // Latin-1 maps each byte to one character, which keeps the column positions equal to byte
    // positions.
    QString line = QString::fromLatin1(content);
    const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0) {
        line.truncate(end);
    }
    qsizetype first = 0;
    while (first < line.size() && line.at(first) == QLatin1Char(' ')) {
        ++first;
    }
    QString field = line.mid(first);
    const qsizetype comma = field.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        field.truncate(comma);
    }

    UpgradeInfo info;
    const QString head = field.left(8);
    qsizetype n = 0;
    while (n < head.size() && !head.at(n).isSpace()) {
        ++n;
    }
    info.version = head.left(n);
    // In "1.0.10  12345677654321" the first 15 characters end in 1234567, the download size, and
    // the field ends in 7654321, the expanded size. A bare "1.0.10" leaves its dots in both cuts,
    // so both sizes are 0.
    info.downloadSize = SizeField(field.left(15).right(7));
    info.expandedSize = SizeField(field.right(7));
    return info;
}

std::optional<ProgramVersion> ParseProgramVersion(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts.at(i);
        if (p.isEmpty()) {
            return std::nullopt;
        }
        for (const QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return std::nullopt;
            }
        }
        numbers[i] = p.toInt();
    }
    return ProgramVersion{numbers[0], numbers[1], numbers[2]};
}

bool IsNewerVersion(const QString& offered, const QString& running) {
    const std::optional<ProgramVersion> o = ParseProgramVersion(offered);
    const std::optional<ProgramVersion> r = ParseProgramVersion(running);
    // "1.0.10" is newer than "1.0.9" because 10 > 9, though as text it would sort first. Equal
    // versions give false.
    return o && r && *o > *r;
}
