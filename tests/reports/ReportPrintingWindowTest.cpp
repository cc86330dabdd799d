#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>

#include "core/ProgramState.h"
#include "platform/ReportPrinter.h"
#include "reports/ReportPrinting.h"
#include "support/Fakes.h"
#include "support/RecordingPageSink.h"
#include "support/ReportsProbe.h"
#include "support/ScopedUmask.h"
#include "support/WindowDriver.h"
#include "ui/PrinterPageSink.h"

namespace {

// A printer whose dialog answers at once: with the sink `begin` makes, or cancelled when it makes none.
class ScriptedPrinter : public ReportPrinter {
public:
    explicit ScriptedPrinter(std::function<std::unique_ptr<PageSink>()> begin) : mBegin(std::move(begin)) {}
    std::unique_ptr<PageSink> BeginJob() override { return mBegin(); }

private:
    std::function<std::unique_ptr<PageSink>()> mBegin;
};

void InstallPrinter(std::function<std::unique_ptr<PageSink>()> begin) {
    Platform::InstallReportPrinterMaker([begin] { return std::make_unique<ScriptedPrinter>(begin); });
}

// Employees in departments: a heading each, then their rows.
ReportGrid MakeReport(int departments, int rowsEach) {
    ReportGrid grid;
    grid.SetCols(3);
    grid.SetRows(1);
    // The comment column stretches the table to the paper's width.
    grid.AddItem(QStringLiteral("Employee\tHours\tComment"), 0);
    grid.SetColAlignment(1, 1);
    for (int d = 1; d <= departments; ++d) {
        AddMergedRow(grid, MergedRowParameters{QStringLiteral("Department %1").arg(d), 3, 8, -1, 0, 255, 300});
        for (int i = 1; i <= rowsEach; ++i) {
            grid.AddItem(QStringLiteral("Employee %1-%2\t%3\t-").arg(d).arg(i, 3, 10, QLatin1Char('0')).arg(i),
                         grid.Rows() - 1);
        }
    }
    grid.title = QStringLiteral("Hours <by> employee & department");
    grid.subTitle = QStringLiteral("Fiscal year 2026");
    return grid;
}

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << process.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

class ReportPrintingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        main.show();
    }
    void TearDown() override { Platform::InstallReportPrinterMaker(nullptr); }

    std::unique_ptr<Reports> Show(ReportGrid grid) {
        auto w = std::make_unique<Reports>(&main);
        w->ShowGrid(std::move(grid));
        w->show();
        return w;
    }

    static void ExpectCommandsEnabled(const Reports& w) {
        for (const char* name : {"cmdExit", "cmdExportResults", "cmdPrintReport"}) {
            EXPECT_TRUE(w.findChild<QPushButton*>(name)->isEnabled()) << name;
        }
    }

    QMainWindow main;
};

TEST_F(ReportPrintingWindowTest, CancelPrintsNothingAndLeavesTheButtons) {
    int dialogs = 0;
    InstallPrinter([&dialogs]() -> std::unique_ptr<PageSink> {
        ++dialogs;
        return nullptr;
    });
    auto w = Show(MakeReport(1, 2));
    ASSERT_TRUE(Click(*w, QStringLiteral("cmdPrintReport")));
    EXPECT_EQ(dialogs, 1);
    ExpectCommandsEnabled(*w);
    EXPECT_FALSE(ReportsProbe(*w).IsUnloaded());
}

// A sink that looks at the window while the print runs, as the user could.
class WatchingSink : public RecordingPageSink {
public:
    // The sink goes with its job: what it recorded is copied into `kept` when the job is finished.
    WatchingSink(RecordingPageSink& kept, std::function<void()> watch)
        : RecordingPageSink(12240, 15840), mKept(kept), mWatch(std::move(watch)) {}
    void Finish() override {
        RecordingPageSink::Finish();
        mKept = *this;
    }
    void LetEventsRun() override {
        if (mWatch) {
            std::exchange(mWatch, nullptr)();
        }
    }

private:
    RecordingPageSink& mKept;
    std::function<void()> mWatch;
};

