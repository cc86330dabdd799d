/*
 * Turns a report grid into plain text with a fixed order of lines, so that two states of a report
 * can be compared line by line. ReportGridText() writes the report's own settings, then the
 * columns, then each row followed by its cells. Row kinds go through Kinds() and cells through
 * CellLine(), and both only read the grid. A change of wording here changes the text of every
 * report.
 */
#include "support/ReportGridText.h"

#include <QStringList>

#include "reports/ReportGrid.h"

namespace {

QString Quoted(const QString& text) {
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before a quote would be doubled too. The text a"b becomes "a\"b".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString KindName(ReportRowKind kind) {
    switch (kind) {
        case ReportRowKind::ColumnTitles:
            return QStringLiteral("column titles");
        case ReportRowKind::Heading:
            return QStringLiteral("heading");
        case ReportRowKind::Total:
            return QStringLiteral("total");
        case ReportRowKind::Data:
            return QStringLiteral("data");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind is not named.
    return QStringLiteral("?");
}

QString Kinds(const ReportGrid& grid, int row) {
    const QString printing = KindName(grid.KindForPrinting(row));
    const QString exported = KindName(grid.KindForExport(row));
    // The two names are told apart only when they differ, as in "heading (printing), data
    // (export)".
    return printing == exported ? printing : QStringLiteral("%1 (printing), %2 (export)").arg(printing, exported);
}

// A bold cell in column 2 with the text Total that spans three columns gives: 2: "Total", bold,
// spans 3.
QString CellLine(const ReportGrid& grid, int row, int col) {
    const ReportCell& cell = grid.CellAt(row, col);
    QStringList parts{QStringLiteral("  %1: %2").arg(col).arg(Quoted(cell.text))};
    if (cell.bold) {
        parts << QStringLiteral("bold");
    }
    if (cell.italic) {
        parts << QStringLiteral("italic");
    }
    // A size of 0, and a colour or alignment of -1, mean that the cell sets none itself. Colour 0
    // is a real value and is written.
    if (cell.fontSize != 0) {
        parts << QStringLiteral("size %1").arg(cell.fontSize);
    }
    if (cell.foreColor != -1) {
        parts << QStringLiteral("colour %1").arg(cell.foreColor);
    }
    if (cell.alignment != -1) {
        parts << QStringLiteral("alignment %1").arg(cell.alignment);
    }
    if (cell.textStyle == CellTextStyle::Raised) {
        parts << QStringLiteral("raised");
    }
    // A span of 0 marks a cell hidden under a merged neighbour; its own text is still listed.
    const int span = grid.MergedSpan(row, col);
    if (span == 0) {
        parts << QStringLiteral("covered");
    } else if (span != 1) {
        parts << QStringLiteral("spans %1").arg(span);
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

QString ReportGridText(const ReportGrid& grid) {
    QStringList lines;
    lines << QStringLiteral("title: %1").arg(Quoted(grid.title));
    // Both values go into one arg() call, so a "%2" inside the sub-title itself is not taken for a
    // placeholder.
    lines << QStringLiteral("sub-title: %1%2")
                 .arg(Quoted(grid.subTitle), grid.subTitleShown ? QString() : QStringLiteral(", hidden"));
    lines << QStringLiteral("customise-titles hint: %1").arg(grid.titlesCustomizable ? "shown" : "hidden");
    lines << QStringLiteral("orientation: %1").arg(grid.portrait ? "portrait" : "landscape");
    lines << QStringLiteral("rows %1, cols %2, fixed rows %3, fixed cols %4, merge mode %5")
                 .arg(grid.Rows())
                 .arg(grid.Cols())
                 .arg(grid.FixedRows())
                 .arg(grid.FixedCols())
                 .arg(grid.MergeCells());
    for (int c = 0; c < grid.Cols(); ++c) {
        lines << QStringLiteral("column %1: width %2, alignment %3")
                     .arg(c)
                     .arg(grid.ColWidth(c))
                     .arg(grid.ColAlignment(c));
    }
    for (int r = 0; r < grid.Rows(); ++r) {
        lines << QStringLiteral("row %1: %2, %3 twips%4")
                     .arg(r)
                     .arg(Kinds(grid, r))
                     .arg(grid.RowHeight(r))
                     .arg(grid.MergeRow(r) ? QStringLiteral(", merged") : QString());
        for (int c = 0; c < grid.Cols(); ++c) {
            lines << CellLine(grid, r, c);
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
