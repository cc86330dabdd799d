// The zoomed month and week views on the main window. The model decides what is shown; this file
// moves, hides and fills the main window's controls to match it.

#include "calendar/ZoomedCalendar.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

#include "calendar/CalendarTexts.h"
#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"
#include "security/SecurityRights.h"
#include "ui/ClickLabel.h"
#include "ui/OutlineShape.h"
#include "ui/WindowsToolkit.h"
#include "views/HolidayRules.h"
#include "views/RecordMarks.h"
#include "views/YearGrid.h"
#include "views/ZoomHost.h"
#include "views/ZoomedRecords.h"

namespace {

constexpr quint32 kWindowBackground = 0x80000005;
constexpr quint32 kBlack = 0x000000;
// The lowest byte holds red, so 0x0000FF is red, not blue.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kGreyBackground = 0xE0E0E0;
constexpr int kLargeSunTwips = 375;
const char* const kLargeSunPrefix = "picLargeSun_";  // then the mark's number

// Changes two roles on a copy of the widget's palette and leaves the others. A label paints the
// background role only when it fills its background, which is why callers also set
// autoFillBackground.
void SetColours(QWidget* w, quint32 background, quint32 text) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ProgramColor(background));
    pal.setColor(QPalette::WindowText, ProgramColor(text));
    w->setPalette(pal);
}

void Place(QWidget* w, const QRect& twips) {
    PlaceTwips(w, twips.x(), twips.y(), twips.width(), twips.height());
}

// Converts back from the pixels actually in use, so the result is a whole multiple of
// kTwipsPerPixel and can differ slightly from the twips the widget was placed with.
QRect TwipsOf(const QWidget* w) {
    const QRect r = w->geometry();
    return {r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel, r.height() * kTwipsPerPixel};
}

// Each CR LF becomes the LF a label breaks its lines at, in place; a lone CR stays as it was stored.
QString ForLabel(QString text) {
    // data() detaches a shared string, so other copies of the text are not altered. The write
    // position never passes the read position, so no unread character is overwritten: "a\r\nb"
    // shrinks from four characters to "a\nb", and truncate cuts the one left over.
    QChar* const begin = text.data();
    const QChar* const end = begin + text.size();
    QChar* out = begin;
    for (const QChar* in = begin; in != end; ++in) {
        if (*in == u'\r' && in + 1 != end && in[1] == u'\n') {
            continue;
        }
        *out++ = *in;
    }
    text.truncate(out - begin);
    return text;
}

// The week title names the months of its first and last day only: those two are looked up.
std::array<QString, 12> TitleMonths(qint32 firstDay) {
    std::array<QString, 12> months;
    // A week from 28 January to 3 February fills entries 0 and 1 and leaves the other ten empty. A
    // week inside one month looks the same entry up twice.
    for (const qint32 day : {firstDay, firstDay + 6}) {
        const int month = DateFromDayNumber(day).month();
        months[static_cast<size_t>(month - 1)] = Platform::TheRegionalFormats().MonthAbbreviation(month);
    }
    return months;
}

void SetTextColour(QLabel* label, quint32 colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ProgramColor(colour));
    label->setPalette(pal);
}

// Made as the main window makes its labels; LoadZoomOnMonthImages gives each its views' look.
QLabel* MakeLabel(QWidget* parent, const QString& name, int l, int t, int w, int h, Qt::Alignment align) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    label->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    PlaceTwips(label, l, t, w, h);
    label->hide();
    return label;
}

}  // namespace

// Makes only the controls that captions and colours must reach early. The icons and the day
// numbers come from LoadZoomOnMonthImages, and the zoom methods use them without a null test, so
// that method has to run before a month is opened.
ZoomedCalendar::ZoomedCalendar(ZoomHost& yearView) : w(yearView) {
    QWidget* area = w.Area();
    picLargeSun0 = new ClickLabel(area);
    picLargeSun0->setObjectName(QStringLiteral("picLargeSun_0"));
    picLargeSun0->setAlignment(Qt::AlignCenter);
    PlaceTwips(picLargeSun0, 0, 0, 330, 330);
    picLargeSun0->setPixmap(w.Picture(QStringLiteral("picLargeSun"), 330, 330));
    picLargeSun0->hide();
    Keep(picLargeSun0);
    // The titles exist from the start so that the captions and colours reach them.
    lblZoomedMonth = MakeLabel(area, QStringLiteral("lblZoomedMonth"), 90, 1245, 9195, 195, Qt::AlignCenter);
    Keep(lblZoomedMonth);
    lblZoomedWeek = MakeLabel(area, QStringLiteral("lblZoomedWeek"), 90, 1245, 9195, 195, Qt::AlignCenter);
    Keep(lblZoomedWeek);
    for (int d = 0; d < 7; ++d) {
        lblZoomedDay[static_cast<size_t>(d)] =
            MakeLabel(area, QStringLiteral("lblZoomedDay_%1").arg(d), 90 + 1260 * d, 1290, 1260, 195, Qt::AlignCenter);
        Keep(lblZoomedDay[static_cast<size_t>(d)]);
        lblWeeklySchedule[static_cast<size_t>(d)] =
            MakeLabel(area, QStringLiteral("lblWeeklySchedule_%1").arg(d), 90 + 1260 * d, 1485, 1260, 3900,
                      Qt::AlignLeft | Qt::AlignTop);
        Keep(lblWeeklySchedule[static_cast<size_t>(d)]);
    }
    lblHideWeekends =
        MakeLabel(area, QStringLiteral("lblHideWeekends"), 7740, 5355, 1545, 195, Qt::AlignLeft | Qt::AlignVCenter);
    Keep(lblHideWeekends);
    // In the order made, each just beneath the instructions, the progress line and the date popup,
    // which a picking mode and a long step show over the views.
    for (QWidget* control : mOwnControls) {
        w.StackBeneathOverlays(control);
    }
}

