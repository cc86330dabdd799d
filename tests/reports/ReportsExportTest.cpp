// The report window's "Export results": the save dialog, the replace question, the layout by the
// name's ending, and failures, on a small report.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/ProgramState.h"
#include "reports/ReportExport.h"
#include "reports/ReportGrid.h"
#include "support/Fakes.h"
#include "support/ReportsProbe.h"
#include "support/WindowDriver.h"

namespace {

QByteArray Read(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as "(missing)", so a failed comparison tells an absent
    // file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Returns void because ASSERT_TRUE leaves the function with a bare return. The file closes at the
// end of the scope, so the bytes are written before an export looks at the path.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ReportsExport : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        grid.SetCols(2);
        grid.AddItem("Category\tHours", 0);
        grid.AddItem("Vacation\t12.00", 1);
        // The slash and the angle brackets are there on purpose: the save dialog must propose
        // "Cost_report _all_", with one underscore for each of them.
        grid.title = "Cost/report <all>";
        grid.subTitle = "Fiscal year 2026";
        window.ShowGrid(grid);
        window.show();
    }
    void Export(const std::optional<QString>& answer) {
        // The answer is queued first, since the click runs the export before it returns. A nullopt
        // is a cancelled dialog, an empty name ends the export too, and other text is the picked
        // path.
        platform.dialog->files.push_back(answer);
        Click(window, "cmdExportResults");
    }
    // The expected bytes come from the window's own grid, so a title edited in the window is in
    // them. The date line must equal the one the export writes.
    QByteArray Tab() const { return TabSeparatedText(ReportsProbe(window).Grid(), "Date: 2026/12/21"); }
    QByteArray Fixed() const { return FixedWidthText(ReportsProbe(window).Grid(), "Date: 2026/12/21"); }

    // The fakes are declared before the window, so they are in place when it is built and outlive
    // it.
    FakePlatform platform;
    ScriptedAnswerer answers;
    QTemporaryDir dir;
    ReportGrid grid;
    Reports window;
};

}  // namespace

TEST_F(ReportsExport, CancelIsSilentAndTheDialogProposesTheTitleInAFolderOfItsOwn) {
    const QString cwd = QDir::currentPath();
    Export(std::nullopt);
    EXPECT_TRUE(answers.messages.isEmpty());
    ASSERT_EQ(platform.dialog->titles.size(), 1);
    EXPECT_EQ(platform.dialog->titles[0], "Specify a file name and a directory for the results");
    EXPECT_EQ(platform.dialog->filters[0],
              "Text (Tab delimited)(*.txt)|*.txt|Formatted text (Space delimited)(*.prn)|*.prn");
    EXPECT_TRUE(platform.dialog->saveNames[0].endsWith("/Cost_report _all_"))
        << platform.dialog->saveNames[0].toStdString();
    EXPECT_EQ(QDir::currentPath(), cwd) << "the process's folder never changes";

    G().gsLanguage = QStringLiteral("French");
    Export(QString());  // an empty name ends it too
    EXPECT_EQ(platform.dialog->titles[1], "Sauvegarder rapport dans:");
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(ReportsExport, TheNamesEndingChoosesTheLayoutAndTheNameIsUsedAsPicked) {
    struct Case {
        const char* name;
        bool tab;
    };
    // "b.Txt" shows that case does not matter. ".csv" and a name without an ending get the
    // fixed-width layout, and reading back the same path shows that no ending was added.
    const Case cases[] = {{"a.txt", true}, {"b.Txt", true}, {"c.csv", false}, {"d.prn", false}, {"Cost report", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        Export(path);
        EXPECT_EQ(Read(path), c.tab ? Tab() : Fixed());
    }
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(ReportsProbe(window).ExportFileName(), dir.filePath("Cost report"));
    // The user's own title is what the file carries.
    window.findChild<QLineEdit*>("txtTitle")->setText("My title");
    Export(dir.filePath("e.txt"));
    // The text opens with the three-byte UTF-8 mark. The last escape ends at "M", which is no hex
    // digit.
    EXPECT_TRUE(Read(dir.filePath("e.txt")).startsWith("\xEF\xBB\xBFMy title\r\nFiscal year 2026\r\n"));
}

TEST_F(ReportsExport, AnExistingFileIsReplacedOnlyOnYes) {
    const QString path = dir.filePath("old.txt");
    Write(path, "old contents");
    answers.Click("No");
    Export(path);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Warning!...");
    EXPECT_EQ(answers.messages[0].text, path + "\r\n\r\nThis file already exists!\r\n\r\nReplace existing file?");
    EXPECT_EQ(answers.messages[0].buttons, 4);
    EXPECT_EQ(answers.messages[0].picture, 0);
    EXPECT_EQ(Read(path), "old contents");

    G().gsLanguage = QStringLiteral("French");
    answers.Click("Oui");
    Export(path);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "Avertissement!...");
    EXPECT_EQ(answers.messages[1].buttons, 9);
    EXPECT_EQ(Read(path), Tab());
}

TEST_F(ReportsExport, AFailedWriteShowsTheFileErrorAndLeavesNothingHalfWritten) {
    answers.Click(0);
    // This folder does not exist, so no replace question comes and the error is the first message.
    Export(dir.filePath("missing/report.txt"));
    // A folder picked as the file: the replace question, then the failure.
    answers.Click("Yes").Click(0);
    Export(dir.path());
    ASSERT_EQ(answers.messages.size(), 3);
    // Message 1 is the replace question for the folder; 0 and 2 are the two failures.
    for (int i : {0, 2}) {
        EXPECT_EQ(answers.messages[i].title, "Unable to proceed!...");
        EXPECT_EQ(answers.messages[i].picture, 4);
        EXPECT_TRUE(answers.messages[i].text.startsWith("The following error has occurred:\r\n\r\n"))
            << answers.messages[i].text.toStdString();
        // A nonzero error number, a colon and some text must follow the blank line.
        EXPECT_TRUE(answers.messages[i].text.contains(QRegularExpression("\r\n\r\n[1-9][0-9]*: .+")));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}