TEST_F(ReportPrintingWindowTest, WhileItPrintsTheCommandsAreOffAndTheWindowStays) {
    auto w = Show(MakeReport(2, 3));
    RecordingPageSink printed(0, 0);
    bool disabledWhilePrinting = false;
    InstallPrinter([&]() -> std::unique_ptr<PageSink> {
        return std::make_unique<WatchingSink>(printed, [&] {
            disabledWhilePrinting = true;
            for (const char* name : {"cmdExit", "cmdExportResults", "cmdPrintReport"}) {
                disabledWhilePrinting = disabledWhilePrinting && !w->findChild<QPushButton*>(name)->isEnabled();
            }
            w->reject();
            w->findChild<QLineEdit*>("txtTitle")->setText(QStringLiteral("Changed meanwhile"));
        });
    });
    // The window made its printer when it was built: build it again with the scripted one.
    w = Show(MakeReport(2, 3));
    ASSERT_TRUE(Click(*w, QStringLiteral("cmdPrintReport")));
    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_FALSE(ReportsProbe(*w).IsUnloaded());
    EXPECT_TRUE(w->isVisible());
    ExpectCommandsEnabled(*w);
    EXPECT_TRUE(printed.finished);
    EXPECT_NE(printed.FindText(0, QStringLiteral("Hours <by> employee & department")), nullptr);
    EXPECT_EQ(printed.FindText(0, QStringLiteral("Changed meanwhile")), nullptr);
}

TEST_F(ReportPrintingWindowTest, APdfThatCannotBeWrittenShowsTheErrorAndLeavesNoFile) {
    QTemporaryDir dir;
    // A folder inside a plain file can be written by nobody.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString target = dir.filePath(QStringLiteral("plain/report.pdf"));
    printer.setOutputFileName(target);
    InstallPrinter([&printer] { return std::make_unique<PrinterPageSink>(printer); });

    struct Case {
        const char* language;
        QString title, text;
    };
    for (const Case& c : {Case{"English", "Unable to proceed!...", "The following error has occurred:"},
                          Case{"French", "Une erreur est survenue!...", "L'erreur suivante est survenue:"}}) {
        SCOPED_TRACE(c.language);
        G().gsLanguage = QString::fromLatin1(c.language);
        auto w = Show(MakeReport(1, 2));
        ScriptedAnswerer answers;
        answers.Click(0);
        ASSERT_TRUE(Click(*w, QStringLiteral("cmdPrintReport")));
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, c.title);
        EXPECT_TRUE(answers.messages[0].text.startsWith(c.text + QStringLiteral("\r\n\r\n75: ")))
            << answers.messages[0].text.toStdString();
        EXPECT_EQ(answers.messages[0].picture, 4);
        EXPECT_TRUE(answers.Done());
        ExpectCommandsEnabled(*w);
        EXPECT_FALSE(QFile::exists(target));
        // The dialog would show the file the user chose.
        EXPECT_EQ(printer.outputFileName(), target);
    }
}