// The views' controls leave with them: other views put in their place draw on controls of their own.
ZoomedCalendar::~ZoomedCalendar() {
    for (const QPointer<QWidget>& control : mOwnControls) {
        // The QPointer is null if the parent area has already deleted the control, and deleting
        // null does nothing, so either may go first.
        delete control.data();
    }
}

// Registers a control for deletion by the destructor. The constructor's stacking loop also walks
// this list, so it covers the controls registered up to that point.
void ZoomedCalendar::Keep(QWidget* control) {
    mOwnControls.emplace_back(control);
}

void ZoomedCalendar::LoadCaptions(bool english) {
    const QStringList days = CalendarTexts::ZoomedDayNames(english);
    // The list is read at 0 to 6, so it must hold seven names in column order, with the weekend
    // days at 0 and 6.
    for (int d = 0; d < 7; ++d) {
        lblZoomedDay[static_cast<size_t>(d)]->setText(days[d]);
    }
}

// Reaches the titles and day headers only. The week's columns and day numbers keep their plain or
// greyed colours, and LoadWeeklyCalendar paints the week title red again each time a week opens.
void ZoomedCalendar::PaintTextColour(quint32 colour) {
    for (QLabel* title : {lblZoomedMonth, lblZoomedWeek}) {
        SetTextColour(title, colour);
    }
    for (QLabel* header : lblZoomedDay) {
        SetTextColour(header, colour);
    }
}

ZoomedMonthBounds ZoomedCalendar::ZoomedMonth() const {
    return {mModel.FirstDate(), mModel.LastDate(), mModel.MonthCaption()};
}

// Clicks come through here instead of calling their handlers directly, so that each runs inside
// the host's Trapped with the same wording in both languages.
void ZoomedCalendar::Trap(void (ZoomedCalendar::*handler)()) {
    w.Trapped(QStringLiteral("changing the view of the calendar"),
              QString::fromUtf8("le programme changeait l'affichage du calendrier"),
              [this, handler] { (this->*handler)(); });
}

void ZoomedCalendar::TrapIndex(void (ZoomedCalendar::*handler)(int), int index) {
    w.Trapped(QStringLiteral("changing the view of the calendar"),
              QString::fromUtf8("le programme changeait l'affichage du calendrier"),
              [this, handler, index] { (this->*handler)(index); });
}

// ---- The icons and the zoomed views' controls ----

void ZoomedCalendar::LoadZoomOnMonthImages() {
    // To be run once per calendar: each run makes new controls, and the arrays remember only the
    // latest set.
    QWidget* area = w.Area();
    auto picture = [](const QString& name, int widthTwips, int heightTwips) {
        QPixmap p(QStringLiteral(":/pictures/calendar/%1.svg").arg(name));
        // A picture that failed to load is returned as it is, because Qt warns when a null pixmap
        // is scaled; the icon is then blank.
        return p.isNull() ? p
                          : p.scaled(Px(widthTwips), Px(heightTwips), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QPixmap zoom = picture(QStringLiteral("imgZoomOnMonth"), 420, 330);
    // Icons 0 to 11 open the months and 12 to 17 open the week rows of a zoomed month. Only the
    // month icons are visible at first, since there are no week rows to open in the year view.
    for (int i = 0; i < 18; ++i) {
        auto* icon = new ClickLabel(area);
        icon->setObjectName(QStringLiteral("imgZoomOnMonth_%1").arg(i));
        icon->setPixmap(zoom);
        Place(icon, i < 12 ? ZoomModel::MonthIconTwips(i) : ZoomModel::WeekIconTwips(i - 12));
        icon->setVisible(i < 12);
        connect(icon, &ClickLabel::clicked, this, [this, i] { TrapIndex(&ZoomedCalendar::imgZoomOnMonth_Click, i); });
        imgZoomOnMonth[static_cast<size_t>(i)] = icon;
        Keep(icon);
    }
    imgRestoreCalendar = new ClickLabel(area);
    imgRestoreCalendar->setObjectName(QStringLiteral("imgRestoreCalendar"));
    imgRestoreCalendar->setPixmap(picture(QStringLiteral("imgRestoreCalendar"), 735, 555));
    PlaceTwips(imgRestoreCalendar, 3150, 4995, 735, 555);
    imgRestoreCalendar->hide();
    Keep(imgRestoreCalendar);
    connect(imgRestoreCalendar, &ClickLabel::clicked, this,
            [this] { Trap(&ZoomedCalendar::imgRestoreCalendar_Click); });
    imgRestoreMonth = new ClickLabel(area);
    imgRestoreMonth->setObjectName(QStringLiteral("imgRestoreMonth"));
    imgRestoreMonth->setPixmap(picture(QStringLiteral("imgRestoreMonth"), 510, 375));
    PlaceTwips(imgRestoreMonth, 135, 5310, 510, 375);
    imgRestoreMonth->hide();
    Keep(imgRestoreMonth);
    connect(imgRestoreMonth, &ClickLabel::clicked, this, [this] { Trap(&ZoomedCalendar::imgRestoreMonth_Click); });
    for (int k = 0; k < 7; ++k) {
        // Made after the week's columns, so each day number lies over its column.
        auto* day = new ClickLabel(area);
        day->setObjectName(QStringLiteral("lblDay_%1").arg(k));
        day->setAlignment(Qt::AlignCenter);
        day->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 13.5));
        day->setAutoFillBackground(false);
        const QRect r = ZoomModel::WeekDayNumberTwips(k, false);
        // The number waits at kParkedTop, out of its week position, until ApplyWeekendGeometry
        // puts it over its column.
        PlaceTwips(day, r.x(), ZoomModel::kParkedTop, r.width(), r.height());
        day->hide();
        connect(day, &ClickLabel::clicked, this, [this, k] { TrapIndex(&ZoomedCalendar::lblDay_Click, k); });
        lblDay[static_cast<size_t>(k)] = day;
        Keep(day);
    }
    StyleZoomControls();
}

