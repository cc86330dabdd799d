/*
 * Checks how a finished grid becomes export text and how that text reaches a file. The first two
 * tests start from one small cost report and compare its tab-separated and fixed-width renderings
 * with literal text, after the byte-order mark is checked and cut off. The third covers the layout
 * picked from a file's name and the name proposed from a title. The last writes real files in a
 * temporary folder, including two paths that cannot be written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/DayNumbers.h"
#include "reports/ReportExport.h"
#include "reports/ReportGrid.h"

namespace {

// The report of the worked example: a heading, two data rows and a total over the first two
// columns, below the column titles.
ReportGrid WorkedExample() {
    ReportGrid grid;
    grid.SetCols(3);
    grid.AddItem("Category\tHours\tCost", 0);
    grid.SetRowHeight(0, 700);
    // The merged text covers all three columns here; the total below covers two, which leaves its
    // third cell free for the amount.
    AddMergedRow(grid, MergedRowParameters{"SALES ... Day shift", 3, 12, -1, 0, ReportGrid::kHeadingColor, 400});
    grid.AddItem("Vacation\t12.00\t$240.00", grid.Rows() - 1);
    grid.AddItem("Sick\t3.50\t$70.00", grid.Rows() - 1);
    AddMergedRow(grid, MergedRowParameters{"TOTAL :", 2, 8, -1, 0, 0, 300});
    // Rows were inserted before the last one, so a blank row still closes the grid: the total is
    // at Rows() - 2, and the blank row is removed once the amount is set.
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(2);
    grid.SetText("$310.00");
    grid.RemoveItem(grid.Rows() - 1);
    grid.title = "Cost report";
    grid.subTitle = "Fiscal year 2000";
    return grid;
}

// The file's text after its byte-order mark, as UTF-8 bytes so a difference shows readably.
std::string Text(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    return bytes.mid(3).toStdString();
}

}  // namespace

TEST(ReportExport, TheWorkedExampleInBothLayouts) {
    const QString kDate = ExportDateLine(DateSerial(2000, 6, 1), "/");
    EXPECT_EQ(kDate, "Date: 2000/06/01");
    // The row of column titles is not exported. A merged text is written once, so two tabs stand
    // between the total's text and its amount.
    EXPECT_EQ(Text(TabSeparatedText(WorkedExample(), kDate)),
              "Cost report\r\nFiscal year 2000\r\nDate: 2000/06/01\r\n\r\nSALES ... Day shift\r\n"
              "Vacation\t12.00\t$240.00\r\nSick\t3.50\t$70.00\r\nTOTAL :\t\t$310.00\r\n");
    // A column is as wide as its longest text plus a space: 8 + 1 for Vacation, 5 + 1 for 12.00.
    // The total's merged text takes 1 + 9 + 6 = 16 characters.
    EXPECT_EQ(Text(FixedWidthText(WorkedExample(), kDate)),
              "Cost report\r\nFiscal year 2000\r\nDate: 2000/06/01\r\n\r\nSALES ... Day shift\r\n"
              "Vacation 12.00 $240.00 \r\nSick     3.50  $70.00  \r\nTOTAL :         $310.00 \r\n");
}

TEST(ReportExport, MissingTitlesQuotesUnwrittenRowsAndWidthsInCharacters) {
    ReportGrid grid = WorkedExample();
    // An empty title or subtitle gives no line at all, not a blank one.
    grid.subTitle.clear();
    grid.SetRowHeight(3, 299);  // a row exactly 299 twips high is never written
    grid.SetRow(2);
    grid.SetCol(0);
    grid.SetText("Congé \"long");  // an unbalanced quote, an accent
    grid.title = "=SUM(A1)";       // written as it stands
    EXPECT_EQ(Text(TabSeparatedText(grid, "Date: 2000-06-01")),
              "=SUM(A1)\r\nDate: 2000-06-01\r\n\r\nSALES ... Day shift\r\n"
              "\"Congé \"\"long\"\t12.00\t$240.00\r\nTOTAL :\t\t$310.00\r\n");
    // Fixed width counts characters, and the quote is left alone.
    EXPECT_EQ(Text(FixedWidthText(grid, "Date: 2000-06-01")),
              "=SUM(A1)\r\nDate: 2000-06-01\r\n\r\nSALES ... Day shift\r\n"
              "Congé \"long 12.00 $240.00 \r\nTOTAL :            $310.00 \r\n");  // 1 + 12 + 6
    grid.title.clear();
    EXPECT_EQ(Text(TabSeparatedText(grid, "Date: 2000.06.01")).substr(0, 21), "Date: 2000.06.01\r\n\r\nS");
}

TEST(ReportExport, LayoutByTheNamesEndingAndTheProposedName) {
    struct Case {
        const char* name;
        ExportLayout layout;
    };
    // The last letters decide, whatever their case and even without a dot, so atxt is
    // tab-separated.
    const Case cases[] = {{"a.txt", ExportLayout::TabSeparated},    {"a.Txt", ExportLayout::TabSeparated},
                          {"/x/y.TXT", ExportLayout::TabSeparated}, {"a.prn", ExportLayout::FixedWidth},
                          {"a.csv", ExportLayout::FixedWidth},      {"Cost report", ExportLayout::FixedWidth},
                          {"atxt", ExportLayout::TabSeparated}};
    for (const Case& c : cases) {
        EXPECT_EQ(ExportLayoutForName(c.name), c.layout) << c.name;
    }
    EXPECT_EQ(ProposedExportFileName(QString::fromUtf8("Coût <global> / a\\b:c*d?e\"f|g\th")),
              QString::fromUtf8("Coût _global_ _ a_b_c_d_e_f_g_h"));
}

TEST(ReportExport, AFileIsWrittenWholeOrLeftAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The result holds a failure, so false means that the file was written.
    EXPECT_FALSE(WriteExportFile(path, "new"));
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), "new");

    // A folder picked as the file, and a folder that does not exist.
    for (const QString& bad : {dir.path(), dir.filePath("missing/report.txt")}) {
        const auto failure = WriteExportFile(bad, "new");
        ASSERT_TRUE(failure) << bad.toStdString();
        EXPECT_NE(failure->code, 0);
        EXPECT_FALSE(failure->text.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}
