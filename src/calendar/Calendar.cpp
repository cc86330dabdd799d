/*
 * Builds the main window, wires its controls to their handlers and runs its life from loading to
 * closing. The constructor makes the widgets before it connects them; the owner then sets doors
 * and duties and calls Form_Load, which runs LoadSteps inside Trapped, so a failing step ends in a
 * message and the window still appears. Form_Activate, reached through a hook that one Calendar at
 * a time owns, carries out a requested exit. Closing takes two passes: closeEvent refuses until
 * Unload has set mUnloading, and a refused close leads to the Quit question unless an operation is
 * in progress. The numeric flags use -1 for true.
 */
#include "calendar/Calendar.h"
#include "categories/CategoriesDoor.h"
#include "categories/EntitlementsDoor.h"
#include "fiscal_years/FiscalYearsDoor.h"
#include "fiscal_years/YearEndClosing.h"
#include "records/RecordWindowDoor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "calendar/CalendarIcons.h"
#include "calendar/CalendarTexts.h"
#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ErrorTexts.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "security/SecurityMenu.h"
#include "ui/ClickLabel.h"
#include "ui/OutlineShape.h"
#include "ui/SelectionComboBox.h"
#include "ui/WindowPrinter.h"
#include "ui/WindowsToolkit.h"

namespace {

// The client area: the twelve blocks with their margins, the icon row above, the buttons below.
constexpr int kWindowWidthTwips = 9375;
constexpr int kWindowHeightTwips = 6135;
// The button row ends at 5655 + 375 = 6030, which leaves 105 twips below it in a client area 6135
// high.
constexpr int kButtonTop = 5655;
constexpr int kButtonHeight = 375;
// At rest the progress box ends at 4680 + 465 = 5145. SetProgressHeight can make it 975 twips high
// before it reaches the buttons at 5655.
constexpr int kProgressTop = 4680;
constexpr int kProgressRestHeight = 465;

constexpr quint32 kWindowBackground = 0x80000005;
constexpr quint32 kWindowText = 0x80000008;

// The icon row along the top of the window, each 915 x 735 twips at top 0: the left edge of each
// icon, in the order of CalendarIcons::kNames.
constexpr int kIconLefts[] = {45, 1035, 1935, 2835, 3735, 4725, 5625, 6525, 7425, 8415};
// Names and left edges are walked with one index, so a missing entry must stop the build. The
// order is not checked here: two swapped edges would still compile.
static_assert(std::size(kIconLefts) == CalendarIcons::kNames.size());
constexpr int kIconWidth = 915;
constexpr int kIconHeight = 735;

QFont CellFont() {
    return ProgramFont(QStringLiteral("MS Sans Serif"), 8);
}

// The position and size are in twips, relative to the parent. Plain text keeps Qt from reading a
// name or caption that contains markup characters as rich text.
QLabel* MakeLabel(QWidget* parent, const QString& name, int l, int t, int w, int h,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    label->setFont(CellFont());
    PlaceTwips(label, l, t, w, h);
    return label;
}

// Takes no top or height: the buttons share one row, so moving the row means changing kButtonTop
// alone.
QPushButton* MakeButton(QWidget* parent, const QString& name, int l, int w) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFont(CellFont());
    PlaceTwips(button, l, kButtonTop, w, kButtonHeight);
    return button;
}

// The fixed top of 900 is where the captions end (735 + 165). NoInsert keeps text typed into the
// editable box from becoming a new list entry.
QComboBox* MakeCombo(QWidget* parent, const QString& name, int l, int w) {
    auto* box = new SelectionComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFont(CellFont());
    PlaceTwips(box, l, 900, w, 315);
    return box;
}

// The box comes back hidden and without a place; the caller has to position it.
QPlainTextEdit* MakeTextBox(QWidget* parent, const QString& name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // Texts the program writes: the tab key passes them by.
    box->setFocusPolicy(Qt::NoFocus);
    box->setFont(CellFont());
    box->hide();
    return box;
}

}  // namespace