// Replaces the provisional fonts and places the constructor gave its labels. The day numbers are
// absent here because they get their look where they are made.
void ZoomedCalendar::StyleZoomControls() {
    lblZoomedMonth->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 24, true));
    lblZoomedMonth->setAlignment(Qt::AlignCenter);
    PlaceTwips(lblZoomedMonth, 4635, 5040, 4200, 555);
    lblZoomedWeek->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 12, true, true));
    lblZoomedWeek->setAlignment(Qt::AlignCenter);
    PlaceTwips(lblZoomedWeek, 900, 5310, 6135, 375);
    for (int k = 0; k < 7; ++k) {
        QLabel* header = lblZoomedDay[static_cast<size_t>(k)];
        header->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 9.75, true));
        header->setFrameStyle(QFrame::Box | QFrame::Plain);
        header->setAlignment(Qt::AlignCenter);
        Place(header, ZoomModel::MonthHeaderTwips(k));
        QLabel* column = lblWeeklySchedule[static_cast<size_t>(k)];
        column->setFont(ProgramFont(QStringLiteral("Small Fonts"), 6.75));
        column->setFrameStyle(QFrame::Box | QFrame::Plain);
        column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->setTextFormat(Qt::PlainText);
        column->setAutoFillBackground(true);
        const QRect c = ZoomModel::WeekColumnTwips(k, false);
        PlaceTwips(column, c.x(), ZoomModel::kParkedTop, c.width(), c.height());
        // The columns are plain labels without a clicked signal, so their clicks are caught in
        // eventFilter; the ClickLabel controls connect a signal instead.
        column->installEventFilter(this);
    }
    lblHideWeekends->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 9.75, true, true));
    lblHideWeekends->setAlignment(Qt::AlignCenter);
    lblHideWeekends->setAutoFillBackground(true);
    SetColours(lblHideWeekends, 0x404040, 0xFFFFFF);
    PlaceTwips(lblHideWeekends, 6480, ZoomModel::kParkedTop, 2805, 285);
    lblHideWeekends->installEventFilter(this);
    PlaceTwips(picLargeSun0, 0, 0, kLargeSunTwips, kLargeSunTwips);
    // This hidden label serves as the store for the full-size sun: both holiday loaders take their
    // pixmap from it, so it has to hold the kLargeSunTwips picture before a month is opened.
    picLargeSun0->setPixmap(w.Picture(QStringLiteral("picLargeSun"), kLargeSunTwips, kLargeSunTwips));
}

