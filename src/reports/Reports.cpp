#include "reports/Reports.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <map>

#include "core/MessageDoor.h"
#include "core/ProgramError.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "platform/Platform.h"
#include "platform/ReportPrinter.h"
#include "reports/ReportCellDelegate.h"
#include "reports/ReportExport.h"
#include "reports/ReportGridView.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTableModel.h"
#include "ui/WindowsToolkit.h"

namespace {

// The window's client area and its background (&H00BBGGRR: red 192, green 192, blue 0).
constexpr int kWidth = 9495;
constexpr int kHeight = 6435;
constexpr quint32 kBackground = 0x0000C0C0;
constexpr quint32 kRed = 0x000000FF;
constexpr quint32 kBlack = 0x00000000;

// The orientation picture: a standing page for portrait, a lying one for landscape.
constexpr int kOrientationLeft = 7560;
constexpr int kOrientationTop = 5490;
constexpr int kPortraitWidth = 480;
constexpr int kPortraitHeight = 585;
constexpr int kLandscapeWidth = 685;
constexpr int kLandscapeHeight = 480;

const QString kPictures = QStringLiteral(":/pictures/reports/");

struct Place {
    int left, top, width, height;
};

QFont SansSerif(double points, bool bold, bool italic = false) {
    return ProgramFont(QStringLiteral("MS Sans Serif"), points, bold, italic);
}

// Renders a picture at exactly the given size (stretched), sharp on high-density screens.
QPixmap Picture(const QString& name, QSize size, qreal ratio) {
    QImageReader reader(kPictures + name);
    reader.setScaledSize(size * ratio);
    QPixmap picture = QPixmap::fromImage(reader.read());
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace

Reports::Reports(QWidget* mainWindow)
    : ModalWindow(mainWindow), mMainWindow(mainWindow), mPrinter(Platform::MakeReportPrinter()) {
    BuildControls();
    ConnectHandlers();
    LoadCaptions();
    Form_Load();
}

// The view outlives the grid (the base class destroys the children after the members), and a
// shown window that is hidden on its way out still asks its header for sizes: the view lets go of
// the model while the grid is there.
Reports::~Reports() {
    flxgrdReport->setModel(nullptr);
}

void Reports::BuildControls() {
    setObjectName(QStringLiteral("Reports"));
    // A fixed dialog frame without minimise, maximise or close box; as a window owned by the main
    // window it stays out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(kWidth), Px(kHeight));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ProgramColor(kBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(SansSerif(8.25, false));

    auto titleBox = [this](const char* name, Place p) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(SansSerif(9.75, true));
        QPalette red = box->palette();
        red.setColor(QPalette::Text, ProgramColor(kRed));
        box->setPalette(red);
        PlaceTwips(box, p.left, p.top, p.width, p.height);
        return box;
    };
    auto label = [this](const char* name, Place p, Qt::Alignment alignment) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(alignment);
        l->setFont(SansSerif(9.75, true, true));
        QPalette black = l->palette();
        black.setColor(QPalette::WindowText, ProgramColor(kBlack));
        l->setPalette(black);
        PlaceTwips(l, p.left, p.top, p.width, p.height);
        return l;
    };
    auto image = [this](const char* name, Place p) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setScaledContents(true);
        PlaceTwips(l, p.left, p.top, p.width, p.height);
        return l;
    };
    auto button = [this](const char* name, Place p) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(SansSerif(8.25, true));
        b->setAutoDefault(false);
        PlaceTwips(b, p.left, p.top, p.width, p.height);
        return b;
    };

    txtTitle = titleBox("txtTitle", {45, 45, 9375, 375});
    txtSubTitle = titleBox("txtSubTitle", {45, 450, 4830, 375});
    imgCustomizeTitles = image("imgCustomizeTitles", {4950, 495, 480, 480});
    lblCustomizeTitles = label("lblCustomizeTitles", {5535, 405, 3840, 555}, Qt::AlignLeft | Qt::AlignVCenter);

    flxgrdReport = new ReportGridView(this);
    flxgrdReport->setObjectName(QStringLiteral("flxgrdReport"));
    flxgrdReport->setFont(SansSerif(ReportGrid::kDefaultFontSize, false));
    flxgrdReport->verticalHeader()->hide();
    flxgrdReport->verticalHeader()->setMinimumSectionSize(0);
    flxgrdReport->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    flxgrdReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxgrdReport->setSelectionMode(QAbstractItemView::SingleSelection);
    flxgrdReport->setWordWrap(false);
    flxgrdReport->setTextElideMode(Qt::ElideNone);
    flxgrdReport->setItemDelegate(new ReportCellDelegate(flxgrdReport));
    mModel = new ReportTableModel(mGrid, this);
    flxgrdReport->setModel(mModel);
    PlaceTwips(flxgrdReport, 45, 990, 9375, 4470);

    lblSuggestedPaperOrientation =
        label("lblSuggestedPaperOrientation", {90, 5625, 6495, 375}, Qt::AlignRight | Qt::AlignVCenter);
    imgPrintSettings = image("imgPrintSettings", {6930, 5535, 480, 480});
    imgOrientation = image("imgOrientation", {kOrientationLeft, kOrientationTop, kPortraitWidth, kPortraitHeight});
    imgOrientation->setFrameShape(QFrame::Box);
    cmdExportResults = button("cmdExportResults", {810, 6120, 2535, 285});
    cmdPrintReport = button("cmdPrintReport", {3510, 6120, 2535, 285});
    cmdExit = button("cmdExit", {6210, 6120, 2535, 285});

    const qreal ratio = devicePixelRatioF();
    imgCustomizeTitles->setPixmap(Picture(QStringLiteral("imgCustomizeTitles.svg"), imgCustomizeTitles->size(), ratio));
    imgPrintSettings->setPixmap(Picture(QStringLiteral("imgPrintSettings.svg"), imgPrintSettings->size(), ratio));
}

