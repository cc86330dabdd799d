#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The update server's one-line description of its newest version, Upgrade.inf: the version, then
// the sizes in bytes of the compressed and the expanded program, seven digits each.
struct UpgradeInfo {
    QString version;          // the leading non-blank run of characters 1 to 8 ("1.0.10" whole)
    qint32 downloadSize = 0;  // characters 9 to 15; 0 when they are not a number
    qint32 expandedSize = 0;  // the last seven characters; 0 when they are not a number
};

// Reads the first field of the file's first line: leading blanks dropped, up to the first comma or
// the end of the line. An empty file gives an empty version and sizes of 0.
UpgradeInfo ReadUpgradeInfo(const QByteArray& content);

// Major.Minor.Revision, each a run of digits; anything else is no version.
struct ProgramVersion {
    int major = 0, minor = 0, revision = 0;
    auto operator<=>(const ProgramVersion&) const = default;
};
std::optional<ProgramVersion> ParseProgramVersion(const QString& text);

// Only a strictly newer version is offered: an older signed build offered as an "update" would undo
// the fixes of the running one. A malformed version on either side offers nothing.
bool IsNewerVersion(const QString& offered, const QString& running);