bool ZoomedCalendar::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, since only a mouse event may be read as a QMouseEvent.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblHideWeekends) {
            Trap(&ZoomedCalendar::lblHideWeekends_Click);
            return true;
        }
        for (int k = 0; k < 7; ++k) {
            if (watched == lblWeeklySchedule[static_cast<size_t>(k)]) {
                TrapIndex(&ZoomedCalendar::lblWeeklySchedule_Click, k);
                // Returning true ends the event here, so the label itself does not handle the
                // release as well.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- The month ----

void ZoomedCalendar::imgZoomOnMonth_Click(int index) {
    if (w.miExitAllProcedures() == -1 || index < 0 || index >= 18) {
        return;
    }
    // Icon 14, for example, stands for the third week row; OpenWeek gets the icon number as it is,
    // not reduced by 12.
    const bool monthIcon = index < 12;
    if (monthIcon) {
        // A month opens only from the year view. Week icons skip this test because miZoomDisabled
        // is already -1 whenever they can be clicked.
        if (w.miZoomDisabled() == -1 || mModel.MonthZoomed()) {
            return;
        }
        // A block past the year's last month shows no date: nothing to zoom into.
        if (!mModel.ZoomInto(w.Grid(), index, w.MonthTitle(index))) {
            return;
        }
        // Set only once the model has accepted the block. Set earlier, a click on a block without
        // dates would leave the month icons dead with no zoomed view to return from.
        w.miZoomDisabled() = -1;
    } else if (!mModel.OpenWeek(index)) {
        return;
    }
    // Connecting stays disabled for as long as a zoom is open; imgRestoreCalendar_Click enables it
    // again.
    if (QAction* connect = w.MenuAction(QStringLiteral("mnuFileConnectToDatabase"))) {
        connect->setEnabled(false);
    }
    w.ShowYearSteps(false);
    if (!monthIcon) {
        LoadWeeklyCalendar();
        return;
    }

    const int b = mModel.FirstCell();
    for (int j = 0; j < ZoomModel::kCells; ++j) {
        // Taken before anything moves, because LayOutMonthCells overwrites the geometry and the
        // return to the year puts back exactly these rectangles.
        mSavedGeometry[static_cast<size_t>(j)] = w.DateCell(b + j)->geometry();
    }
    lblZoomedMonth->setText(mModel.MonthCaption());
    lblZoomedMonth->show();
    imgRestoreCalendar->show();

    // The other blocks go out of view whole; the zoomed block keeps only its cells, which
    // LayOutMonthCells moves into the month. Painting waits for the event loop, so nothing is drawn
    // half-way.
    const int block = mModel.Block();
    for (int m = 0; m < 12; ++m) {
        if (m != block) {
            w.ParkBlockLayer(m);
        }
        imgZoomOnMonth[static_cast<size_t>(m)]->hide();
    }
    w.SpreadBlockLayer(block);
    w.ShowBlockFrame(block, false);
    w.DateOutline()->resize(Px(ZoomModel::kMonthOutlineWidth), Px(ZoomModel::kMonthOutlineHeight));
    for (QLabel* header : lblZoomedDay) {
        header->show();
    }
    LayOutMonthCells();
    w.UnloadHolidays();
    // Made after the grid, the week icons already lie over the month's cells.
    for (int r = 0; r < ZoomModel::kWeekIcons; ++r) {
        // Rows 0 to 4 always get an icon, the sixth only when the month reaches it. A 31-day month
        // that begins in the last column fills 1 + 7 + 7 + 7 + 7 + 2 cells, so it needs all six
        // rows.
        imgZoomOnMonth[static_cast<size_t>(12 + r)]->setVisible(r < 5 || mModel.SixthWeek());
    }
    PlaceSelectedDate();

    LoadMonthlyHolidays();
    w.UpdateMenuProperties();
    // Records are read only under a named fiscal year. An unnamed span still gets its dates and
    // suns, with the no-total text in place of a sum.
    if (!G().gsFiscalYear.isEmpty()) {
        FillMonth();
    } else {
        w.SetTotalText(CalendarTexts::NoTotalText());
    }
    w.SetTotalCaption(Tr2("Total for the month", "Total pour le mois"));
}

void ZoomedCalendar::LayOutMonthCells() {
    const int b = mModel.FirstCell();
    for (int j = 0; j < ZoomModel::kCells; ++j) {
        ClickLabel* cell = w.DateCell(b + j);
        // The day number heads the cell and the record lines follow it; what does not fit is clipped.
        cell->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        cell->SetBoxed(true);
        Place(cell, ZoomModel::MonthCellTwips(j));
    }
}

void ZoomedCalendar::PlaceSelectedDate() {
    ProgramState& g = G();
    // The model gives back a date and a cell that belong together, and both are stored so that the
    // program state agrees with the outline. The cells must already be laid out, as the outline
    // takes its position from one of them.
    const ZoomModel::Selected s = mModel.SelectedInMonth(w.Grid(), g.glSelectedDate, g.giSelectedCell);
    g.glSelectedDate = s.date;
    g.giSelectedCell = static_cast<qint16>(s.cell);
    w.DateOutline()->move(w.DateCell(s.cell)->pos());
    w.DateOutline()->raise();
}

void ZoomedCalendar::LoadMonthlyAttendanceRecords() {
    if (!mModel.MonthZoomed()) {
        return;
    }
    // The language may have changed: the titles follow it.
    const int block = mModel.Block();
    mModel.Retitle(w.MonthTitle(block));
    lblZoomedMonth->setText(mModel.MonthCaption());
    FillMonth();
    if (mModel.WeekShown()) {
        lblZoomedWeek->setText(
            ZoomedRecords::WeekTitle(mModel.WeekFirstDate(), IsEnglish(), TitleMonths(mModel.WeekFirstDate())));
        FillWeek();
    }
    ApplyToggleCaption();
}

// Fills the cells, the total and the record buttons from a single read of the month. It depends on
// the model's current month and the program state's selection, so it is run again whenever either
// changes, also while a week covers the month.
void ZoomedCalendar::FillMonth() {
    ProgramState& g = G();
    HourglassGuard hourglass;
    const RecordMarks::Selection selection = RecordMarks::FromProgramState();
    std::array<qint32, ZoomModel::kCells> dates{};
    const int b = mModel.FirstCell();
    // The dates are handed over in cell order, so entry j of the result belongs to cell b + j.
    for (int j = 0; j < ZoomModel::kCells; ++j) {
        dates[static_cast<size_t>(j)] = w.Grid().Date(b + j);
    }
    ZoomedRecords::Month month;
    bool failed = false;
    int errorCode = 0;
    QString errorText;
    try {
        month = ZoomedRecords::BuildMonth(
            dates, ZoomedRecords::Read(w.datTolvane().Db(), mModel.FirstDate(), mModel.LastDate(), selection, false),
            selection, g.gsLanguage);
    } catch (const DatabaseError& e) {
        failed = true;
        errorCode = e.Code();
        errorText = e.Text();
        // An empty month makes the loop below clear every cell, so no records of an earlier
        // selection stay on view after a failed read.
        month = {};
    }
    for (int j = 0; j < ZoomModel::kCells; ++j) {
        DateCellState& cell = w.Cell(b + j);
        cell.lines = month.lines[static_cast<size_t>(j)];
        cell.marked = month.marked[static_cast<size_t>(j)];
        w.DrawCell(b + j);
    }
    w.SetTotalText(RecordMarks::TotalText(month.total, g.gsngHoursPerWorkingDay, g.gsLanguage));
    const bool categoryAndEmployee = !g.gsCategory.isEmpty() && !g.gsFamilyName.isEmpty();
    const RecordMarks::RecordButtons buttons =
        RecordMarks::ButtonsAfterMarking(month.total != 0, categoryAndEmployee, IsOrdinaryUser());
    w.SetRecordButtons(buttons);
    // The message waits until the cells, the total and the buttons have been redrawn, so the view
    // behind it already matches the failed read.
    if (failed) {
        w.ShowErrorMessage(QStringLiteral("reading the attendance records"),
                           QString::fromUtf8("le programme lisait les absences"), errorCode, errorText);
    }
}

void ZoomedCalendar::LoadMonthlyHolidays() {
    std::vector<HolidayRules::Holiday> holidays;
    try {
        holidays = HolidayRules::HolidaysBetween(w.datTolvane().Db(), mModel.FirstDate(), mModel.LastDate());
    } catch (const DatabaseError&) {
        return;  // a month without its suns is still a usable month
    }
    // The month's cells share their size and font, so one sun fits them all.
    const int side = w.SunSideTwips(*w.DateCell(mModel.FirstCell()), kLargeSunTwips);
    // At full size the stored pixmap is reused; another one is fetched only when the cells call
    // for a different side.
    const QPixmap sun =
        side == kLargeSunTwips ? picLargeSun0->pixmap() : w.Picture(QStringLiteral("picLargeSun"), side, side);
    for (const HolidayRules::Holiday& holiday : holidays) {
        int index = -1;
        for (int i = mModel.FirstCell(); i <= mModel.LastCell(); ++i) {
            if (w.Grid().Date(i) == holiday.date) {
                index = i;
                break;
            }
        }
        // A holiday whose date stands on none of the month's cells gets no sun.
        if (index < 0) {
            continue;
        }
        // Counting up before naming makes the first sun number 1. Number 0 is the hidden
        // picLargeSun0, which must outlive every unloading because it holds the picture.
        ++w.miHolidayPictures();
        auto* mark = new ClickLabel(w.Area());
        mark->setObjectName(QString::fromLatin1(kLargeSunPrefix) + QString::number(w.miHolidayPictures()));
        mark->setPixmap(sun);
        const QRect place = HolidayRules::SunTwips(TwipsOf(w.DateCell(index)), QSize(side, side));
        Place(mark, place);
        SetPlainToolTip(mark, holiday.name);
        // The sun covers part of its cell and takes the clicks there, so it passes them to the
        // cell's own handler. The index is captured by value, as the loop variable is gone by the
        // time of a click.
        connect(mark, &ClickLabel::clicked, this, [this, index] {
            w.Trapped(QStringLiteral("selecting a date"), QString::fromUtf8("le programme sélectionnait une date"),
                      [this, index] { w.lblDATE_Click(index); });
        });
        w.StackBeneathOverlays(mark);
        mark->show();
    }
}

// The large suns are the central area's own children: one walk over those finds the ones numbered
// above `keep`, where a search by name per sun walked the whole window once for each.
void ZoomedCalendar::UnloadLargeSuns(int keep) {
    if (w.miHolidayPictures() > keep) {
        // With suns 1 to 3 present and keep at 2, only number 3 goes and the count returns to 2,
        // so the next sun is number 3 again.
        DropNumberedChildren(w.Area(), QString::fromLatin1(kLargeSunPrefix), keep + 1, w.miHolidayPictures());
        w.miHolidayPictures() = keep;
    }
    // A dropped sun is recognised by its emptied object name. This relies on DropNumberedChildren
    // clearing the name and leaving the object alive until here; entries left in the list would be
    // placed again by PlaceWeekSuns.
    mWeekSuns.erase(std::remove_if(mWeekSuns.begin(), mWeekSuns.end(),
                                   [](const WeekSun& s) { return s.mark->objectName().isEmpty(); }),
                    mWeekSuns.end());
}

void ZoomedCalendar::imgRestoreCalendar_Click() {
    // With a week open the view is not Month, so the way back to the year leads through the month.
    if (w.miExitAllProcedures() == -1 || mModel.View() != ZoomView::Month) {
        return;
    }
    HourglassGuard hourglass;
    imgRestoreCalendar->hide();
    lblZoomedMonth->hide();
    const int b = mModel.FirstCell();
    for (int i = b; i <= mModel.LastCell(); ++i) {
        DateCellState& cell = w.Cell(i);
        // The record lines and marks go first so that they are not drawn in the small year cells;
        // LoadAttendanceRecords marks the year afresh further down.
        cell.lines.clear();
        cell.marked = false;
        w.DateCell(i)->setAlignment(Qt::AlignCenter);
        w.DateCell(i)->SetBoxed(false);
        w.DrawCell(i);
    }
    // The main window stays shown (a hidden last window lets a closing message end the program);
    // its painting waits instead while the cells move back.
    QWidget* area = w.Area();
    area->setUpdatesEnabled(false);
    for (int r = 12; r < 18; ++r) {
        imgZoomOnMonth[static_cast<size_t>(r)]->hide();
    }
    // Of the year's controls the zoom hid only the month icons and the zoomed block's own title,
    // frame and headers; the other blocks come back with their layers.
    const int block = mModel.Block();
    w.ShowBlockFrame(block, true);
    for (int m = 0; m < 12; ++m) {
        imgZoomOnMonth[static_cast<size_t>(m)]->show();
    }
    w.DateOutline()->show();
    for (QLabel* header : lblZoomedDay) {
        header->hide();
    }
    for (int j = 0; j < ZoomModel::kCells; ++j) {
        // The saved pixel rectangles go back as they were, so no rounding through twips can shift
        // a cell.
        w.DateCell(b + j)->setGeometry(mSavedGeometry[static_cast<size_t>(j)]);
        mSavedGeometry[static_cast<size_t>(j)] = QRect();
    }
    for (int m = 0; m < 12; ++m) {
        w.RestoreBlockLayer(m);
    }
    area->setUpdatesEnabled(true);
    UnloadLargeSuns(0);
    w.DateOutline()->resize(Px(YearGrid::kOutlineWidthTwips), Px(YearGrid::kOutlineHeightTwips));
    // Needs the cells back in their year places. The selected cell may have changed during the
    // zoom, so the state is read now and not remembered from the opening.
    w.MoveOutlineToCell(G().giSelectedCell);

    // The model leaves the zoom only after the block and the cell range have been taken from it
    // above, and before the year's holidays and records are loaded again.
    mModel.Restore();
    w.LoadHolidays();
    if (!G().gsFiscalYear.isEmpty()) {
        w.LoadAttendanceRecords();
    } else {
        w.SetTotalText(CalendarTexts::NoTotalText());
    }
    w.SetTotalCaption(Tr2("Total for the year", "Total pour l'année"));
    w.UpdateMenuProperties();
    w.ShowYearSteps(true);
    // Undoes what opening the month set, so the month icons answer again.
    w.miZoomDisabled() = 0;
    if (QAction* connect = w.MenuAction(QStringLiteral("mnuFileConnectToDatabase"))) {
        connect->setEnabled(true);
    }
    LeaveRecordMode();
}

// Changing the view in record mode acts like pressing Cancel, through that button's own handler.
void ZoomedCalendar::LeaveRecordMode() {
    if (w.InRecordMode()) {
        w.cmdCancel_Click();
    }
}

// ---- The week ----

void ZoomedCalendar::LoadWeeklyCalendar() {
    // Expects OpenWeek to have succeeded, since the first date and the greyed days are read from
    // the model. It also hides the month's controls, which imgRestoreMonth_Click brings back one
    // by one; a control added to one side needs its counterpart on the other.
    const bool english = IsEnglish();
    const QRect column0 = ZoomModel::WeekColumnTwips(0, false);
    w.DateOutline()->resize(Px(column0.width()), Px(column0.height()));
    // No day is outlined when a week opens; a click on a column shows the outline again.
    w.DateOutline()->hide();
    w.ParkBlockLayer(mModel.Block());  // the month's cells go out of view
    LeaveRecordMode();
    imgRestoreCalendar->hide();
    lblZoomedMonth->hide();
    imgRestoreMonth->show();
    lblZoomedWeek->show();
    const qint32 first = mModel.WeekFirstDate();
    lblZoomedWeek->setText(ZoomedRecords::WeekTitle(first, english, TitleMonths(first)));
    SetColours(lblZoomedWeek, kWindowBackground, kRed);
    for (int r = 12; r < 18; ++r) {
        imgZoomOnMonth[static_cast<size_t>(r)]->hide();
    }
    const std::array<bool, 7> greyed = mModel.GreyedDays();
    for (int k = 0; k < 7; ++k) {
        QLabel* column = lblWeeklySchedule[static_cast<size_t>(k)];
        ClickLabel* day = lblDay[static_cast<size_t>(k)];
        // A week that starts on 28 January gets 28, 29, 30, 31, 1, 2 and 3.
        day->setText(QString::number(DayOf(first + k)));
        const bool grey = greyed[static_cast<size_t>(k)];
        // Palettes and fonts are costly to set and only this view sets them: a day keeps its look
        // until its column changes between plain and greyed.
        int& drawn = mGreyDrawn[static_cast<size_t>(k)];
        // Any value other than 0 or 1 counts as not painted yet, so the first opening sets the
        // look whichever way the day falls.
        if (drawn != static_cast<int>(grey)) {
            SetColours(column, grey ? kGreyBackground : kWindowBackground, grey ? kRed : kBlack);
            SetColours(day, grey ? kGreyBackground : kWindowBackground, grey ? kRed : kBlack);
            day->setAutoFillBackground(grey);
            day->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 13.5, grey));
            drawn = static_cast<int>(grey);
        }
    }
    ApplyWeekendGeometry();
    // The month's suns go altogether, since their cells are out of view. The week's suns are then
    // numbered from 1, and the return to the month has to load the month's again.
    UnloadLargeSuns(0);
    FillWeek();
    LoadWeeklyHolidays();
    ApplyToggleCaption();
    lblHideWeekends->move(lblHideWeekends->x(), Px(5310));
    lblHideWeekends->show();
    lblHideWeekends->raise();
}