// The doors and duties start as do-nothing objects, so the window can be used before its owner
// sets the real ones.
Calendar::Calendar(QWidget* parent)
    : QMainWindow(parent),
      mDuties(std::make_unique<CalendarDuties>()),
      mFiscalYearsDoor(std::make_unique<NoFiscalYearsWindow>()),
      mYearEndClosing(std::make_unique<NoYearEndClosing>()),
      mCategoriesDoor(std::make_unique<NoCategoriesWindow>()),
      mEntitlementsDoor(std::make_unique<NoEntitlementsWindow>()) {
    setObjectName(QStringLiteral("Calendar"));
    SetRecordWindowDoor(nullptr);
    // Before the first caption update the title is a single blank.
    setWindowTitle(QStringLiteral(" "));
    // The controls must exist before ConnectHandlers, which reads the name of each icon and
    // connects to the widgets through their member pointers.
    BuildControls();
    BuildMenus();
    ConnectHandlers();
    BuildDatePopup();
    // The zoomed views make their own controls beside the year view's; tests put others in their place.
    MakeZoomedViews();
    adjustSize();
    setFixedSize(sizeHint());

    // The hook is held outside the window and may be called after it is gone. The QPointer then
    // turns null and the call does nothing, where a plain this would dangle.
    QPointer<Calendar> self(this);
    Modal::SetActivationHook([self] {
        if (self) {
            self->Form_Activate();
        }
    });
    // Set together with the hook: the latest window built owns it, and an older one must not clear
    // it.
    HookOwner() = this;
}

Calendar::~Calendar() {
    // A newer main window (a test's second one) keeps its own hook.
    if (HookOwner() == this) {
        Modal::SetActivationHook({});
        HookOwner() = nullptr;
    }
}

// Returns a reference to one static pointer shared by all instances, so callers can assign to it.
// It is null until a first window is built and again once the owner closes.
Calendar*& Calendar::HookOwner() {
    static Calendar* owner = nullptr;
    return owner;
}

// Null brings back the do-nothing duties, so mDuties can be called without a check; the four
// setters below keep the same rule. The former object is destroyed here. Real duties must be set
// before Form_Load, which already calls them.
void Calendar::SetDuties(std::unique_ptr<CalendarDuties> duties) {
    mDuties = duties ? std::move(duties) : std::make_unique<CalendarDuties>();
}

void Calendar::SetFiscalYearsDoor(std::unique_ptr<FiscalYearsDoor> door) {
    mFiscalYearsDoor = door ? std::move(door) : std::make_unique<NoFiscalYearsWindow>();
}

void Calendar::SetCategoriesDoor(std::unique_ptr<CategoriesDoor> door) {
    mCategoriesDoor = door ? std::move(door) : std::make_unique<NoCategoriesWindow>();
}

void Calendar::SetEntitlementsDoor(std::unique_ptr<EntitlementsDoor> door) {
    mEntitlementsDoor = door ? std::move(door) : std::make_unique<NoEntitlementsWindow>();
}

void Calendar::SetYearEndClosing(std::unique_ptr<YearEndClosing> closing) {
    mYearEndClosing = closing ? std::move(closing) : std::make_unique<NoYearEndClosing>();
}