void Reports::ConnectHandlers() {
    connect(cmdExit, &QPushButton::clicked, this, &Reports::cmdEXIT_Click);
    connect(cmdPrintReport, &QPushButton::clicked, this, &Reports::cmdPrintReport_Click);
    connect(cmdExportResults, &QPushButton::clicked, this, &Reports::cmdExportResults_Click);
    connect(txtTitle, &QLineEdit::textChanged, this, &Reports::txtTitle_Change);
    connect(txtSubTitle, &QLineEdit::textChanged, this, &Reports::txtSubTitle_Change);
}

void Reports::LoadCaptions() {
    cmdExit->setText(Tr2(QStringLiteral("Exit"), QStringLiteral("Quitter")));
    cmdPrintReport->setText(Tr2(QStringLiteral("Print report"), QStringLiteral("Imprimer rapport")));
    cmdExportResults->setText(Tr2(QStringLiteral("Export results"), QStringLiteral("Exporter résultats")));
    lblSuggestedPaperOrientation->setText(
        Tr2(QStringLiteral("Suggested paper orientation for the report"),
            QStringLiteral("Orientation du papier suggérée pour le rapport imprimé")));
    lblCustomizeTitles->setText(
        Tr2(QStringLiteral("You may specify your own title and sub-title for the report."),
            QStringLiteral("Vous pouvez spécifier vos propres titres et sous-titres pour le rapport.")));
}

// Captions are set once, at load.
void Reports::Form_Load() {
    if (mMainWindow != nullptr) {
        move(mMainWindow->window()->pos());
    }
}

// The orientation picture follows the model: a standing page for portrait, a lying one otherwise.
void Reports::Form_Activate() {
    const bool portrait = mGrid.portrait;
    const int width = portrait ? kPortraitWidth : kLandscapeWidth;
    const int height = portrait ? kPortraitHeight : kLandscapeHeight;
    PlaceTwips(imgOrientation, kOrientationLeft, kOrientationTop, width, height);
    imgOrientation->setPixmap(
        Picture(QStringLiteral("imgOrientation.svg"), imgOrientation->contentsRect().size(), devicePixelRatioF()));
}