// Serves the opening of a week, the weekend toggle and the return to the month; which of them
// applies is read from the model, so the model has to be changed before the call.
void ZoomedCalendar::ApplyWeekendGeometry() {
    const bool hidden = mModel.WeekendHidden();
    const bool shown = mModel.WeekShown();
    for (int k = 0; k < 7; ++k) {
        // Columns 0 and 6 are the weekend. With it hidden only 1 to 5 are visible, and
        // WeekColumnTwips is told so that it can place them accordingly.
        const bool visible = shown && (!hidden || (k != 0 && k != 6));
        QLabel* column = lblWeeklySchedule[static_cast<size_t>(k)];
        ClickLabel* day = lblDay[static_cast<size_t>(k)];
        QLabel* header = lblZoomedDay[static_cast<size_t>(k)];
        const QRect c = ZoomModel::WeekColumnTwips(k, hidden);
        const QRect d = ZoomModel::WeekDayNumberTwips(k, hidden);
        PlaceTwips(column, c.x(), shown ? c.y() : ZoomModel::kParkedTop, c.width(), c.height());
        PlaceTwips(day, d.x(), shown ? d.y() : ZoomModel::kParkedTop, d.width(), d.height());
        Place(header, shown ? ZoomModel::WeekHeaderTwips(k, hidden) : ZoomModel::MonthHeaderTwips(k));
        column->setVisible(visible);
        day->setVisible(visible);
        // The month and the week share these headers. Back in the month all seven show, even if
        // the weekend was hidden in the week.
        header->setVisible(visible || !shown);
    }
    PlaceWeekSuns();
}