// A device or a pipe chosen as the PDF's file is refused with the failed print's message, and is
// still there as it was: nothing is written into it, nor renamed over it.
TEST_F(ReportPrintingWindowTest, APdfTargetThatIsNotARegularFileIsRefusedAndLeftAlone) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The device is reached through a link in the test's own folder, so the device itself is never
    // at risk.
    const QString device = dir.filePath(QStringLiteral("device.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), device));
    const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));

    for (const QString& target : {pipe, device, folder}) {
        SCOPED_TRACE(target.toStdString());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        InstallPrinter([&printer] { return std::make_unique<PrinterPageSink>(printer); });
        auto w = Show(MakeReport(1, 2));
        ScriptedAnswerer answers;
        answers.Click(0);
        ASSERT_TRUE(Click(*w, QStringLiteral("cmdPrintReport")));
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
        EXPECT_TRUE(
            answers.messages[0].text.startsWith(QStringLiteral("The following error has occurred:\r\n\r\n75: ")))
            << answers.messages[0].text.toStdString();
        EXPECT_EQ(answers.messages[0].picture, 4);
        EXPECT_TRUE(answers.Done());
        ExpectCommandsEnabled(*w);
        EXPECT_EQ(printer.outputFileName(), target);
    }
    struct stat pipeStatus {};
    ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &pipeStatus), 0);
    EXPECT_TRUE(S_ISFIFO(pipeStatus.st_mode));
    EXPECT_EQ(QFileInfo(device).symLinkTarget(), QStringLiteral("/dev/null"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // No temporary printout is left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"device.pdf", "folder.pdf", "pipe.pdf"}));
}

// The whole way into a PDF file: the pages' texts as a reader of the file sees them. Which rows
// fall on which page comes from the same layout recorded with the printer's own measures.
TEST_F(ReportPrintingWindowTest, PrintsAMultiPageReportIntoAPdfFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setOutputFileName(target);
    InstallPrinter([&printer] { return std::make_unique<PrinterPageSink>(printer); });

    const ReportGrid grid = MakeReport(3, 45);
    auto w = Show(grid);
    ASSERT_TRUE(Click(*w, QStringLiteral("cmdPrintReport")));
    ExpectCommandsEnabled(*w);

    QPrinter measuring(QPrinter::HighResolution);
    measuring.setOutputFormat(QPrinter::PdfFormat);
    const double scale = measuring.resolution() / 1440.0;
    RecordingPageSink expected(12240, 15840);
    auto font = [](const PageFont& f) {
        QFont q(f.name);
        q.setPointSizeF(f.size);
        q.setBold(f.bold);
        q.setItalic(f.italic);
        return q;
    };
    expected.SetMeasurers(
        [&](const PageFont& f, const QString& t) {
            return QFontMetricsF(font(f), &measuring).horizontalAdvance(t) / scale;
        },
        [&](const PageFont& f, const QString&) { return QFontMetricsF(font(f), &measuring).height() / scale; });
    ReportPrinting(grid, grid.title, grid.subTitle, QStringLiteral("01-Jan-2026"), expected).PrintReport();
    const int pages = expected.endedPages;
    ASSERT_GE(pages, 3);

    const QString info = RunTool(QStringLiteral("pdfinfo"), {target});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << info.toStdString();
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {target});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();

    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString n = QString::number(page);
        const QString text = RunTool(QStringLiteral("pdftotext"), {"-layout", "-f", n, "-l", n, target, "-"});
        EXPECT_TRUE(text.contains(QStringLiteral("Page ") + n)) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Fiscal year 2026")), page == 1);
        EXPECT_TRUE(text.contains(QStringLiteral("Hours <by> employee & department")));
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString& row = grid.CellAt(r, 0).text;
            if (row.startsWith(QLatin1String("Employee "))) {
                EXPECT_EQ(text.contains(row + QLatin1Char(' ')), expected.FindText(page - 1, row) != nullptr)
                    << row.toStdString();
            }
        }
    }
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The printer's sink that notes, each time the print lets the window breathe, the permission bits of
// the temporary files beside the chosen PDF.
class ModeWatchingPrinterSink : public PrinterPageSink {
public:
    ModeWatchingPrinterSink(QPrinter& printer, QString folder, QList<mode_t>& modes)
        : PrinterPageSink(printer), mFolder(std::move(folder)), mModes(modes) {}
    void LetEventsRun() override {
        for (const QString& name : QDir(mFolder).entryList({".report.pdf.*"}, QDir::Files | QDir::Hidden)) {
            mModes << PermissionBits(QDir(mFolder).filePath(name)).value_or(0);
        }
        PrinterPageSink::LetEventsRun();
    }

private:
    QString mFolder;
    QList<mode_t>& mModes;
};

// A report printed into a PDF file is the user's file, with the permissions the user's umask gives a
// new one; while it is being printed its temporary file is the owner's alone.
TEST_F(ReportPrintingWindowTest, APrintedPdfTakesTheUmasksPermissionsOnlyOnceItIsWhole) {
    struct Case {
        mode_t umask;
        mode_t expected;
    };
    for (const Case& c : {Case{022, 0644}, Case{077, 0600}}) {
        SCOPED_TRACE(c.umask);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("report.pdf"));
        ScopedUmask mask(c.umask);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        QList<mode_t> temporaryModes;
        InstallPrinter([&] { return std::make_unique<ModeWatchingPrinterSink>(printer, dir.path(), temporaryModes); });
        auto w = Show(MakeReport(2, 40));
        ASSERT_TRUE(Click(*w, QStringLiteral("cmdPrintReport")));
        ExpectCommandsEnabled(*w);
        EXPECT_EQ(PermissionBits(target), c.expected);
        ASSERT_FALSE(temporaryModes.isEmpty());
        EXPECT_EQ(temporaryModes, QList<mode_t>(temporaryModes.size(), 0600));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
    }
}

}  // namespace
