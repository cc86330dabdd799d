#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class ReportGrid;

// Saving a report as text. It reads only the report's model: the titles as the user left them and
// the grid's rows, told apart as the export sees them (ReportGrid::KindForExport); the column
// titles are never written, nor any row exactly 299 twips high.
//
// The file is UTF-8 with a byte-order mark (spreadsheet programs then take the accents right),
// each line ended by CR LF: the title and the sub-title when not empty, "Date: " and today as year,
// month and day joined by the date separator, an empty line, then a line per row.

enum class ExportLayout { TabSeparated, FixedWidth };

// The layout a file name asks for: a name ending in "txt", in any case, is tab-separated; any other
// name (".prn", ".csv", none) fixed-width.
ExportLayout ExportLayoutForName(const QString& fileName);

// The proposed file name: the title with / \ : * ? " < > | and control characters turned to "_".
QString ProposedExportFileName(const QString& title);

// The date line's text: "Date: " and the day's year, month and day, joined by the separator.
QString ExportDateLine(qint32 today, const QString& separator);

// Tab-separated: a data row's cells joined by one TAB (none at the end); a heading's first cell
// alone; a total row's label, Cols - 1 TABs and its value. A cell or title line holding a double
// quote is quoted with its quotes doubled, so an unbalanced quote cannot swallow columns.
QByteArray TabSeparatedText(const ReportGrid& grid, const QString& dateLine);

// Fixed-width: each column as wide as its longest data-row text plus one character (characters,
// not bytes; no column limit); a data row's cells padded on the right; a heading's first cell
// alone; a total row's label padded to 1 + the widths of the columns that hold it, then its value
// padded to the last column's width. Texts are never cut.
QByteArray FixedWidthText(const ReportGrid& grid, const QString& dateLine);

// Why a file could not be written: the file error's code and text.
struct ExportFailure {
    int code = 0;
    QString text;
};

// Writes the file whole or not at all: an existing file is replaced only once every byte is
// written, and a failure leaves it as it was.
std::optional<ExportFailure> WriteExportFile(const QString& path, const QByteArray& bytes);
