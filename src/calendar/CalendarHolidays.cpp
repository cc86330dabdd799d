// The statutory holidays on the main window: the sun marks of the shown year and the holiday mode
// in which the administrator creates, renames and removes them one date at a time.

#include <QAction>
#include <QComboBox>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "calendar/Calendar.h"
#include "core/DatabaseError.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"
#include "security/SecurityRights.h"
#include "ui/ClickLabel.h"
#include "ui/WindowsToolkit.h"
#include "views/HolidayRules.h"

namespace {

constexpr int kSunTwips = 150;

const char* const kTopMenus[] = {"mnuFile", "mnuView", "mnuReports", "mnuHelp", "mnuDatabase", "mnuSecurity"};

MessageAnswer ShowHoliday(const HolidayRules::HolidayMessage& m) {
    MessageRequest r = Ask(m.text, m.title, m.buttons, m.picture);
    if (m.buttons >= 11 && m.buttons <= 13) {
        r.ownCaptions = QStringList{m.caption1, m.caption2, m.caption3}.mid(0, m.buttons - 10);
    }
    if (m.inputBox) {
        r.WithInput();
    }
    return ShowMessageBox(r);
}

qint16 Show(const HolidayRules::HolidayMessage& m) {
    return ShowHoliday(m).code;
}

}  // namespace

void Calendar::LoadHolidays() {
    const ProgramState& g = G();
    if (!g.goDatabase) {
        return;
    }
    std::vector<HolidayRules::Holiday> holidays;
    try {
        holidays = HolidayRules::HolidaysBetween(*g.goDatabase, g.glFiscalYearStartDate, g.glFiscalYearEndDate);
    } catch (const DatabaseError&) {
        // A year without its suns is still a usable calendar; the next redraw tries again.
        return;
    }
    // Every cell of the year has the same size and font, so one sun fits them all.
    const int side = SunSideTwips(*lblDATE[0], kSunTwips);
    if (picSUN0->pixmap().width() != Px(side)) {
        // Drawn at the size it is shown, so the small picture stays sharp; the hidden template keeps
        // it for the next loads.
        QImageReader reader(IconPath(QStringLiteral("picSUN")));
        reader.setScaledSize(QSize(Px(side), Px(side)));
        picSUN0->setPixmap(QPixmap::fromImage(reader.read()));
    }
    const QPixmap sun = picSUN0->pixmap();
    for (const HolidayRules::Holiday& holiday : holidays) {
        const int index = mGrid.FirstCellOf(holiday.date);
        if (index < 0) {
            continue;
        }
        ++v.miHolidayPictures;
        auto* mark = new ClickLabel(centralWidget());
        mark->setObjectName(QStringLiteral("picSUN_%1").arg(v.miHolidayPictures));
        mark->setAlignment(Qt::AlignCenter);
        mark->setPixmap(sun);
        const QRect cell = lblDATE[static_cast<size_t>(index)]->geometry();
        const QRect cellTwips(cell.x() * kTwipsPerPixel, cell.y() * kTwipsPerPixel, cell.width() * kTwipsPerPixel,
                              cell.height() * kTwipsPerPixel);
        const QRect place = HolidayRules::SunTwips(cellTwips, QSize(side, side));
        PlaceTwips(mark, place.x(), place.y(), place.width(), place.height());
        SetPlainToolTip(mark, holiday.name);
        // The sun covers a good part of its small cell: a click or a move on it counts for the date.
        ConnectToDateCell(mark, index);
        mark->stackUnder(txtINSTRUCTIONS);
        mark->show();
    }
}

int Calendar::SunSideTwips(const QLabel& cell, int designedTwips) {
    // Where the ink of each day number ends, centred in the cell as the label draws its first line.
    const QFontMetricsF metrics(cell.font());
    const QRectF contents = cell.contentsRect();
    qreal numberRight = 0;
    for (int day = 10; day <= 31; ++day) {
        const QString number = QString::number(day);
        const qreal left = contents.center().x() - metrics.horizontalAdvance(number) / 2;
        numberRight = std::max(numberRight, left + metrics.tightBoundingRect(number).right());
    }
    return HolidayRules::SunSideTwips(designedTwips, cell.width() * kTwipsPerPixel,
                                      static_cast<int>(std::ceil(numberRight * kTwipsPerPixel)));
}

// The marks are the central area's own children (LoadHolidays puts them there): one walk over those
// finds every mark, without a search by name per mark or a walk into every control's insides.
void Calendar::UnloadHolidays() {
    if (v.miHolidayPictures <= 0) {
        return;
    }
    DropNumberedChildren(centralWidget(), QStringLiteral("picSUN_"), 1, v.miHolidayPictures);
    v.miHolidayPictures = 0;
}

void Calendar::mnuFileUpdateHolidays_Click() {
    imgUPDATE_HOLIDAYS_Click();
}

