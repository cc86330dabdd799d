#include "reports/ReportPrinting.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "core/DayNumbers.h"
#include "platform/Platform.h"

namespace {

// Rounding of printed positions: halves go to the even neighbour.
long Rounded(double value) {
    return static_cast<long>(std::nearbyint(value));
}

bool IsElasticTitle(const QString& upperTitle) {
    return upperTitle.contains(QLatin1String("COMMENT")) || upperTitle.contains(QLatin1String("DESCRIPTION")) ||
           upperTitle.contains(QLatin1String("DISTRIBUTOR"));
}

}  // namespace

ReportPrinting::ReportPrinting(const ReportGrid& grid, QString title, QString subTitle, QString today, PageSink& sink)
    : mGrid(grid), mTitle(std::move(title)), mSubTitle(std::move(subTitle)), mToday(std::move(today)), mSink(sink) {}

bool ReportPrinting::IsRed(int row) const {
    return mGrid.Cols() > 0 && mGrid.EffectiveForeColor(row, 0) == ReportGrid::kHeadingColor;
}

bool ReportPrinting::IsMerged(int row) const {
    return mGrid.MergeCells() == 2 && mGrid.RowAt(row).merged;
}

void ReportPrinting::SetFontSize(double size) {
    PageFont font = mSink.Font();
    font.name = QStringLiteral("Arial");
    font.size = size;
    mSink.SetFont(font);
}

void ReportPrinting::SetBoldItalic(bool bold, bool italic) {
    PageFont font = mSink.Font();
    font.bold = bold;
    font.italic = italic;
    mSink.SetFont(font);
}

void ReportPrinting::SetRegularFont(double size) {
    mSink.SetFont(PageFont{QStringLiteral("Arial"), size, false, false});
}

double ReportPrinting::Width(const QString& text) {
    const PageFont& font = mSink.Font();
    if (font.size != 8 || font.name != QLatin1String("Arial")) {
        return mSink.TextWidth(text);
    }
    QHash<QString, double>& widths = mWidths[font.bold ? 1 : 0][font.italic ? 1 : 0];
    const auto found = widths.constFind(text);
    if (found != widths.constEnd()) {
        return *found;
    }
    const double width = mSink.TextWidth(text);
    widths.insert(text, width);
    return width;
}

QString ReportPrinting::CutToWidth(const QString& text, double room) {
    if (Width(text) <= room) {
        return text;
    }
    // A text grows wider with every character kept: the longest beginning that fits is found by
    // halving, in a few measures however long the text.
    qsizetype fits = 0;
    qsizetype tooWide = text.size();
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (Width(text.left(middle)) <= room) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    if (fits > 0 && text.at(fits - 1).isHighSurrogate()) {
        --fits;
    }
    return text.left(fits);
}

void ReportPrinting::BeginPrint() {
    mColumns.clear();
    for (auto& byBold : mWidths) {
        for (auto& widths : byBold) {
            widths.clear();
        }
    }
    SetRegularFont(8);
    // The row printing's two measures, taken once in the rows' font.
    mLineHeight = static_cast<qint16>(Rounded(mSink.TextHeight(QStringLiteral("X"))));
    mLetterWidth = static_cast<qint16>(Rounded(mSink.TextWidth(QStringLiteral("X"))));
    mW = Rounded(mSink.PaperWidth()) - 800;
    mH = Rounded(mSink.PaperHeight()) - 800;
    mlPrintWidth = mW;
    mlPrintHeight = mH;
    mlPageNumber = 1;
    mlSegmentTop = 0;
    mlSegmentBottom = 0;
    miBreakRow = 0;
    miNewPageNeeded = 0;
}

void ReportPrinting::PrintReport() {
    BeginPrint();
    // The title block is centred on the paper before the table's width is known.
    PrintTitles();
    SetColumnWidth();
    PrintColumnTitles();
    PrintRows();
    mlSegmentBottom = Rounded(mSink.currentY);
    OutlineSegment();
    PrintFooter();
}