void Reports::ShowGrid(ReportGrid grid) {
    // The table model reads mGrid by reference: the grid is moved into it, never replaced.
    mGrid = std::move(grid);
    RefreshFromGrid();
    Form_Activate();
}

int Reports::ShowModal() {
    // Opened from a disabled main window, the window itself must take input.
    setEnabled(true);
    Form_Activate();
    return Modal::Exec(*this);
}

void Reports::RefreshFromGrid() {
    txtTitle->setText(mGrid.title);
    txtSubTitle->setText(mGrid.subTitle);
    txtSubTitle->setVisible(mGrid.subTitleShown);
    imgCustomizeTitles->setVisible(mGrid.titlesCustomizable);
    lblCustomizeTitles->setVisible(mGrid.titlesCustomizable);

    mModel->Reload();
    flxgrdReport->clearSpans();
    QHeaderView* header = flxgrdReport->horizontalHeader();
    header->setVisible(mModel->HasHeaderRow());
    if (mModel->HasHeaderRow()) {
        header->setFixedHeight(Px(mGrid.RowHeight(0)));
    }
    for (int c = 0; c < mGrid.Cols(); ++c) {
        const int extra =
            c == mGrid.Cols() - 1 && mGrid.ColWidth(c) > 0 ? ReportCellDelegate::TextMargins(flxgrdReport) : 0;
        header->resizeSection(c, Px(mGrid.ColWidth(c)) + extra);
    }

    // Most rows share one height: it becomes the default, and only the others are sized one by one.
    const int rows = mModel->rowCount();
    std::map<int, int> heightCounts;
    for (int r = 0; r < rows; ++r) {
        ++heightCounts[mGrid.RowHeight(mModel->GridRow(r))];
    }
    int commonHeight = ReportGrid::kDefaultRowHeight;
    int commonCount = 0;
    for (const auto& [height, count] : heightCounts) {
        if (count > commonCount) {
            commonHeight = height;
            commonCount = count;
        }
    }
    QHeaderView* rowHeader = flxgrdReport->verticalHeader();
    rowHeader->setDefaultSectionSize(Px(commonHeight));
    // Each row sized while the header paints works out where that row now stands on screen, which
    // adds up every row's height above it: a report with a total under each employee would cost in
    // proportion to the square of its rows. With the header's updates off, a resize only records
    // the height, and the view places the rows once afterwards.
    rowHeader->setUpdatesEnabled(false);
    const ScopeExit headerUpdates([rowHeader] { rowHeader->setUpdatesEnabled(true); });
    for (int r = 0; r < rows; ++r) {
        const int gridRow = mModel->GridRow(r);
        if (mGrid.RowHeight(gridRow) != commonHeight) {
            rowHeader->resizeSection(r, Px(mGrid.RowHeight(gridRow)));
        }
        if (mGrid.MergeCells() != 2 || !mGrid.MergeRow(gridRow)) {
            continue;
        }
        for (int c = 0; c < mGrid.Cols(); ++c) {
            const int span = mGrid.MergedSpan(gridRow, c);
            if (span > 1) {
                flxgrdReport->setSpan(r, c, 1, span);
            }
        }
    }
}

void Reports::txtTitle_Change(const QString& text) {
    mGrid.title = text;
}

void Reports::txtSubTitle_Change(const QString& text) {
    mGrid.subTitle = text;
}

void Reports::cmdEXIT_Click() {
    mbUnloaded = true;
    Close();
}

void Reports::SetCommandsEnabled(bool enabled) {
    cmdExit->setEnabled(enabled);
    cmdExportResults->setEnabled(enabled);
    cmdPrintReport->setEnabled(enabled);
}