void Calendar::imgUPDATE_HOLIDAYS_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    const bool english = IsEnglish();
    if (IsOrdinaryUser()) {
        Show(HolidayRules::NotAuthorized(english));
        return;
    }
    if (mlZoomFirstDate() != 0) {
        Show(HolidayRules::MonthIsZoomed(english));
        return;
    }
    v.miOperationInProgress = -1;
    v.miZoomDisabled = -1;
    // A second click, or a click while dates are picked for records, leaves that mode instead.
    if (Mode() != CalendarMode::None) {
        cmdCancel_Click();
        return;
    }
    HideDateZoom();
    for (QPushButton* b : {cmdPREVIOUS_YEAR, cmdNEXT_YEAR, cmdCREATE_RECORDS, cmdMODIFY_RECORDS, cmdREMOVE_RECORDS}) {
        b->setEnabled(false);
    }
    cmdCANCEL->setEnabled(true);
    for (QComboBox* box : {cboDEPARTMENTS, cboEMPLOYEES, cboCATEGORIES}) {
        box->setEnabled(false);
    }
    for (const char* name : kTopMenus) {
        if (QAction* menu = MenuAction(QString::fromLatin1(name))) {
            menu->setEnabled(false);
        }
    }
    txtINSTRUCTIONS->setPlainText(HolidayRules::Instructions(english));
    txtINSTRUCTIONS->show();
    txtINSTRUCTIONS->raise();
    SetMode(CalendarMode::Holidays);
}

void Calendar::UpdateHolidays() {
    if (v.mlHolidayDate == 0) {
        return;
    }
    const bool english = IsEnglish();
    const QString longDate = Platform::TheRegionalFormats().LongDate(v.mlHolidayDate);
    v.msHolidayName.clear();
    std::optional<QString> found;
    try {
        found = HolidayRules::HolidayOn(*G().goDatabase, v.mlHolidayDate);
    } catch (const DatabaseError& e) {
        ShowErrorMessage(QStringLiteral("looking up a statutory holiday"),
                         QString::fromUtf8("le programme cherchait un congé férié"), e.Code(), e.Text());
        v.mlHolidayDate = 0;
        return;
    }
    if (found) {
        v.msHolidayName = *found;
        const qint16 answer = Show(HolidayRules::FoundHoliday(english, longDate, v.msHolidayName));
        // 8 is the first button (or Enter), 9 the second; the third and a box closed without a
        // button both leave the holiday as it is.
        if (answer == 9) {
            RemoveHoliday();
        } else if (answer == 8) {
            EditHoliday();
        } else {
            v.mlHolidayDate = 0;
        }
        return;
    }
    if (Show(HolidayRules::AskCreate(english, longDate)) != 6) {
        v.mlHolidayDate = 0;
        return;
    }
    CreateHoliday();
}

void Calendar::EndHolidayStep() {
    v.msHolidayName.clear();
    v.mlHolidayDate = 0;
    UnloadHolidays();
    LoadHolidays();
}

void Calendar::CreateHoliday() {
    ProgramState& g = G();
    const bool english = IsEnglish();
    const QString longDate = Platform::TheRegionalFormats().LongDate(v.mlHolidayDate);
    const MessageAnswer answer = ShowHoliday(HolidayRules::AskNewName(english));
    if (answer.code != 8) {
        return;
    }
    const QString name = answer.inputText.trimmed();
    if (name.isEmpty()) {
        Show(HolidayRules::NoNewName(english, longDate));
        return;
    }
    v.msHolidayName = name;
    if (Show(HolidayRules::ConfirmCreate(english, name, longDate)) != 6) {
        return;
    }
    try {
        HolidayRules::AddHoliday(*g.goDatabase, v.mlHolidayDate, name);
    } catch (const DatabaseError& e) {
        ShowErrorMessage(QStringLiteral("creating a statutory holiday"),
                         QString::fromUtf8("le programme créait un congé férié"), e.Code(), e.Text());
    }
    EndHolidayStep();
}

void Calendar::EditHoliday() {
    ProgramState& g = G();
    const bool english = IsEnglish();
    const QString longDate = Platform::TheRegionalFormats().LongDate(v.mlHolidayDate);
    const MessageAnswer answer = ShowHoliday(HolidayRules::AskRename(english));
    if (answer.code != 8) {
        return;
    }
    const QString name = answer.inputText.trimmed();
    if (name.isEmpty()) {
        Show(HolidayRules::NoRename(english));
        return;
    }
    if (Show(HolidayRules::ConfirmRename(english, name, longDate)) != 6) {
        return;
    }
    try {
        HolidayRules::RenameHoliday(*g.goDatabase, v.mlHolidayDate, name);
    } catch (const DatabaseError& e) {
        ShowErrorMessage(QStringLiteral("renaming a statutory holiday"),
                         QString::fromUtf8("le programme renommait un congé férié"), e.Code(), e.Text());
    }
    EndHolidayStep();
}

void Calendar::RemoveHoliday() {
    ProgramState& g = G();
    if (Show(HolidayRules::ConfirmRemove(IsEnglish())) != 6) {
        return;
    }
    try {
        HolidayRules::RemoveHoliday(*g.goDatabase, v.mlHolidayDate);
    } catch (const DatabaseError& e) {
        ShowErrorMessage(QStringLiteral("removing a statutory holiday"),
                         QString::fromUtf8("le programme retirait un congé férié"), e.Code(), e.Text());
    }
    EndHolidayStep();
}
