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
    mSink.SetFont(PageFont{QStringLiteral("Arial"), 14, true, false});
    const double tw = mSink.TextWidth(mTitle);
    const long tx = Rounded(mW / 2.0 - Rounded(tw / 2));
    long r = Rounded(tx + tw + 400);
    mSink.currentX = tx;
    mSink.currentY = 500;
    mSink.Print(mTitle, true);

    SetFontSize(12);
    const double sw = mSink.TextWidth(mSubTitle);
    const long sx = Rounded(mW / 2.0 - Rounded(sw / 2));
    mSink.currentX = sx;
    mSink.Print(mSubTitle, true);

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
    mlPrintWidth = mColumns.empty() ? kLeftMargin : mColumns.back().left + mColumns.back().width;

    const auto elastic =
        std::find_if(mColumns.begin(), mColumns.end(), [](const PrintedColumn& c) { return c.elastic; });
    auto widenBy = [&](long change) {
        elastic->width += change;
        for (auto k = elastic + 1; k != mColumns.end(); ++k) {
            k->left += change;
        }
        mlPrintWidth = mW;
    };
    if (mlPrintWidth > mW && elastic != mColumns.end()) {
        widenBy(-(mlPrintWidth - mW));
    }
    if (mlPrintWidth < mW - 100 && elastic != mColumns.end()) {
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
        const QString& title = mGrid.CellText(0, column.gridColumn);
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
        const double room = dateLeft - space - mSink.currentX;
        while (!title.isEmpty() && mSink.TextWidth(title) > room) {
            title.chop(title.size() >= 2 && title.back().isLowSurrogate() ? 2 : 1);
        }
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
                text = cellText;
                mergedText = text;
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
                for (const QChar ch : text) {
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