// Children made later lie above earlier ones, and the boxes that must cover others are raised at
// the end. The members set here are used by ConnectHandlers without a null check.
void Calendar::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CalendarClientArea"));
    setCentralWidget(central);
    central->setFixedSize(Px(kWindowWidthTwips), Px(kWindowHeightTwips));

    BuildGrid();

    // The icons' members, in the order of CalendarIcons::kNames.
    ClickLabel* Calendar::*const iconMembers[] = {&Calendar::imgZOOM,          &Calendar::imgVACATION,
                                                  &Calendar::imgSICK,          &Calendar::imgDOCTOR,
                                                  &Calendar::imgPERSONAL_TIME, &Calendar::imgTIME_ACCUMULATED,
                                                  &Calendar::imgTIME_CLAIMED,  &Calendar::imgTIME_PAID,
                                                  &Calendar::imgTIME_BORROWED, &Calendar::imgUPDATE_HOLIDAYS};
    static_assert(std::size(iconMembers) == CalendarIcons::kNames.size());
    // One index ties name, left edge and member together: i = 2 places imgSICK at 1935. A new icon
    // needs its entry at the same position in the three lists.
    for (size_t i = 0; i < CalendarIcons::kNames.size(); ++i) {
        auto* image = new ClickLabel(central);
        image->setObjectName(QString::fromLatin1(CalendarIcons::kNames[i]));
        image->setAlignment(Qt::AlignCenter);
        PlaceTwips(image, kIconLefts[i], 0, kIconWidth, kIconHeight);
        // The picture gets 915 - 120 = 795 by 735 - 120 = 615 twips at most, so the centred
        // drawing keeps at least 60 twips clear on each side for the outline.
        image->setPixmap(Picture(image->objectName(), kIconWidth - 120, kIconHeight - 120));
        this->*iconMembers[i] = image;
    }
    shpOUTLINE_IMAGE = new OutlineShape(central);
    shpOUTLINE_IMAGE->setObjectName(QStringLiteral("shpOUTLINE_IMAGE"));
    shpOUTLINE_IMAGE->SetBorder(ProgramColor(0x0000FF), 1);
    PlaceTwips(shpOUTLINE_IMAGE, 45, 0, kIconWidth, kIconHeight);
    shpOUTLINE_IMAGE->hide();

    lblDEPARTMENT = MakeLabel(central, QStringLiteral("lblDEPARTMENT"), 90, 735, 2625, 165);
    lblEMPLOYEES = MakeLabel(central, QStringLiteral("lblEMPLOYEES"), 2790, 735, 2490, 165);
    lblCATEGORY = MakeLabel(central, QStringLiteral("lblCATEGORY"), 5355, 735, 2310, 165);
    cboDEPARTMENTS = MakeCombo(central, QStringLiteral("cboDEPARTMENTS"), 90, 2625);
    cboEMPLOYEES = MakeCombo(central, QStringLiteral("cboEMPLOYEES"), 2790, 2490);
    cboCATEGORIES = MakeCombo(central, QStringLiteral("cboCATEGORIES"), 5355, 2310);
    lblANNUAL_TOTAL = MakeLabel(central, QStringLiteral("lblANNUAL_TOTAL"), 7740, 735, 1545, 165, Qt::AlignCenter);
    lblANNUAL_TOTAL_TIME =
        MakeLabel(central, QStringLiteral("lblANNUAL_TOTAL_TIME"), 7740, 900, 1545, 315, Qt::AlignCenter);
    lblANNUAL_TOTAL_TIME->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this the label would not paint the Window colour set below and the parent's
    // background would show through.
    lblANNUAL_TOTAL_TIME->setAutoFillBackground(true);
    {
        QPalette pal = lblANNUAL_TOTAL_TIME->palette();
        pal.setColor(QPalette::Window, ProgramColor(kWindowBackground));
        lblANNUAL_TOTAL_TIME->setPalette(pal);
    }

    // The record buttons are wide enough for the longest caption, "Enlever absence(s)"; the row
    // takes the room that was left before Quit.
    cmdPREVIOUS_YEAR = MakeButton(central, QStringLiteral("cmdPREVIOUS_YEAR"), 90, 600);
    // Neighbours stand 75 twips apart: this one ends at 765 + 1650 = 2415 and the next starts at
    // 2490. Widening one means moving those to its right; the gap before Quit is 165.
    cmdCREATE_RECORDS = MakeButton(central, QStringLiteral("cmdCREATE_RECORDS"), 765, 1650);
    cmdMODIFY_RECORDS = MakeButton(central, QStringLiteral("cmdMODIFY_RECORDS"), 2490, 1650);
    cmdREMOVE_RECORDS = MakeButton(central, QStringLiteral("cmdREMOVE_RECORDS"), 4215, 1650);
    cmdCANCEL = MakeButton(central, QStringLiteral("cmdCANCEL"), 5940, 1200);
    cmdNEXT_YEAR = MakeButton(central, QStringLiteral("cmdNEXT_YEAR"), 7215, 600);
    cmdQUIT = MakeButton(central, QStringLiteral("cmdQUIT"), 7980, 1305);
    cmdPREVIOUS_YEAR->setText(QStringLiteral("<<"));
    cmdNEXT_YEAR->setText(QStringLiteral(">>"));
    for (QPushButton* b : {cmdCREATE_RECORDS, cmdMODIFY_RECORDS, cmdREMOVE_RECORDS, cmdCANCEL}) {
        b->setEnabled(false);
    }

    // The instructions of a picking mode cover the icon row and the boxes, which the mode locks.
    txtINSTRUCTIONS = MakeTextBox(central, QStringLiteral("txtINSTRUCTIONS"));
    PlaceTwips(txtINSTRUCTIONS, 90, 0, 9195, 1185);
    {
        QPalette pal = txtINSTRUCTIONS->palette();
        pal.setColor(QPalette::Base, ProgramColor(0x0000FF));
        pal.setColor(QPalette::Text, ProgramColor(0xFFFFFF));
        txtINSTRUCTIONS->setPalette(pal);
        txtINSTRUCTIONS->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 10, true));
    }
    txtProgress = MakeTextBox(central, QStringLiteral("txtProgress"));
    // The program's texts wrap at the box's width: a scroll bar would only cover the line.
    txtProgress->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceTwips(txtProgress, 90, kProgressTop, 9195, kProgressRestHeight);
    {
        // The progress line is read while the window is disabled for a long step: it keeps its colours.
        QPalette pal = txtProgress->palette();
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::WindowText}) {
            // Copies the active colour into the disabled group, which Qt uses as soon as
            // SetMainWindowEnabled(false) greys the window.
            pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
        }
        txtProgress->setPalette(pal);
    }

    picZoomOnDate = new QFrame(central);
    picZoomOnDate->setObjectName(QStringLiteral("picZoomOnDate"));
    picZoomOnDate->setFrameStyle(QFrame::Box | QFrame::Plain);
    picZoomOnDate->setAutoFillBackground(true);
    {
        QPalette pal = picZoomOnDate->palette();
        pal.setColor(QPalette::Window, ProgramColor(0x80FFFF));
        picZoomOnDate->setPalette(pal);
    }
    PlaceTwips(picZoomOnDate, 0, 0, 2175, 2400);
    picZoomOnDate->hide();
    // A child of picZoomOnDate, not of the client area: its position counts from the frame's
    // corner, and it moves and hides with the frame.
    lblZoomOnDateTitle = MakeLabel(picZoomOnDate, QStringLiteral("lblZoomOnDateTitle"), 60, 45, 2055, 195);

    auto makeMark = [central, this](const QString& name, int w, int h) {
        auto* mark = new ClickLabel(central);
        mark->setObjectName(name);
        mark->setAlignment(Qt::AlignCenter);
        PlaceTwips(mark, 0, 0, w, h);
        // The picture's name is the part before the underscore: picSUN_0 gives picSUN, which
        // IconPath knows. The full object name would find no picture.
        mark->setPixmap(Picture(name.section(QLatin1Char('_'), 0, 0), w, h));
        mark->hide();
        return mark;
    };
    picSUN0 = makeMark(QStringLiteral("picSUN_0"), 150, 150);
    picREMOVE0 = makeMark(QStringLiteral("picREMOVE_0"), 330, 210);

    // Made but not started here. The load steps start it once the window is shown, so the deferred
    // duties do not run against a half-built window.
    timTIMER = new QTimer(this);
    timTIMER->setObjectName(QStringLiteral("timTIMER"));
    timTIMER->setInterval(10);

    // Each raise puts its widget on top, so the order counts: the date zoom ends above the
    // progress line, and that above the instructions.
    txtINSTRUCTIONS->raise();
    txtProgress->raise();
    picZoomOnDate->raise();
}