void ReportPrinting::PrintTitles() {
    // The user may have typed titles longer than the page: each is cut so that the frame, 400 twips
    // beyond it on either side, stays within the table's margin from both edges of the usable width.
    const double room = mW - 2.0 * (kLeftMargin + 400);
    mSink.SetFont(PageFont{QStringLiteral("Arial"), 14, true, false});
    const QString title = CutToWidth(mTitle, room);
    const double tw = mSink.TextWidth(title);
    const long tx = Rounded(mW / 2.0 - Rounded(tw / 2));
    long r = Rounded(tx + tw + 400);
    mSink.currentX = tx;
    mSink.currentY = 500;
    mSink.Print(title, true);

    SetFontSize(12);
    const QString subTitle = CutToWidth(mSubTitle, room);
    const double sw = mSink.TextWidth(subTitle);
    const long sx = Rounded(mW / 2.0 - Rounded(sw / 2));
    mSink.currentX = sx;
    mSink.Print(subTitle, true);

    const long b = Rounded(mSink.currentY + 200);
    const long l = std::min(tx - 400, sx - 400);
    if (sx + sw + 400 > r) {
        r = Rounded(sx + sw + 400);
    }
    SetBoldItalic(false, mSink.Font().italic);
    mSink.Rectangle(l, 300, r, b);
    mSink.Rectangle(l + 25, 325, r - 25, b - 25);

    SetRegularFont(8);
    mSink.EndLine();
    mSink.EndLine();
}

void ReportPrinting::SetColumnWidth() {
    SetFontSize(8);
    mColumns.clear();
    for (int c = 0; c < mGrid.Cols(); ++c) {
        if (mGrid.ColWidth(c) < 16) {
            continue;
        }
        PrintedColumn column;
        column.gridColumn = c;
        column.left = mColumns.empty() ? kLeftMargin : mColumns.back().left + mColumns.back().width;
        const QString upperTitle = mGrid.CellText(0, c).toUpper();
        column.elastic = IsElasticTitle(upperTitle);
        long m = Rounded(Width(upperTitle) + 200);
        // Headings and totals run across their columns: they never widen one.
        for (int row = 1; row < mGrid.Rows(); ++row) {
            if (mGrid.RowAt(row).merged) {
                continue;
            }
            const double width = Width(mGrid.CellText(row, c).toUpper());
            if (width > m) {
                m = Rounded(width);
            }
        }
        column.width = m + 200;
        mColumns.push_back(column);
    }
    auto rightEdge = [this] { return mColumns.empty() ? kLeftMargin : mColumns.back().left + mColumns.back().width; };
    mlPrintWidth = rightEdge();

    const std::size_t elastic = static_cast<std::size_t>(
        std::find_if(mColumns.begin(), mColumns.end(), [](const PrintedColumn& c) { return c.elastic; }) -
        mColumns.begin());
    auto widenBy = [&](long change) {
        mColumns[elastic].width += change;
        for (std::size_t k = elastic + 1; k < mColumns.size(); ++k) {
            mColumns[k].left += change;
        }
        mlPrintWidth = rightEdge();
    };
    if (mlPrintWidth > mW) {
        // The first elastic column gives up the excess, but only down to the narrowest a column is:
        // given all of it, it could come out narrower than nothing, and the columns to its right
        // would print over the ones before it. Whole columns that still pass W, with or without an
        // elastic column, are left off at the right rather than printed past the paper's edge; a
        // first column wider than W by itself is narrowed to end at W, its texts then printed cut.
        if (elastic < mColumns.size()) {
            widenBy(-std::min(mlPrintWidth - mW, std::max(mColumns[elastic].width - kNarrowestColumn, 0L)));
        }
        while (mColumns.size() > 1 && rightEdge() > mW) {
            mColumns.pop_back();
        }
        if (rightEdge() > mW) {
            mColumns.back().width = std::max(mW - mColumns.back().left, 0L);
        }
        mlPrintWidth = rightEdge();
    }
    // Too narrow, also once columns were left off: the elastic column, still printed, takes the rest.
    if (mlPrintWidth < mW - 100 && elastic < mColumns.size()) {
        widenBy(mW - mlPrintWidth);
    }
}

