/*
 * Builds the year view of the main window and moves it from one fiscal year to another. Each month
 * block has its own full-size layer holding its frame, headings and date cells; mGrid holds what
 * the cells should show, and DrawCell brings a label into line with it. The shown year lives in
 * the program state shared through G(). A year step shifts that span, clears the calendar,
 * identifies the year in the database, lays the dates and reloads lists and records, in that
 * order. BuildGrid has to run before the rest, which uses the widgets it makes.
 */
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "calendar/Calendar.h"
#include "calendar/CalendarTexts.h"
#include "calendar/SelectionController.h"
#include "calendar/ShownYear.h"
#include "core/Cursor.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "security/SecurityRights.h"
#include "ui/ClickLabel.h"
#include "ui/OutlineShape.h"
#include "ui/WindowsToolkit.h"

namespace {

// The first two values follow the Windows convention for system colours: the high bit marks an
// index into the user's colour scheme instead of a fixed colour.
constexpr quint32 kWindowBackground = 0x80000005;
constexpr quint32 kWindowText = 0x80000008;
constexpr quint32 kMarkedBackground = 0x80FF80;
constexpr quint32 kPickedText = 0x0000FF;
constexpr quint32 kMonthTitleText = 128;
// Blue sits in the highest of the three colour bytes, so the order is blue, green, red: 0x0000FF
// above is pure red and 128 a dark red.
constexpr quint32 kOutlineBlue = 0xFF0000;

QFont CellFont(bool bold = false, bool italic = false) {
    return ProgramFont(QStringLiteral("MS Sans Serif"), 8, bold, italic);
}

}  // namespace