// An unknown name and a file that cannot be read both give an empty pixmap, so a missing picture
// leaves a blank control instead of stopping the window. The aspect ratio is kept, so the result
// can be smaller than the box in one direction.
QPixmap Calendar::Picture(const QString& controlName, int widthTwips, int heightTwips) const {
    const QString path = IconPath(controlName);
    if (path.isEmpty()) {
        return {};
    }
    QPixmap picture(path);
    if (picture.isNull()) {
        return {};
    }
    return picture.scaled(Px(widthTwips), Px(heightTwips), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Gives an empty path for names outside the two lists, and callers test for that. For example,
// picSUN becomes :/pictures/calendar/picSUN.svg.
QString Calendar::IconPath(const QString& controlName) const {
    // The icons and the three pictures of the suns and the removal mark.
    static const QStringList pictures = {"picSUN", "picREMOVE", "picLargeSun"};
    if (!CalendarIcons::IsIcon(controlName) && !pictures.contains(controlName)) {
        return {};
    }
    return QStringLiteral(":/pictures/calendar/%1.svg").arg(controlName);
}

// Finds a selection box by its object name and returns null for other names, so the caller must
// check. The names set in BuildControls are therefore part of the contract.
QWidget* Calendar::SelectionBoxWidget(const QString& controlName) {
    for (QComboBox* box : {cboDEPARTMENTS, cboEMPLOYEES, cboCATEGORIES}) {
        if (box != nullptr && box->objectName() == controlName) {
            return box;
        }
    }
    return nullptr;
}

// Standard categories 1 to 4 borrow the picture of their icon in the top row; other numbers have
// none and give an empty path.
QString Calendar::CategoryIconPath(int standardCategory) const {
    switch (standardCategory) {
        case 1:
            return IconPath(QStringLiteral("imgVACATION"));
        case 2:
            return IconPath(QStringLiteral("imgSICK"));
        case 3:
            return IconPath(QStringLiteral("imgDOCTOR"));
        case 4:
            return IconPath(QStringLiteral("imgPERSONAL_TIME"));
        default:
            return {};
    }
}

// The index is captured by value, since it has to outlive this call: the same three handlers serve
// the cells and learn from it which one was meant. With this as receiver, the connections end with
// the window.
void Calendar::ConnectToDateCell(ClickLabel* label, int index) {
    connect(label, &ClickLabel::clicked, this, [this, index] {
        Trapped(QStringLiteral("selecting a date"), QString::fromUtf8("le programme sélectionnait une date"),
                [this, index] { lblDATE_Click(index); });
    });
    connect(label, &ClickLabel::doubleClicked, this, [this, index] {
        Trapped(QStringLiteral("selecting a date"), QString::fromUtf8("le programme sélectionnait une date"),
                [this, index] { lblDATE_DblClick(index); });
    });
    connect(label, &ClickLabel::mouseMoved, this, [this, index] {
        Trapped(QStringLiteral("showing the records of a date"),
                QString::fromUtf8("le programme affichait les absences d'une date"),
                [this, index] { lblDATE_MouseMove(index); });
    });
}

// The handlers connected here run inside Trapped because an exception must not travel through Qt's
// signal delivery. New connections need the same wrapping.
void Calendar::ConnectHandlers() {
    for (int i = 0; i < YearGrid::kCells; ++i) {
        ConnectToDateCell(lblDATE[static_cast<size_t>(i)], i);
    }

    struct IconHandler {
        ClickLabel* icon;
        void (Calendar::*handler)();
    };
    // Each row carries its own icon, so the order here is free, unlike the lists in BuildControls.
    const IconHandler icons[] = {
        {imgZOOM, &Calendar::imgZOOM_Click},
        {imgVACATION, &Calendar::imgVACATION_Click},
        {imgSICK, &Calendar::imgSICK_Click},
        {imgDOCTOR, &Calendar::imgDOCTOR_Click},
        {imgPERSONAL_TIME, &Calendar::imgPERSONAL_TIME_Click},
        {imgTIME_ACCUMULATED, &Calendar::imgTIME_ACCUMULATED_Click},
        {imgTIME_BORROWED, &Calendar::imgTIME_BORROWED_Click},
        {imgTIME_CLAIMED, &Calendar::imgTIME_CLAIMED_Click},
        {imgTIME_PAID, &Calendar::imgTIME_PAID_Click},
        {imgUPDATE_HOLIDAYS, &Calendar::imgUPDATE_HOLIDAYS_Click},
    };
    for (const IconHandler& h : icons) {
        // Copied out of the row because the table is gone when this method returns, while the
        // lambdas live as long as the connections.
        const auto handler = h.handler;
        const QString name = h.icon->objectName();
        connect(h.icon, &ClickLabel::clicked, this, [this, handler] {
            Trapped(QStringLiteral("changing the selection"), QString::fromUtf8("le programme changeait la sélection"),
                    [this, handler] { (this->*handler)(); });
        });
        connect(h.icon, &ClickLabel::mouseMoved, this, [this, name] {
            Trapped(QStringLiteral("changing the selection"), QString::fromUtf8("le programme changeait la sélection"),
                    [this, name] { Icon_MouseMove(name); });
        });
    }

    struct ButtonHandler {
        QPushButton* button;
        void (Calendar::*handler)();
        const char* english;
        const char* french;
    };
    // The two texts name the operation in the error message, in English and French. They complete
    // a sentence there, which is why they begin in lower case.
    const ButtonHandler buttons[] = {
        {cmdNEXT_YEAR, &Calendar::cmdNEXT_YEAR_Click, "loading the next fiscal year",
         "le programme chargeait l'année fiscale suivante"},
        {cmdPREVIOUS_YEAR, &Calendar::cmdPREVIOUS_YEAR_Click, "loading the previous fiscal year",
         "le programme chargeait l'année fiscale précédente"},
        {cmdCREATE_RECORDS, &Calendar::cmdCREATE_RECORDS_Click, "creating attendance records",
         "le programme créait des absences"},
        {cmdMODIFY_RECORDS, &Calendar::cmdMODIFY_RECORDS_Click, "modifying an attendance record",
         "le programme modifiait une absence"},
        {cmdREMOVE_RECORDS, &Calendar::cmdREMOVE_RECORDS_Click, "removing attendance records",
         "le programme enlevait des absences"},
        {cmdCANCEL, &Calendar::cmdCancel_Click, "cancelling the operation", "le programme annulait l'opération"},
        {cmdQUIT, &Calendar::cmdQuit_Click, "closing the program", "le programme se fermait"},
    };
    for (const ButtonHandler& b : buttons) {
        const auto handler = b.handler;
        // The literals hold accented letters in UTF-8, so they are converted as such and stored in
        // the lambda as finished strings.
        const QString en = QString::fromUtf8(b.english);
        const QString fr = QString::fromUtf8(b.french);
        connect(b.button, &QPushButton::clicked, this,
                [this, handler, en, fr] { Trapped(en, fr, [this, handler] { (this->*handler)(); }); });
    }

    connect(timTIMER, &QTimer::timeout, this, [this] {
        Trapped(QStringLiteral("carrying out the deferred duties"),
                QString::fromUtf8("le programme exécutait les tâches différées"), [this] { timTIMER_Timer(); });
    });

    ConnectMenuHandlers();
    ConnectSelectionBoxes();
}

// ---- Life cycle ----

void Calendar::Form_Load() {
    // Trapped does not rethrow, so control comes back here even after a failed step. The test
    // below then sees whether the steps got as far as showing the window, and does the showing if
    // not.
    Trapped(QStringLiteral("loading the main window"),
            QString::fromUtf8("le programme chargeait la fenêtre principale"), [this] { LoadSteps(); });
    // Whatever failed, the window is there to work with.
    if (!mUnloading && !isVisible()) {
        show();
        timTIMER->start();
        Modal::RunActivationHookNow();
    }
}

// Runs in a fixed order: fiscal year, captions, dates, lists, records, and then the window is
// shown before the duties that may ask questions. An exception leaves the remaining steps undone.
void Calendar::LoadSteps() {
    ProgramState& g = G();
    // The cursor follows the program's database; it is bound at its first use.
    datTolvane();
    g.glSelectedDate = Platform::TheClock().Today();
    IdentifyFiscalYear();
    LoadCaptionsAndTitles();
    SetColors();
    LoadZoomOnMonthImages();

    if (g.glFiscalYearStartDate == 0) {
        // No fiscal year at all: the first-run set-up, started by the timer, fills the window later.
        show();
        timTIMER->start();
        Modal::RunActivationHookNow();
        return;
    }

    LoadCalendarDates();

    const qint32 today = Platform::TheClock().Today();
    // With no fiscal year named and today past the year's last day, one step forward is made
    // through the button's own handler. miSkipIdentifyFiscalYear is up for that call.
    if (g.gsFiscalYear.isEmpty() && today > g.glFiscalYearEndDate) {
        v.miSkipIdentifyFiscalYear = -1;
        cmdNEXT_YEAR_Click();
        v.miSkipIdentifyFiscalYear = 0;
    }
    // Tests the start date as the step above may have left it, and goes back one year if today
    // lies before it. Neither test loops, so the dates move by one year per test at most.
    if (g.gsFiscalYear.isEmpty() && today < g.glFiscalYearStartDate) {
        v.miSkipIdentifyFiscalYear = -1;
        cmdPREVIOUS_YEAR_Click();
        v.miSkipIdentifyFiscalYear = 0;
    }

    LoadSelectionLists();
    // Done for a log-in under password restriction, and not for the administrator's. Without a
    // named fiscal year it is skipped, like the attendance records below.
    if (!g.gsFiscalYear.isEmpty() && g.giRestrictWithPassword == -1 &&
        g.gsFamilyName != AppSettings().administratorId) {
        LoadEmployeeInfo();
    }
    UpdateMenuProperties();
    if (!g.gsFiscalYear.isEmpty()) {
        LoadAttendanceRecords();
    } else {
        lblANNUAL_TOTAL_TIME->setText(CalendarTexts::NoTotalText());
    }

    show();
    timTIMER->start();
    Modal::RunActivationHookNow();
    // Running the hook can call Form_Activate, which unloads the window if an exit was requested.
    // The later steps can lead there too, so the flag is asked again before going on.
    if (mUnloading) {
        return;
    }

    // There is no backup reminder while the initial configuration is under way; the version check
    // below is held back for the same state.
    if (g.giInitialConfiguration == 0) {
        mDuties->WhenWasLastBackUp(*this);
    }
    if (mUnloading) {
        return;
    }
    if (g.gsFiscalYear.isEmpty()) {
        LoadOnlyExistingFiscalYear();
    }
    if (g.giChangePassword == -1) {
        // miStopProcess is up just while the password window is open and is taken down before the
        // next step.
        v.miStopProcess = -1;
        ::mnuSecurityChangePassword_Click(*this, this);
        v.miStopProcess = 0;
    }
    if (mUnloading) {
        return;
    }
    // The check runs on a single day of the week, so on other days loading ends here.
    if (WeekdayOf(Platform::TheClock().Today()) == 4 && g.giInitialConfiguration == 0) {
        // While this is -1, handlers such as cmdQuit_Click and mnuFilePrint_Click return at once,
        // so a click during the check starts nothing.
        v.miExitAllProcedures = -1;
        // Whatever way the check ends, the window must not stay dead; only a version about to be
        // installed keeps the handlers idle, since the program then ends.
        struct Revive {
            qint16& flag;
            ~Revive() {
                if (G().giInstallNewVersion != -1) {
                    flag = 0;
                }
            }
        } revive{v.miExitAllProcedures};
        // If this throws, revive's destructor runs during unwinding, before Trapped shows its
        // message, so the handlers already work again when the user answers it.
        mDuties->CheckForNewerVersion(*this);
    }
}

// Runs when the activation hook fires, which can happen many times. Unless giExitProgram is -1 it
// just notes the activation; otherwise it starts a waiting installation and then unloads the
// window.
void Calendar::Form_Activate() {
    // Closing can itself cause activations; without this test one arriving after Unload could
    // start the installation again.
    if (mUnloading) {
        return;
    }
    v.miFormActivated = -1;
    ProgramState& g = G();
    if (g.giExitProgram != -1) {
        return;
    }
    if (g.giInstallNewVersion == -1) {
        v.miStopProcess = -1;
        // Trapped keeps a failed installation from skipping the Unload below: the user sees the
        // message and the program still ends.
        Trapped(QStringLiteral("installing the new version"),
                QString::fromUtf8("le programme installait la nouvelle version"),
                [this] { mDuties->InstallNewVersion(*this); });
    }
    Unload();
}

// The flag has to be set before close(), which calls closeEvent at once: with it unset the event
// would be refused. Stopping the timer keeps deferred duties from running on a closed window.
void Calendar::Unload() {
    mUnloading = true;
    timTIMER->stop();
    close();
}

void Calendar::closeEvent(QCloseEvent* event) {
    if (mUnloading) {
        // Lets go of the hook at closing rather than at destruction, so later activations do not
        // reach this window. The destructor then finds another owner, or none, and leaves the hook
        // alone.
        if (HookOwner() == this) {
            Modal::SetActivationHook({});
            HookOwner() = nullptr;
        }
        event->accept();
        return;
    }
    // The window manager's close asks like the Quit button; the question runs after this event.
    event->ignore();
    // During an operation the request is dropped without a question; the user has to finish or
    // cancel first.
    if (v.miOperationInProgress != -1) {
        QTimer::singleShot(0, this, [this] {
            Trapped(QStringLiteral("closing the program"), QStringLiteral("le programme se fermait"),
                    [this] { cmdQuit_Click(); });
        });
    }
}

void Calendar::cmdQuit_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    const bool english = IsEnglish();
    const qint16 answer =
        ShowMessageBox(english ? QString::fromUtf8("Do you really want to exit «Tolvane»?")
                               : QString::fromUtf8("Voulez-vous vraiment quitter «Tolvane»?"),
                       english ? QStringLiteral("Please confirm!...") : QStringLiteral("Veuillez confirmer!..."),
                       english ? 4 : 9, kPictureWarning);
    // Answer 7 leaves the window open; another answer goes on to Unload, which closes without
    // asking again.
    if (answer == 7) {
        return;
    }
    Unload();
}

void Calendar::mnuFileExit_Click() {
    cmdQuit_Click();
}

void Calendar::mnuFilePrint_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    // Whatever goes wrong with the printer, the window stays as it was and nothing is reported.
    try {
        // Draws the window and its child widgets into an image as they stand now, so an open
        // progress line or date zoom is printed too.
        const QImage image = grab().toImage();
        Platform::TheWindowPrinter().PrintImage(image);
    } catch (...) {
    }
}