void ReportPrinting::PrintColumnTitles() {
    const double y0 = mSink.currentY;
    const double t = mSink.TextHeight(QStringLiteral("X"));
    const long c = Rounded(y0 + 200 + t + 200);
    mSink.Rectangle(kLeftMargin, y0, mlPrintWidth, c);

    PageFont font = mSink.Font();
    font.size = 8;
    font.bold = true;
    font.italic = true;
    mSink.SetFont(font);
    for (const PrintedColumn& column : mColumns) {
        // A title is at least 400 twips narrower than its column, unless the column gave up room
        // (a shrunken elastic column, a first column cut to the page): it is then cut to the column
        // as the column's texts are.
        const QString title = CutToWidth(mGrid.CellText(0, column.gridColumn), column.width - 50.0);
        const long tt = Rounded(mSink.TextWidth(title));
        mSink.currentX = Rounded(column.left + column.width / 2.0 - tt / 2.0);
        mSink.currentY = y0 + 200;
        mSink.Print(title, false);
    }
    for (std::size_t k = 1; k < mColumns.size(); ++k) {
        mSink.Line(mColumns[k].left, y0, mColumns[k].left, c);
    }
    mSink.EndLine();

    // Italic stays as it is until the rows set it.
    font = mSink.Font();
    font.name = QStringLiteral("Arial");
    font.size = 8;
    font.bold = false;
    mSink.SetFont(font);
    mlSegmentTop = c;
}

void ReportPrinting::PrintFooter() {
    PageFont font = mSink.Font();
    font.size = 8;
    font.bold = false;
    font.italic = false;
    mSink.SetFont(font);

    mSink.currentY = mH - 250;
    mSink.currentX = kLeftMargin;
    mSink.Print(QStringLiteral("Page %1").arg(mlPageNumber), false);
    const double pageEnd = mSink.currentX;
    const long dw = Rounded(mSink.TextWidth(mToday));
    const long dateLeft = mlPrintWidth - dw;

    // The title is centred on half the table's right edge. On a narrow table that would run it into
    // the page number or the date: it then starts one space after the number and is cut one space
    // before the date (on a table too narrow for any of it, it is left out).
    const double space = mSink.TextWidth(QStringLiteral(" "));
    const double tw = mSink.TextWidth(mTitle);
    const long centred = Rounded(mlPrintWidth / 2.0 - Rounded(tw / 2));
    QString title = mTitle;
    mSink.currentX = centred;
    if (centred < pageEnd + space || centred + tw > dateLeft - space) {
        mSink.currentX = Rounded(pageEnd + space);
        title = CutToWidth(mTitle, dateLeft - space - mSink.currentX);
    }
    mSink.Print(title, false);
    mSink.currentX = dateLeft;
    mSink.Print(mToday, true);

    ++mlPageNumber;
    mSink.EndPage();
}

void ReportPrinting::OutlineSegment() {
    mSink.Rectangle(kLeftMargin, mlSegmentTop, mlPrintWidth, mlSegmentBottom);
    mSink.EndLine();
    mlSegmentTop = Rounded(mSink.currentY);
}

void ReportPrinting::EvaluateSpaceRequired(int s) {
    SetFontSize(8);
    mSink.LetEventsRun();
    const int rows = mGrid.Rows();
    const long h = static_cast<qint16>(Rounded(mSink.TextHeight(QStringLiteral("X"))));

    // Rows from s up to the next red row after s + 1, or up to the grid's last row.
    long e = h;
    int j = s;
    while (j < rows - 1) {
        ++j;
        if (j == rows - 1 || (j > s + 1 && IsRed(j))) {
            break;
        }
        e += h;
    }

    const double y = mSink.currentY;
    const long limit = mH - 1500;
    if (y + e <= limit) {
        miNewPageNeeded = 0;
        return;
    }
    if (e <= kSegmentMovedWhole) {
        miNewPageNeeded = -1;
        return;
    }
    int breakRow = s + 1;
    while (y + static_cast<double>(breakRow - s) * h < limit) {
        ++breakRow;
    }
    miBreakRow = breakRow;
    // A break that would leave a row or two for the next page is not worth one.
    if (breakRow >= rows - 2 || (breakRow + 2 < rows && IsRed(breakRow + 2))) {
        miBreakRow = 0;
        miNewPageNeeded = 0;
    }
}