void ZoomedCalendar::PlaceWeekSuns() {
    const bool hidden = mModel.WeekendHidden();
    const bool shown = mModel.WeekShown();
    // Each sun remembers its weekday rather than a position, so it can follow its column when the
    // toggle changes the widths, and hide with a weekend column.
    for (const WeekSun& sun : mWeekSuns) {
        const QRect c = ZoomModel::WeekColumnTwips(sun.weekday, hidden);
        Place(sun.mark, HolidayRules::WeekSunTwips(c, QSize(kLargeSunTwips, kLargeSunTwips)));
        sun.mark->setVisible(shown && (!hidden || (sun.weekday != 0 && sun.weekday != 6)));
        // Raised each time so that the sun lies over the column it marks.
        sun.mark->raise();
    }
}

void ZoomedCalendar::ApplyToggleCaption() {
    if (!mToggleCaptionSet) {
        return;  // the main window's first caption stands until the toggle or the return sets one
    }
    const bool english = IsEnglish();
    lblHideWeekends->setText(mModel.WeekendHidden() ? Tr2(english, "Show weekend?", "Montrer fin de semaine?")
                                                    : Tr2(english, "Hide weekend?", "Cacher fin de semaine?"));
}

void ZoomedCalendar::LoadWeeklyAttendanceRecords() {
    if (!mModel.WeekShown()) {
        return;
    }
    // The month behind the week follows the selection too: its total is the one shown.
    FillMonth();
    FillWeek();
}