// ---- Services ----

void Calendar::ShowProgress(const QString& text) {
    // Stores the text and reports a change, without drawing here. DrawProgress reads the member
    // when it runs, so of several texts set before a drawing the last one appears.
    msProgressText = text;
    mProgressDrawing.Changed();
}

void Calendar::DrawProgress() {
    // Placed and shown before the text goes in, so that the text is laid out at the box's own width.
    PlaceTwips(txtProgress, 90, kProgressTop, 9195, mProgressHeightTwips);
    txtProgress->show();
    txtProgress->raise();
    txtProgress->setPlainText(msProgressText);
    // Paints at once instead of queuing an update, which would wait until the long step gives
    // control back to the event loop.
    txtProgress->repaint();
}

void Calendar::HideProgress() {
    // Put to rest before the box is hidden, because DrawProgress shows the box again whenever it
    // runs. The height then returns to 465, so a tall text does not leave its size to the next
    // one.
    mProgressDrawing.Rest();
    txtProgress->hide();
    SetProgressHeight(kProgressRestHeight);
}

void Calendar::SetProgressHeight(int twips) {
    // Kept in a member because DrawProgress places the box anew each time; resizing the widget
    // alone would be undone by the next text.
    mProgressHeightTwips = twips;
    PlaceTwips(txtProgress, 90, kProgressTop, 9195, twips);
}