void Reports::cmdPrintReport_Click() {
    if (IsBusy()) {
        return;
    }
    // Escape and the window manager's close wait until the print is over.
    Busy busy(*this);
    // Events run during the print: it works on the report as it stood at the click.
    const ReportGrid grid = mGrid;
    std::unique_ptr<PageSink> sink;
    try {
        sink = mPrinter->BeginJob();
        if (!sink) {
            return;
        }
        HourglassGuard hourglass;
        SetCommandsEnabled(false);
        const ScopeExit enableAgain([this] { SetCommandsEnabled(true); });
        ReportPrinting printing(grid, grid.title, grid.subTitle, FooterDate(Platform::TheClock().Today()), *sink);
        printing.PrintReport();
        sink->Finish();
    } catch (const ProgramError& error) {
        if (sink) {
            sink->Abort();
        }
        ShowMessageBox(Tr2(QStringLiteral("The following error has occurred:"),
                           QStringLiteral("L'erreur suivante est survenue:")) +
                           QStringLiteral("\r\n\r\n%1: %2").arg(error.Code()).arg(error.Text()),
                       Tr2(QStringLiteral("Unable to proceed!..."), QStringLiteral("Une erreur est survenue!...")), 0,
                       kPicturePaniquing);
    }
}

void Reports::cmdExportResults_Click() {
    const Busy busy(*this);
    // The program folder's Reports, else the user's home; the process's current folder never changes.
    const QString reports = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports"));
    const QString folder = QFileInfo(reports).isDir() ? reports : QDir::homePath();
    const std::optional<QString> chosen = Platform::TheCommonDialog().ShowSave(
        Tr2(QStringLiteral("Specify a file name and a directory for the results"),
            QStringLiteral("Sauvegarder rapport dans:")),
        QStringLiteral("Text (Tab delimited)(*.txt)|*.txt|Formatted text (Space delimited)(*.prn)|*.prn"),
        QDir(folder).filePath(ProposedExportFileName(mGrid.title)));
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    msExportFileName = *chosen;

    if (QFileInfo::exists(msExportFileName)) {
        const QString text =
            msExportFileName + QStringLiteral("\r\n\r\n") +
            Tr2(QStringLiteral("This file already exists!"), QStringLiteral("Ce rapport existe déjà!")) +
            QStringLiteral("\r\n\r\n") +
            Tr2(QStringLiteral("Replace existing file?"), QStringLiteral("Souhaitez-vous le remplacer?"));
        const qint16 answer =
            ShowMessageBox(text, Tr2(QStringLiteral("Warning!..."), QStringLiteral("Avertissement!...")),
                           IsEnglish() ? 4 : 9, kPictureWarning);
        // The file is replaced only after Yes: a box closed without a button leaves it as it is.
        if (answer != kAnswerCodeYes) {
            return;
        }
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    ScopeExit pointer([] { QApplication::restoreOverrideCursor(); });
    const QString dateLine =
        ExportDateLine(Platform::TheClock().Today(), Platform::TheRegionalFormats().DateSeparator());
    const QByteArray bytes = ExportLayoutForName(msExportFileName) == ExportLayout::TabSeparated
                                 ? TabSeparatedText(mGrid, dateLine)
                                 : FixedWidthText(mGrid, dateLine);
    // Written whole: a failure leaves an existing file as it was.
    if (const auto failure = WriteExportFile(msExportFileName, bytes)) {
        ShowMessageBox(Tr2(QStringLiteral("The following error has occurred:"),
                           QStringLiteral("L'erreur suivante est survenue:")) +
                           QStringLiteral("\r\n\r\n") + QString::number(failure->code) + QStringLiteral(": ") +
                           failure->text,
                       Tr2(QStringLiteral("Unable to proceed!..."), QStringLiteral("Une erreur est survenue!...")), 0,
                       kPicturePaniquing);
    }
}