void ZoomedCalendar::FillWeek() {
    const ProgramState& g = G();
    const qint32 first = mModel.WeekFirstDate();
    const RecordMarks::Selection selection = RecordMarks::FromProgramState();
    std::array<QString, 7> captions;
    // These stand if the read fails: each column then shows a bare line break instead of the
    // previous week's records.
    captions.fill(QStringLiteral("\r\n"));
    bool failed = false;
    int errorCode = 0;
    QString errorText;
    try {
        // Both ends of the range belong to the week, so first + 6 is its seventh day.
        captions =
            ZoomedRecords::BuildWeek(first, ZoomedRecords::Read(w.datTolvane().Db(), first, first + 6, selection, true),
                                     selection, g.gsLanguage);
    } catch (const DatabaseError& e) {
        failed = true;
        errorCode = e.Code();
        errorText = e.Text();
    }
    for (int k = 0; k < 7; ++k) {
        // The captions are not used again, so each is moved and ForLabel can edit it in place
        // without a copy.
        lblWeeklySchedule[static_cast<size_t>(k)]->setText(ForLabel(std::move(captions[static_cast<size_t>(k)])));
    }
    if (failed) {
        w.ShowErrorMessage(QStringLiteral("reading the attendance records"),
                           QString::fromUtf8("le programme lisait les absences"), errorCode, errorText);
    }
}

