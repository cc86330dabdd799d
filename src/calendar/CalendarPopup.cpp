// The «Zoom on Date» popup of the main window: the records of the date under the pointer, and the
// switch that turns the feature on and off.

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "calendar/Calendar.h"
#include "calendar/DatePopupRules.h"
#include "core/ConfigurationStore.h"
#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "ui/ClickLabel.h"
#include "ui/WindowsToolkit.h"

namespace {

constexpr quint32 kRed = 0x0000FF;

// Moves over the window's background, the month titles and the weekday headers reach the client
// area (those labels ignore them); the cells and icons answer their own moves, and the popup keeps
// itself up while the pointer is on it, so that its list can be scrolled.
class BackgroundMoves : public QObject {
public:
    // onBackground runs for each move over the background, a month title or a weekday header.
    BackgroundMoves(QObject* owner, QWidget* area, QWidget* popup, std::function<void()> onBackground)
        : QObject(owner), mOnBackground(std::move(onBackground)), mArea(area), mPopup(popup) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == mArea && event->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            QWidget* under = mArea->childAt(pos);
            const bool onOwnHandler = qobject_cast<ClickLabel*>(under) != nullptr;
            const bool onPopup = under != nullptr && (under == mPopup || mPopup->isAncestorOf(under));
            if (!onOwnHandler && !onPopup) {
                mOnBackground();
            }
        }
        return false;
    }

private:
    std::function<void()> mOnBackground;
    QWidget* mArea;
    QWidget* mPopup;  // the date popup, picZoomOnDate
};

}  // namespace

void Calendar::BuildDatePopup() {
    PlaceTwips(picZoomOnDate, 0, 0, DatePopupRules::kPopupWidth, DatePopupRules::kPopupHeight);

    lblZoomOnDate = new QLabel(picZoomOnDate);
    lblZoomOnDate->setObjectName(QStringLiteral("lblZoomOnDate"));
    lblZoomOnDate->setTextFormat(Qt::PlainText);
    lblZoomOnDate->setAlignment(Qt::AlignCenter);
    lblZoomOnDate->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 24, true));
    PlaceTwips(lblZoomOnDate, 225, 90, 555, 555);

    PlaceTwips(lblZoomOnDateTitle, 855, 0, 1275, 735);
    lblZoomOnDateTitle->setWordWrap(true);
    lblZoomOnDateTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblZoomOnDateTitle->setFont(ProgramFont(QStringLiteral("Tahoma"), 9.75, true));
    for (QLabel* label : {lblZoomOnDate, lblZoomOnDateTitle}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, ProgramColor(kRed));
        label->setPalette(pal);
    }

    txtListOfAttendanceRecords = new QPlainTextEdit(picZoomOnDate);
    txtListOfAttendanceRecords->setObjectName(QStringLiteral("txtListOfAttendanceRecords"));
    txtListOfAttendanceRecords->setReadOnly(true);
    txtListOfAttendanceRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtListOfAttendanceRecords->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    PlaceTwips(txtListOfAttendanceRecords, 45, 765, 2040, 1590);

    QWidget* area = centralWidget();
    area->setMouseTracking(true);
    // Qt drops a move over a widget that does not track the mouse, so the blocks' layers track it
    // too and, ignoring it, pass it on to the area.
    for (QWidget* layer : mBlockLayers) {
        layer->setMouseTracking(true);
    }
    for (QLabel* title : lblMONTH) {
        title->setMouseTracking(true);
    }
    for (const auto& headers : lblWeekday) {
        for (QLabel* header : headers) {
            header->setMouseTracking(true);
        }
    }
    area->installEventFilter(new BackgroundMoves(this, area, picZoomOnDate, [this] { Form_MouseMove(); }));
}

void Calendar::Form_MouseMove() {
    if (!v.msHighlightedIcon.isEmpty()) {
        v.msHighlightedIcon.clear();
        HighlightSelectedIcon();
    }
    HideDateZoom();
}

void Calendar::lblDATE_MouseMove(int index) {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    const ProgramState& g = G();
    if (v.miOperationInProgress == -1 || Mode() != CalendarMode::None) {
        HideDateZoom();
        return;
    }
    if (g.giDisplayAttendanceRecords == 0) {
        return;
    }
    const qint32 date = mlCellDate(index);
    if (date == 0 || !mGrid.Cell(index).marked) {
        HideDateZoom();
        return;
    }

    DatePopupRules::Selection selection;
    selection.department = g.gsDepartment;
    selection.familyName = g.gsFamilyName;
    selection.firstName = g.gsFirstName;
    selection.employeeId = g.gsEmployeeID;
    selection.category = g.gsCategory;
    std::vector<DatePopupRules::PopupRecord> records;
    try {
        records = DatePopupRules::RecordsOn(*g.goDatabase, date, selection);
    } catch (const DatabaseError&) {
        // A popup is a convenience: when the records cannot be read it simply does not show.
        HideDateZoom();
        return;
    }
    txtListOfAttendanceRecords->setPlainText(DatePopupRules::ListText(records, IsEnglish()));

    // The zoomed month lays the same cells out larger, so the place is taken from the cell itself.
    QRect cellTwips = YearGrid::CellTwips(index);
    if (mlZoomFirstDate() != 0) {
        const QRect cell = lblDATE[static_cast<size_t>(index)]->geometry();
        cellTwips = QRect(cell.x() * kTwipsPerPixel, cell.y() * kTwipsPerPixel, cell.width() * kTwipsPerPixel,
                          cell.height() * kTwipsPerPixel);
    }
    const QRect place = DatePopupRules::PopupTwips(cellTwips);
    PlaceTwips(picZoomOnDate, place.x(), place.y(), place.width(), place.height());
    lblZoomOnDate->setText(lblDATE[static_cast<size_t>(index)]->text());
    picZoomOnDate->raise();
    picZoomOnDate->show();
}

void Calendar::imgZOOM_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    ProgramState& g = G();
    const bool english = IsEnglish();
    const bool on = g.giDisplayAttendanceRecords == -1;
    const MessageRequest question =
        Ask(DatePopupRules::SwitchQuestion(english, on), DatePopupRules::SwitchTitle(english), english ? 4 : 9)
            .WithPicture(IconPath(QStringLiteral("imgZOOM")));
    if (ShowMessageBox(question).code != 6) {
        return;
    }
    g.giDisplayAttendanceRecords = on ? 0 : -1;
    try {
        ConfigurationStore::Write(
            datTolvane(), {{QStringLiteral("DisplayAttendanceRecords"), g.giDisplayAttendanceRecords == -1 ? 1 : 0}});
    } catch (...) {
        // Not stored, so not switched: the tool tip keeps telling what the next start will do.
        g.giDisplayAttendanceRecords = on ? -1 : 0;
        LoadToolTipText();
        throw;
    }
    // The icon's tool tip tells whether the feature is on.
    LoadToolTipText();
}