// Run this once per window: a second run would make a second set of widgets and overwrite the
// pointers to the first. Every widget gets a parent here, so Qt deletes it with the window.
void Calendar::BuildGrid() {
    QWidget* area = centralWidget();
    // Made first, the layers lie under every other control of the area.
    for (int m = 0; m < YearGrid::kBlocks; ++m) {
        auto* layer = new QWidget(area);
        layer->setObjectName(QStringLiteral("blockLayer_%1").arg(m));
        // Each layer covers the whole area from its corner, so a cell's position in its layer is
        // also its position in the area. The outline and the holiday marks, which are children of
        // the area, rely on this.
        layer->setGeometry(area->rect());
        mBlockLayers[static_cast<size_t>(m)] = layer;
    }
    for (int m = 0; m < YearGrid::kBlocks; ++m) {
        // The frame is its layer's first child, so the headings and cells made later lie above it.
        auto* frame = new OutlineShape(mBlockLayers[static_cast<size_t>(m)]);
        frame->setObjectName(QStringLiteral("shpMONTH_%1").arg(m));
        frame->setGeometry(TwipsRect(YearGrid::BlockFrameTwips(m).x(), YearGrid::BlockFrameTwips(m).y(),
                                     YearGrid::BlockFrameTwips(m).width(), YearGrid::BlockFrameTwips(m).height()));
        frame->SetBorder(ProgramColor(kWindowText), 1);
        shpMONTH[static_cast<size_t>(m)] = frame;
    }

    const QStringList headerNames = CalendarTexts::WeekdayHeaderNames();
    for (int m = 0; m < YearGrid::kBlocks; ++m) {
        for (int d = 0; d < 7; ++d) {
            auto* header = new QLabel(mBlockLayers[static_cast<size_t>(m)]);
            header->setObjectName(QStringLiteral("%1_%2").arg(headerNames[d]).arg(m));
            header->setTextFormat(Qt::PlainText);
            header->setAlignment(Qt::AlignCenter);
            header->setFont(CellFont(true));
            const QRect r = YearGrid::WeekdayHeaderTwips(m, d);
            PlaceTwips(header, r.x(), r.y(), r.width(), r.height());
            // The weekday comes first in this array and the block second, the reverse of the
            // loops.
            lblWeekday[static_cast<size_t>(d)][static_cast<size_t>(m)] = header;
        }
        auto* title = new QLabel(mBlockLayers[static_cast<size_t>(m)]);
        title->setObjectName(QStringLiteral("lblMONTH_%1").arg(m));
        title->setTextFormat(Qt::PlainText);
        title->setAlignment(Qt::AlignCenter);
        title->setFont(CellFont(true));
        QPalette pal = title->palette();
        pal.setColor(QPalette::WindowText, ProgramColor(kMonthTitleText));
        title->setPalette(pal);
        const QRect r = YearGrid::MonthTitleTwips(m);
        PlaceTwips(title, r.x(), r.y(), r.width(), r.height());
        lblMONTH[static_cast<size_t>(m)] = title;
    }

    const int indent = QFontMetrics(CellFont()).horizontalAdvance(QLatin1Char('x')) / 2;
    for (int i = 0; i < YearGrid::kCells; ++i) {
        // Integer division gives the block: cells 0 to kCellsPerBlock - 1 go to layer 0, the next
        // kCellsPerBlock to layer 1.
        auto* cell = new ClickLabel(mBlockLayers[static_cast<size_t>(i / YearGrid::kCellsPerBlock)]);
        cell->setObjectName(QStringLiteral("lblDATE_%1").arg(i));
        cell->setAlignment(Qt::AlignCenter);
        // Without this the label would not paint its palette's Window colour, and marked cells
        // would look like the others.
        cell->setAutoFillBackground(true);
        // Room for the box a zoomed month draws around its cells, and the indent of its day number
        // under that box (half an x, as a framed label has); neither moves a centred caption.
        cell->setContentsMargins(1, 1, 1, 1);
        cell->setIndent(indent);
        const QRect r = YearGrid::CellTwips(i);
        PlaceTwips(cell, r.x(), r.y(), r.width(), r.height());
        lblDATE[static_cast<size_t>(i)] = cell;
    }
    RedrawAllCells();
    for (int m = 0; m < YearGrid::kBlocks; ++m) {
        // The layers overlap completely, so an unmasked one would catch the clicks meant for the
        // layers under it. The mask is the union of the children's year-view rectangles, taken now
        // while they all stand in those places.
        QRegion shape;
        for (const QObject* child : mBlockLayers[static_cast<size_t>(m)]->children()) {
            // children() can also list objects that are not widgets; this test is what makes the
            // static_cast valid.
            if (child->isWidgetType()) {
                shape += static_cast<const QWidget*>(child)->geometry();
            }
        }
        mBlockShapes[static_cast<size_t>(m)] = shape;
        RestoreBlockLayer(m);
    }

    // A child of the area and not of a layer, so it can move across all the months and is not cut
    // off by a mask.
    shpOUTLINE_DATE = new OutlineShape(area);
    shpOUTLINE_DATE->setObjectName(QStringLiteral("shpOUTLINE_DATE"));
    shpOUTLINE_DATE->SetBorder(ProgramColor(kOutlineBlue), 2);
    const QRect first = YearGrid::CellTwips(0);
    PlaceTwips(shpOUTLINE_DATE, first.x(), first.y(), YearGrid::kOutlineWidthTwips, YearGrid::kOutlineHeightTwips);
    shpOUTLINE_DATE->raise();
}

// Moves the layer just past the right edge instead of hiding it: in an area 800 pixels wide it
// starts at x = 800, where the parent clips all of it. Its cells keep their positions within the
// layer.
void Calendar::ParkBlockLayer(int block) {
    QWidget* layer = mBlockLayers[static_cast<size_t>(block)];
    layer->move(centralWidget()->width(), 0);
}

// Drops the mask, which would cut off whatever a zoomed month places outside its year-view shape,
// and brings the layer back if it was parked.
void Calendar::SpreadBlockLayer(int block) {
    QWidget* layer = mBlockLayers[static_cast<size_t>(block)];
    layer->clearMask();
    layer->move(0, 0);
}

// Undoes both parking and spreading. The saved mask fits only the year view, so the block's
// controls must be back in their original places.
void Calendar::RestoreBlockLayer(int block) {
    QWidget* layer = mBlockLayers[static_cast<size_t>(block)];
    layer->setMask(mBlockShapes[static_cast<size_t>(block)]);
    layer->move(0, 0);
}