void ReportPrinting::PrintRows() {
    const int rows = mGrid.Rows();
    bool newSegment = true;
    bool closed = false;
    bool underline = false;
    double separatorTop = mSink.currentY;
    QString mergedText;
    std::vector<bool> separator(mColumns.size(), false);
    bool boldItalic = false;
    QString text;
    long textWidth = 0;

    for (int r = 1; r < rows; ++r) {
        SetFontSize(8);
        mSink.LetEventsRun();
        const bool red = IsRed(r);
        if (red && !closed && r > 2) {
            mlSegmentBottom = Rounded(mSink.currentY);
            OutlineSegment();
            closed = true;
            mSink.EndLine();
            newSegment = true;
            underline = false;
        }
        if (!red) {
            closed = false;
        }
        if (newSegment) {
            miBreakRow = 0;
            EvaluateSpaceRequired(r);
            if (miNewPageNeeded == -1) {
                miNewPageNeeded = 0;
                PrintFooter();
                mSink.currentY = kTopOfLaterPages;
                PrintColumnTitles();
                separatorTop = mSink.currentY;
            }
            newSegment = false;
        }

        const bool merged = IsMerged(r);
        for (std::size_t k = 0; k < mColumns.size(); ++k) {
            const int c = mColumns[k].gridColumn;
            const long left = mColumns[k].left;
            const long width = mColumns[k].width;
            mSink.currentX = left + 25;
            const qint16 code = mGrid.ColAlignment(c);
            const int alignment = (code == 1 || code == 2) ? code : 0;
            const QString& cellText = mGrid.CellText(r, c);

            if (merged && k == 0) {
                // Counted as no width, the text is never cut letter by letter and runs across the
                // row from where its first column places it; it still stops short of the next text
                // the row prints (a total's value) and of the table's right edge.
                const double start = alignment == 1   ? left + width - 25.0
                                     : alignment == 2 ? left + width / 2.0
                                                      : left + 25.0;
                double end = mlPrintWidth;
                for (std::size_t j = 1; j < mColumns.size(); ++j) {
                    const QString& later = mGrid.CellText(r, mColumns[j].gridColumn);
                    if (later != cellText && !later.isEmpty()) {
                        end = mColumns[j].left;
                        break;
                    }
                }
                SetBoldItalic(true, true);
                text = CutToWidth(cellText, end - 25 - start);
                mergedText = cellText;
                textWidth = 0;
                boldItalic = true;
                if (r < rows - 2) {
                    underline = !mGrid.RowAt(r + 1).merged;
                }
            } else if (merged) {
                separator[k] = false;
                separatorTop = mSink.currentY + mLineHeight;
                if (cellText != mergedText) {
                    text = cellText;
                    mergedText.clear();
                    textWidth = Rounded(Width(text));
                } else {
                    text.clear();
                }
            } else {
                // Measured in the style the previous cell left.
                text = cellText;
                textWidth = Rounded(Width(text));
                separator[k] = true;
                boldItalic = false;
            }

            const bool tooWide = textWidth > width - 50;
            SetBoldItalic(boldItalic, boldItalic);
            if (tooWide) {
                // Letter by letter, each 10 twips closer than usual, until one letter before the edge.
                // A letter wider than "X" could pass that edge: the cut also stops before a letter
                // that would end beyond the margin a column keeps on its right.
                for (const QChar ch : text) {
                    if (mSink.currentX + Width(QString(ch)) > left + width - 25) {
                        break;
                    }
                    mSink.Print(QString(ch), false);
                    mSink.currentX -= 10;
                    if (mSink.currentX >= left + width - mLetterWidth) {
                        break;
                    }
                }
            } else {
                if (alignment == 1) {
                    mSink.currentX = left + width - textWidth - 25;
                } else if (alignment == 2) {
                    mSink.currentX = left + width / 2.0 - textWidth / 2.0;
                }
                mSink.Print(text, false);
            }
        }
        mSink.EndLine();
        const double rb = mSink.currentY;
        if (underline) {
            mSink.LetEventsRun();
            mSink.Line(kLeftMargin, rb, mlPrintWidth, rb);
        }
        for (std::size_t k = 1; k < mColumns.size(); ++k) {
            if (separator[k]) {
                mSink.LetEventsRun();
                mSink.Line(mColumns[k].left, separatorTop, mColumns[k].left, rb);
            }
        }
        if (r == miBreakRow) {
            mlSegmentBottom = Rounded(mSink.currentY);
            OutlineSegment();
            newSegment = true;
            PrintFooter();
            mSink.currentY = kTopOfLaterPages;
            PrintColumnTitles();
            separatorTop = mSink.currentY;
        }
    }
}

QString FooterDate(qint32 dayNumber) {
    const QDate date = DateFromDayNumber(dayNumber);
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(Platform::TheRegionalFormats().MonthAbbreviation(date.month()))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}
