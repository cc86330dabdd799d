/*
 * Turns a report grid into the bytes of a text file and writes them to disk. Both layouts build a
 * list of lines, the header first and then the grid's rows by their export kind, and FileBytes
 * joins and encodes them. The tab-separated layout goes through the rows once; the fixed-width one
 * first measures the data rows. WriteExportFile takes finished bytes, so nothing on disk is
 * touched while the text is being made.
 */
#include "reports/ReportExport.h"

#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/DayNumbers.h"
#include "reports/ReportGrid.h"

namespace {

// Rows of exactly this height are left out of the file.
constexpr int kUnwrittenRowHeight = 299;

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
const QString kLineEnd = QStringLiteral("\r\n");

// Only a double quote calls for quoting: 5" pipe becomes "5"" pipe". A TAB or line end does not,
// since the grid has already turned those into blanks in its cells.
QString Quoted(const QString& field) {
    if (!field.contains(u'"')) {
        return field;
    }
    return QLatin1Char('"') + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString Padded(const QString& text, int width) {
    return text.size() >= width ? text : text.leftJustified(width, QLatin1Char(' '));
}

// The header lines of both layouts, each already as it goes in the file.
QStringList HeaderLines(const ReportGrid& grid, const QString& dateLine, bool quote) {
    QStringList lines;
    auto field = [quote](const QString& text) { return quote ? Quoted(text) : text; };
    if (!grid.title.isEmpty()) {
        lines << field(grid.title);
    }
    if (!grid.subTitle.isEmpty()) {
        lines << field(grid.subTitle);
    }
    lines << field(dateLine) << QString();
    return lines;
}

// The last line gets its CR LF too. The mark is already in UTF-8, so it goes in front after the
// conversion.
QByteArray FileBytes(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line + kLineEnd;
    }
    return kByteOrderMark + text.toUtf8();
}

bool Written(const ReportGrid& grid, int row) {
    return grid.RowHeight(row) != kUnwrittenRowHeight;
}

// The columns holding a total row's label: the first, and each following one with the same text, up
// to the last but one.
int LabelColumns(const ReportGrid& grid, int row) {
    // Counting starts at 1, so a one-column grid still gives 1. The last column is left out even
    // if its text equals the label, as it holds the value: in five columns with the label in the
    // first three, the result is 3.
    int n = 1;
    while (n < grid.Cols() - 1 && grid.CellText(row, n) == grid.CellText(row, 0)) {
        ++n;
    }
    return n;
}

}  // namespace

ExportLayout ExportLayoutForName(const QString& fileName) {
    return fileName.right(3).toUpper() == QLatin1String("TXT") ? ExportLayout::TabSeparated : ExportLayout::FixedWidth;
}

// Characters are replaced one for one, so the length stays the same: "A/B: C" gives "A_B_ C".
QString ProposedExportFileName(const QString& title) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = title;
    for (QChar& ch : name) {
        if (forbidden.contains(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7F) {
            ch = QLatin1Char('_');
        }
    }
    return name;
}

QString ExportDateLine(qint32 today, const QString& separator) {
    // Month and day are padded to two digits: 5 March 2024 with "/" gives "Date: 2024/03/05".
    return QStringLiteral("Date: ") + QString::number(YearOf(today)) + separator +
           QStringLiteral("%1").arg(MonthOf(today), 2, 10, QLatin1Char('0')) + separator +
           QStringLiteral("%1").arg(DayOf(today), 2, 10, QLatin1Char('0'));
}

QByteArray TabSeparatedText(const ReportGrid& grid, const QString& dateLine) {
    QStringList lines = HeaderLines(grid, dateLine, /*quote=*/true);
    const int cols = grid.Cols();
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!Written(grid, r)) {
            continue;
        }
        switch (grid.KindForExport(r)) {
            case ReportRowKind::Data: {
                QStringList cells;
                for (int c = 0; c < cols; ++c) {
                    cells << Quoted(grid.CellText(r, c));
                }
                lines << cells.join(QLatin1Char('\t'));
                break;
            }
            case ReportRowKind::Heading:
                lines << Quoted(grid.CellText(r, 0));
                break;
            case ReportRowKind::Total:
                // A data row of 4 cells has 3 TABs, so 3 TABs after the label put the value in the
                // last column.
                lines << Quoted(grid.CellText(r, 0)) + QString(cols - 1, QLatin1Char('\t')) +
                             Quoted(grid.CellText(r, cols - 1));
                break;
            case ReportRowKind::ColumnTitles:
                break;
        }
    }
    return FileBytes(lines);
}

QByteArray FixedWidthText(const ReportGrid& grid, const QString& dateLine) {
    const int cols = grid.Cols();
    std::vector<int> widths(static_cast<size_t>(cols), 0);
    // Only written data rows count: a long heading or total label must not widen the columns.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (Written(grid, r) && grid.KindForExport(r) == ReportRowKind::Data) {
            for (int c = 0; c < cols; ++c) {
                widths[c] = std::max(widths[c], static_cast<int>(grid.CellText(r, c).size()));
            }
        }
    }
    // The extra character keeps even the longest text apart from the next column.
    for (int& w : widths) {
        ++w;
    }

    QStringList lines = HeaderLines(grid, dateLine, /*quote=*/false);
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!Written(grid, r)) {
            continue;
        }
        switch (grid.KindForExport(r)) {
            case ReportRowKind::Data: {
                QString line;
                for (int c = 0; c < cols; ++c) {
                    line += Padded(grid.CellText(r, c), widths[c]);
                }
                lines << line;
                break;
            }
            case ReportRowKind::Heading:
                lines << grid.CellText(r, 0);
                break;
            case ReportRowKind::Total: {
                // With widths 11, 9, 6 and 8 and a label held by the first two columns, the label
                // is padded to 1 + 11 + 9 = 21 and the value to 8.
                int labelWidth = 1;
                for (int c = 0, n = LabelColumns(grid, r); c < n; ++c) {
                    labelWidth += widths[c];
                }
                lines << Padded(grid.CellText(r, 0), labelWidth) + Padded(grid.CellText(r, cols - 1), widths[cols - 1]);
                break;
            }
            case ReportRowKind::ColumnTitles:
                break;
        }
    }
    return FileBytes(lines);
}

std::optional<ExportFailure> WriteExportFile(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file that takes the target's place only at commit; leaving
    // without a commit discards it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return ExportFailure{static_cast<int>(file.error()), file.errorString()};
    }
    if (file.write(bytes) != bytes.size()) {
        // The error is read before cancelling, because cancelWriting sets an error of its own.
        const ExportFailure failure{static_cast<int>(file.error()), file.errorString()};
        file.cancelWriting();
        return failure;
    }
    // Buffered bytes may reach the disk only here, so a full disk can show up now although the
    // write succeeded.
    if (!file.commit()) {
        return ExportFailure{static_cast<int>(file.error()), file.errorString()};
    }
    return std::nullopt;
}