// Compares the wanted state in mGrid with the one last drawn in mDrawn and touches only the
// properties that differ. The index is not checked here; it must lie between 0 and kCells - 1.
void Calendar::DrawCell(int index) {
    ClickLabel* cell = lblDATE[static_cast<size_t>(index)];
    const DateCellState& state = mGrid.Cell(index);
    DateCellState& drawn = mDrawn[static_cast<size_t>(index)];
    // Only what changed is redrawn: a year step touches every cell twice, and palettes are costly.
    if (mDrawnValid && drawn.date == state.date && drawn.marked == state.marked && drawn.picked == state.picked &&
        drawn.covered == state.covered && drawn.lines == state.lines) {
        return;
    }
    if (!mDrawnValid || drawn.date != state.date || drawn.lines != state.lines) {
        // A cell on the 14th with the lines A and B gets three rows: 14, A, B. Date 0 means a cell
        // without a day and gives no number.
        QString text = state.date != 0 ? QString::number(DayOf(state.date)) : QString();
        for (const QString& line : state.lines) {
            text += QLatin1Char('\n') + line;
        }
        cell->setText(text);
    }
    // The two states are independent: marked sets the background and picked the text colour, so a
    // cell can show both.
    if (!mDrawnValid || drawn.marked != state.marked || drawn.picked != state.picked) {
        QPalette pal = cell->palette();
        pal.setColor(QPalette::Window, ProgramColor(state.marked ? kMarkedBackground : kWindowBackground));
        pal.setColor(QPalette::WindowText, ProgramColor(state.picked ? kPickedText : kWindowText));
        cell->setPalette(pal);
    }
    if (!mDrawnValid || drawn.picked != state.picked) {
        cell->setFont(CellFont(state.picked, state.picked));
    }
    if (!mDrawnValid || drawn.covered != state.covered) {
        // A disabled label takes no mouse input, so a covered date cannot be clicked.
        cell->setEnabled(!state.covered);
    }
    // Without this copy the next call would compare against an outdated state and could skip a
    // needed change.
    drawn = state;
}

// Forces every property of every cell to be set again, whatever mDrawn says. The flag covers the
// whole grid, so it may turn true only after the last cell; set earlier, it would let the
// remaining cells be skipped.
void Calendar::RedrawAllCells() {
    mDrawnValid = false;
    DrawAllCells();
    mDrawnValid = true;
}

void Calendar::DrawAllCells() {
    for (int i = 0; i < YearGrid::kCells; ++i) {
        DrawCell(i);
    }
}

// An index outside the grid leaves the outline where it is. Callers can therefore pass the result
// of FirstCellOf unchecked, which is negative for a date the grid does not hold.
void Calendar::MoveOutlineToCell(int index) {
    if (index < 0 || index >= YearGrid::kCells) {
        return;
    }
    // Where the cell is drawn now: its year-view place, or its place in a zoomed month.
    shpOUTLINE_DATE->move(lblDATE[static_cast<size_t>(index)]->pos());
    shpOUTLINE_DATE->raise();
}

// The dates must be laid before the selected date is looked up, because FirstCellOf searches the
// grid that Lay has just filled.
void Calendar::LoadCalendarDates() {
    const ProgramState& g = G();
    v.miCellPosition = static_cast<qint16>(mGrid.Lay(g.glFiscalYearStartDate, g.glFiscalYearEndDate));
    DrawAllCells();
    MoveOutlineToCell(mGrid.FirstCellOf(g.glSelectedDate));
}

// Empties the view but leaves the year's name and dates in the program state alone, so StepYear
// can set the new span before calling it.
void Calendar::ClearCalendar() {
    mGrid.Clear();
    DrawAllCells();
    v.miCellPosition = 0;
    for (OutlineShape* frame : shpMONTH) {
        frame->SetBorder(ProgramColor(kWindowText), 1);
    }

    ForgetSelection();

    // The holiday marks loaded at run time go; mark 0, the hidden template they copy, stays.
    UnloadHolidays();

    for (QPushButton* b : {cmdCREATE_RECORDS, cmdMODIFY_RECORDS, cmdREMOVE_RECORDS, cmdCANCEL}) {
        b->setEnabled(false);
    }
}