void ZoomedCalendar::LoadWeeklyHolidays() {
    // Noted before the read, because a failed read returns early and imgRestoreMonth_Click still
    // uses this count to tell which suns to drop.
    mHolidayPicturesBeforeWeek = w.miHolidayPictures();
    const qint32 first = mModel.WeekFirstDate();
    std::vector<HolidayRules::Holiday> holidays;
    try {
        holidays = HolidayRules::HolidaysBetween(w.datTolvane().Db(), first, first + 6);
    } catch (const DatabaseError&) {
        return;
    }
    const QPixmap sun = picLargeSun0->pixmap();
    for (const HolidayRules::Holiday& holiday : holidays) {
        // The distance from the first day is the column number: a holiday three days after it gets
        // column 3.
        const int k = holiday.date - first;
        if (k < 0 || k > 6) {
            continue;
        }
        ++w.miHolidayPictures();
        auto* mark = new ClickLabel(w.Area());
        mark->setObjectName(QString::fromLatin1(kLargeSunPrefix) + QString::number(w.miHolidayPictures()));
        mark->setPixmap(sun);
        SetPlainToolTip(mark, holiday.name);
        // A click on the sun counts as a click on the column beneath it.
        connect(mark, &ClickLabel::clicked, this,
                [this, k] { TrapIndex(&ZoomedCalendar::lblWeeklySchedule_Click, k); });
        mWeekSuns.push_back({mark, k});
    }
    // New suns stay hidden until this call, which gives them both their place and their
    // visibility.
    PlaceWeekSuns();  // the columns are in place already
}

void ZoomedCalendar::imgRestoreMonth_Click() {
    if (w.miExitAllProcedures() == -1 || !mModel.WeekShown()) {
        return;
    }
    // Closed first, because ApplyWeekendGeometry asks the model whether a week is shown and would
    // otherwise leave the columns in place.
    mModel.CloseWeek();
    mToggleCaptionSet = true;
    imgRestoreCalendar->show();
    lblZoomedMonth->show();
    imgRestoreMonth->hide();
    lblZoomedWeek->hide();
    lblHideWeekends->hide();
    lblHideWeekends->move(lblHideWeekends->x(), Px(ZoomModel::kParkedTop));
    for (int r = 0; r < ZoomModel::kWeekIcons; ++r) {
        imgZoomOnMonth[static_cast<size_t>(12 + r)]->setVisible(r < 5 || mModel.SixthWeek());
    }
    // The week's suns leave the list before ApplyWeekendGeometry runs, as that call places
    // whatever suns are still listed.
    UnloadLargeSuns(mHolidayPicturesBeforeWeek);
    ApplyWeekendGeometry();  // parks the columns and day numbers, puts the headers back over the month
    w.SpreadBlockLayer(mModel.Block());
    // The cells come first: the outline and the suns below both take their places from the cells'
    // geometry.
    LayOutMonthCells();
    PlaceSelectedDate();
    w.DateOutline()->resize(Px(ZoomModel::kMonthOutlineWidth), Px(ZoomModel::kMonthOutlineHeight));
    w.DateOutline()->show();
    w.DateOutline()->raise();
    LoadMonthlyHolidays();
    if (!G().gsFiscalYear.isEmpty()) {
        FillMonth();
    }
    ApplyToggleCaption();
}

void ZoomedCalendar::lblHideWeekends_Click() {
    if (!mModel.WeekShown()) {
        return;
    }
    mModel.ToggleWeekend();
    mToggleCaptionSet = true;
    ApplyWeekendGeometry();
    ApplyToggleCaption();
    // Monday's column is visible with or without the weekend, so the outline goes there instead of
    // staying on a column that may just have been hidden or moved. Its top and height are kept,
    // and an outline that is hidden stays hidden.
    const QRect monday = ZoomModel::WeekColumnTwips(1, mModel.WeekendHidden());
    OutlineShape* outline = w.DateOutline();
    outline->setGeometry(Px(monday.x()), outline->y(), Px(monday.width()), outline->height());
}

void ZoomedCalendar::lblDay_Click(int index) {
    if (w.miExitAllProcedures() == -1) {
        return;
    }
    // The day number lies over its column and acts as part of it.
    lblWeeklySchedule_Click(index);
}

void ZoomedCalendar::lblWeeklySchedule_Click(int index) {
    // While records are being created a click leaves the outline where it is.
    if (!mModel.WeekShown() || index < 0 || index > 6 || w.CreateRecordsOn()) {
        return;
    }
    const QRect c = ZoomModel::WeekColumnTwips(index, mModel.WeekendHidden());
    // Sets position and size together, so it does not matter what size the outline had before or
    // whether the toggle has changed the column widths.
    w.DateOutline()->setGeometry(TwipsRect(c.x(), c.y(), c.width(), c.height()));
    w.DateOutline()->show();
    w.DateOutline()->raise();
}