// Makes the cursor at first use and replaces it when goDatabase has changed since. The old one is
// destroyed then, so do not hold the returned reference across a change of database.
Cursor& Calendar::datTolvane() {
    if (!mCursor || mCursorDatabase != G().goDatabase) {
        mCursorDatabase = G().goDatabase;
        mCursor = std::make_unique<Cursor>(mCursorDatabase);
    }
    return *mCursor;
}

void Calendar::SetMainWindowEnabled(bool enabled) {
    if (!enabled) {
        // Only the first of nested turns keeps the menus: later ones would see them all off.
        if (isEnabled()) {
            KeepMenuItems();
        }
        setEnabled(false);
        return;
    }
    // Turns are not counted: a single call with true enables the window and restores the menus,
    // however many calls with false came before.
    setEnabled(true);
    RestoreMenuItems();
}

// One override cursor at most, however often a step asks for the hourglass.
void Calendar::SetBusyPointer(bool busy) {
    // Qt stacks override cursors, so setting one twice and restoring it once would leave the
    // hourglass on. Repeated calls with the same value therefore do nothing.
    if (busy == mbBusyPointer) {
        return;
    }
    mbBusyPointer = busy;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

int Calendar::TextWidthTwips(const QString& text) const {
    // Measures in the window's own font, not in CellFont, and converts pixels to twips so the
    // result can be compared with the layout numbers above.
    return QFontMetrics(font()).horizontalAdvance(text) * kTwipsPerPixel;
}

void Calendar::HideDateZoom() {
    picZoomOnDate->hide();
}

void Calendar::Trapped(const QString& operationEnglish, const QString& operationFrench,
                       const std::function<void()>& work) {
    // Work that throws stops where it was, and what it had already changed stays changed. The
    // caller is not told: Form_Load, for one, looks at the window's state instead.
    try {
        work();
    } catch (const DatabaseError& e) {
        // Caught first, so that the database's own code and text reach the message; the other
        // handlers can pass only code 0.
        ShowErrorMessage(operationEnglish, operationFrench, e.Code(), e.Text());
    } catch (const std::exception& e) {
        ShowErrorMessage(operationEnglish, operationFrench, 0, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Whatever else a handler lets out must not cross into Qt either; it has no text to show.
        ShowErrorMessage(operationEnglish, operationFrench, 0, QString());
    }
}

void Calendar::ShowErrorMessage(const QString& operationEnglish, const QString& operationFrench, int code,
                                const QString& description) {
    // The language is chosen when the message is shown, which is why callers pass both texts and
    // the operation follows the language in force at that moment.
    const bool english = IsEnglish();
    ShowMessageBox(
        ErrorTexts::ErrorMessageText(english, english ? operationEnglish : operationFrench, code, description),
        ErrorTexts::ErrorMessageTitle(english), 0, kPicturePaniquing);
}