// Reads all the fiscal years, lets ShownYearRules match them with the current span and today's
// date, and writes the outcome back to the program state. An empty gsFiscalYear afterwards means
// that no year is defined for the span.
void Calendar::IdentifyFiscalYear() {
    ProgramState& g = G();
    Cursor& cursor = datTolvane();
    cursor.SetTable(QStringLiteral("FiscalYear"));
    cursor.Refresh();
    std::vector<FiscalYearRow> rows;
    rows.reserve(static_cast<size_t>(cursor.RecordCount()));
    // MoveFirst returning false, as on an empty table, skips the loop; after that only EndOfFile
    // ends it, since "more" is not updated.
    for (bool more = cursor.MoveFirst(); more && !cursor.EndOfFile(); cursor.MoveNext()) {
        // True is stored as -1, so any other value, even 1, counts as inactive.
        rows.push_back({cursor.Text(QStringLiteral("FiscalYear")), cursor.Long(QStringLiteral("StartDate")),
                        cursor.Long(QStringLiteral("EndDate")), cursor.Flag(QStringLiteral("Active")) == -1});
    }

    ShownYear current;
    current.fiscalYear = g.gsFiscalYear;
    current.startDate = g.glFiscalYearStartDate;
    current.endDate = g.glFiscalYearEndDate;
    current.active = g.giFiscalYearActive;
    current.selectedDate = g.glSelectedDate;
    const ShownYear shown = ShownYearRules::Identify(rows, current, Platform::TheClock().Today());

    g.gsFiscalYear = shown.fiscalYear;
    g.glFiscalYearStartDate = shown.startDate;
    g.glFiscalYearEndDate = shown.endDate;
    g.giFiscalYearActive = shown.active;
    setWindowTitle(CalendarTexts::WindowTitle(IsEnglish(), g.gsFiscalYear));
    g.glSelectedDate = shown.selectedDate;
    const qint32 today = Platform::TheClock().Today();
    // Both ends count: with a span of 100 to 464, day 464 is inside and 465 is not. A start date
    // of 0 means there is no span.
    if (g.glFiscalYearStartDate != 0 && g.glFiscalYearStartDate <= today && today <= g.glFiscalYearEndDate) {
        MoveOutlineToCell(mGrid.FirstCellOf(today));
    }
}

bool Calendar::UserMayChangeSelection() {
    return !IsOrdinaryUser();
}

// The category goes for everyone, but an ordinary user keeps department and employee: those
// identify the user, and LoadSelectionLists shows them again from the program state.
void Calendar::ForgetSelection() {
    ProgramState& g = G();
    g.gsCategory.clear();
    g.giRequireMonitoring = 0;
    g.giSystemRestricted = 0;
    if (UserMayChangeSelection()) {
        g.gsDepartment.clear();
        SelectionController::ClearEmployee(v);
    }
    v.miCategoryTyped = 0;
    v.miDepartmentTyped = 0;
}

// Without a defined year the department and employee boxes are blanked; with one they are filled,
// or fixed to the ordinary user. LoadHolidays adds marks without removing old ones, so unload
// those first, as ClearCalendar does.
void Calendar::LoadSelectionLists() {
    const ProgramState& g = G();
    const bool defined = !g.gsFiscalYear.isEmpty();
    if (!defined) {
        cboDEPARTMENTS->setEditText(QString());
    } else if (UserMayChangeSelection()) {
        LoadDepartments();
    } else {
        cboDEPARTMENTS->setEditText(g.gsDepartment);
        cboDEPARTMENTS->setEnabled(false);
    }
    LoadCategories();
    if (!defined) {
        cboEMPLOYEES->setEditText(QString());
    } else if (UserMayChangeSelection()) {
        LoadEmployees();
    } else {
        FixSelectionToUser();
    }
    LoadHolidays();
    LoadToolTipText();
}

void Calendar::ReloadSelectionLists() {
    // Only the user's own edits reach the boxes' handlers (textEdited, activated): the texts set
    // here run none of them.
    cboEMPLOYEES->setEnabled(true);
    // Enabling has to come before the load, which disables both boxes again for an ordinary user
    // when a year is defined.
    cboDEPARTMENTS->setEnabled(true);
    LoadSelectionLists();
}

void Calendar::ShowNoYearTotal() {
    lblANNUAL_TOTAL_TIME->setText(CalendarTexts::NoTotalText());
}

