#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "platform/PageSink.h"
#include "reports/ReportGrid.h"

// One printed column: the grid column it prints, its left edge and width in twips, and whether it
// absorbs the difference between the table's natural width and the paper.
struct PrintedColumn {
    int gridColumn = 0;
    long left = 0;
    long width = 0;
    bool elastic = false;
};

// Lays a report out on a page sink: the title block on the first page, the boxed column titles on
// every page, the rows in outlined segments with their page breaks, and the footer that ends every
// page. It reads the grid and the titles given and nothing else; it neither finishes nor aborts the
// sink's job (the caller does, and catches the sink's failures).
class ReportPrinting {
public:
    static constexpr long kLeftMargin = 180;
    static constexpr long kTopOfLaterPages = 500;
    // A segment that does not fit but is at most this high moves whole to the next page.
    static constexpr long kSegmentMovedWhole = 4000;
    // The narrowest a column is laid out (200 twips each side of an empty text): an elastic column
    // that gives up the table's excess keeps at least this much.
    static constexpr long kNarrowestColumn = 400;

    // `today` is the footer's date as it prints ("dd-mmm-yyyy").
    ReportPrinting(const ReportGrid& grid, QString title, QString subTitle, QString today, PageSink& sink);

    // The whole printout, every page ended.
    void PrintReport();

    // The steps, for tests of one part of a page.
    void BeginPrint();
    void PrintTitles();
    void SetColumnWidth();
    void PrintColumnTitles();
    void PrintFooter();

    const std::vector<PrintedColumn>& Columns() const { return mColumns; }
    long PrintWidth() const { return mlPrintWidth; }
    long UsableWidth() const { return mW; }
    long UsableHeight() const { return mH; }

private:
    void PrintRows();
    void OutlineSegment();
    void EvaluateSpaceRequired(int s);
    bool IsRed(int row) const;
    bool IsMerged(int row) const;
    void SetFontSize(double size);
    void SetBoldItalic(bool bold, bool italic);
    void SetRegularFont(double size);
    // The width of a text in the font in effect. A report repeats its texts ("-", the same
    // durations) thousands of times and a printer's measure is the costly step, so each text of the
    // rows' size is measured once per print and style.
    double Width(const QString& text);
    // The longest beginning of `text` that is at most `room` wide in the font in effect (whole
    // characters, a pair of surrogates kept together); "" when not even its first character fits.
    QString CutToWidth(const QString& text, double room);

    const ReportGrid& mGrid;
    QString mTitle;
    QString mSubTitle;
    QString mToday;
    PageSink& mSink;

    QHash<QString, double> mWidths[2][2];  // the rows' 8 pt texts, by bold and italic
    long mW = 0;
    long mH = 0;
    qint16 mLineHeight = 0;
    qint16 mLetterWidth = 0;
    std::vector<PrintedColumn> mColumns;
    long mlPageNumber = 1;
    long mlPrintWidth = 0;
    long mlPrintHeight = 0;
    long mlSegmentTop = 0;
    long mlSegmentBottom = 0;
    qint16 miNewPageNeeded = 0;
    int miBreakRow = 0;
};

// Today's date as the footer prints it: two-digit day, the regional month abbreviation, four-digit
// year, joined by hyphens.
QString FooterDate(qint32 dayNumber);