// Family name A, first name B and ID 7 give "A,  B ..... 7". The department box is handled by
// LoadSelectionLists.
void Calendar::FixSelectionToUser() {
    const ProgramState& g = G();
    cboEMPLOYEES->setEditText(g.gsFamilyName + QStringLiteral(",  ") + g.gsFirstName + QStringLiteral(" ..... ") +
                              g.gsEmployeeID);
    cboEMPLOYEES->setEnabled(false);
}

// Expects +1 or -1. The order matters: the span is shifted first, the old view cleared next, and
// the dates laid only after IdentifyFiscalYear, which may replace the span and the selected date.
void Calendar::StepYear(int direction) {
    ProgramState& g = G();
    if (QAction* entitlements = MenuAction(QStringLiteral("mnuFileUpdateEmployeeEntitlements"))) {
        entitlements->setEnabled(false);
    }
    HourglassGuard hourglass;

    ShownYearRules::StepSpan(g.glFiscalYearStartDate, g.glFiscalYearEndDate, direction);
    g.glSelectedDate = g.glFiscalYearStartDate;
    ClearCalendar();
    // The skip flag counts only for a step forward; a step back looks the year up regardless.
    if (direction < 0 || v.miSkipIdentifyFiscalYear != -1) {
        IdentifyFiscalYear();
    }
    LoadCaptionsAndTitles();
    LoadCalendarDates();

    const bool defined = !g.gsFiscalYear.isEmpty();
    if (!defined && direction > 0) {
        // A step forward onto no defined year empties the lists; a step back only blanks the boxes.
        cboDEPARTMENTS->clear();
        cboEMPLOYEES->clear();
        cboCATEGORIES->clear();
    }
    LoadSelectionLists();
    if (defined && IsOrdinaryUser()) {
        LoadEmployeeInfo();
    }
    UpdateMenuProperties();
    if (defined) {
        LoadAttendanceRecords();
    } else {
        lblANNUAL_TOTAL_TIME->setText(CalendarTexts::NoTotalText());
    }

    // Only the direction of travel can reach a limit. The opposite button is simply enabled, since
    // the year just left lies that way.
    if (direction > 0) {
        cmdNEXT_YEAR->setEnabled(ShownYearRules::CanStepForward(g.glFiscalYearEndDate));
        cmdPREVIOUS_YEAR->setEnabled(true);
    } else {
        cmdPREVIOUS_YEAR->setEnabled(ShownYearRules::CanStepBack(g.glFiscalYearStartDate));
        cmdNEXT_YEAR->setEnabled(true);
    }
}

void Calendar::cmdNEXT_YEAR_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    StepYear(+1);
}

void Calendar::cmdPREVIOUS_YEAR_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    StepYear(-1);
}

// Searches for a defined year near the current one and does nothing more if one is already shown.
// Starting from 2020 it tries 2021 to 2023, then goes back from 2022 to 2017, stopping at the
// first defined year.
void Calendar::LoadOnlyExistingFiscalYear() {
    ProgramState& g = G();
    HourglassGuard hourglass;
    // The window is not painted while up to twelve years are tried. It stays shown: hiding the only
    // window would let a message box that closes meanwhile end the program.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // The destructor restores painting on every way out, the early returns included. It puts back
    // the earlier setting, not plain true, so a caller that had switched updates off keeps them
    // off.
    struct Restore {
        Calendar* w;
        bool updates;
        ~Restore() { w->setUpdatesEnabled(updates); }
    } restore{this, updates};

    for (int i = 0; i < 3 && g.gsFiscalYear.isEmpty(); ++i) {
        cmdNEXT_YEAR_Click();
    }
    if (!g.gsFiscalYear.isEmpty()) {
        return;
    }
    // Six steps, because the first three only lead back over the years already passed, to the
    // starting one.
    for (int i = 0; i < 6 && g.gsFiscalYear.isEmpty(); ++i) {
        cmdPREVIOUS_YEAR_Click();
    }
    if (!g.gsFiscalYear.isEmpty()) {
        return;
    }
    // Nothing was found, so three steps forward return to the starting year: +3 - 6 + 3 = 0.
    for (int i = 0; i < 3; ++i) {
        cmdNEXT_YEAR_Click();
    }
}
