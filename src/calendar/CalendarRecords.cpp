// The record commands of the main window: each record button enters its date-picking mode at the
// first click and commits at the second. Creating and modifying open the attendance-record window
// through its door; removing deletes the first record of each covered date. The texts and the writes
// are the records subsystem's; this file moves the window's controls.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calendar/Calendar.h"
#include "calendar/CalendarTexts.h"
#include "core/Cursor.h"
#include "core/ProgramState.h"
#include "core/SelectionBox.h"
#include "records/AttendanceRecordRules.h"
#include "records/AttendanceRecordStore.h"
#include "records/RecordWindowDoor.h"
#include "security/SecurityRights.h"
#include "views/ZoomedViews.h"

using namespace AttendanceRecordRules;

namespace {
// Top menus turned off while dates are being picked. The database and security menus are not
// listed, so EnterRecordMode leaves them as they are.
const char* const kLockedMenus[] = {"mnuFile", "mnuView", "mnuReports", "mnuHelp"};
}  // namespace

// A null door is replaced by a plain RecordWindowDoor, so CommitPickedDates can call through the
// pointer without testing it.
void Calendar::SetRecordWindowDoor(std::unique_ptr<RecordWindowDoor> door) {
    mRecordWindowDoor = door ? std::move(door) : std::make_unique<RecordWindowDoor>();
}

// The gate each record button passes at both of its clicks. True means the caller must stop; the
// week view and a closed year show their message first, while a program that is exiting refuses
// silently.
bool Calendar::RecordCommandRefused() {
    if (v.miExitAllProcedures == -1) {
        return true;
    }
    const ProgramState& g = G();
    const bool english = IsEnglish();
    if (Zoom().WeekViewShown()) {
        Show(WeekViewRefusal(english));
        return true;
    }
    // The active flag counts only when a year is shown; with no year the check is passed over.
    if (!g.gsFiscalYear.isEmpty() && g.giFiscalYearActive == 0) {
        Show(ClosedYearRefusal(english, g.gsFiscalYear));
        return true;
    }
    // The buttons are disabled for an ordinary user; a direct call is refused the same.
    return RefuseRestrictedUser(*this);
}

// Puts the window into a picking mode. What could change the year, employee or category is locked,
// because the picked dates belong to the selection they were started with.
void Calendar::EnterRecordMode(CalendarMode mode, QPushButton* own, const QString& instructions) {
    v.miOperationInProgress = -1;
    v.miZoomDisabled = -1;
    cmdPREVIOUS_YEAR->setEnabled(false);
    cmdNEXT_YEAR->setEnabled(false);
    // Only the button that started the mode stays on, since its second click commits: in create
    // mode, modify and remove go off.
    for (QPushButton* b : {cmdCREATE_RECORDS, cmdMODIFY_RECORDS, cmdREMOVE_RECORDS}) {
        b->setEnabled(b == own);
    }
    cmdCANCEL->setEnabled(true);
    for (QComboBox* box : {cboDEPARTMENTS, cboEMPLOYEES, cboCATEGORIES}) {
        box->setEnabled(false);
    }
    for (const char* name : kLockedMenus) {
        if (QAction* menu = MenuAction(QString::fromLatin1(name))) {
            menu->setEnabled(false);
        }
    }
    HideDateZoom();
    txtINSTRUCTIONS->setPlainText(instructions);
    txtINSTRUCTIONS->show();
    txtINSTRUCTIONS->raise();
    // From here lblDATE_Click treats a click on a date by this mode, and the next click on the
    // mode's own button commits.
    SetMode(mode);
}

// A first date other than 0 means that a month is zoomed, so the records are drawn in the view the
// user is looking at.
void Calendar::RepaintRecords() {
    if (mlZoomFirstDate() != 0) {
        Zoom().LoadMonthlyAttendanceRecords();
    } else {
        LoadAttendanceRecords();
    }
}

// The first click checks the selection and starts picking, the second commits. In another picking
// mode the click does nothing.
void Calendar::cmdCREATE_RECORDS_Click() {
    if (RecordCommandRefused()) {
        return;
    }
    const ProgramState& g = G();
    const bool english = IsEnglish();
    if (Mode() == CalendarMode::None) {
        // The employee is asked for before the category, so with both missing the user gets one
        // message and the focus lands on the employee box.
        if (g.gsFamilyName.isEmpty()) {
            Show(NoEmployee(english));
            cboEMPLOYEES->setFocus();
            return;
        }
        if (g.gsCategory.isEmpty()) {
            Show(NoCategory(english));
            cboCATEGORIES->setFocus();
            return;
        }
        EnterRecordMode(CalendarMode::CreateRecords, cmdCREATE_RECORDS, CreateInstructions(english));
    } else if (Mode() == CalendarMode::CreateRecords) {
        CommitPickedDates(false);
    }
}

// Unlike creating, modifying starts without asking for an employee or a category here.
void Calendar::cmdMODIFY_RECORDS_Click() {
    if (RecordCommandRefused()) {
        return;
    }
    if (Mode() == CalendarMode::None) {
        EnterRecordMode(CalendarMode::ModifyRecords, cmdMODIFY_RECORDS, ModifyInstructions(IsEnglish()));
    } else if (Mode() == CalendarMode::ModifyRecords) {
        CommitPickedDates(true);
    }
}

// Hands the picked dates to the record window and then acts on the flag it left in the program
// state: pick again, cancelled, or records created.
void Calendar::CommitPickedDates(bool modify) {
    ProgramState& g = G();
    // The list is filled from the front and ends at the first 0, so a 0 in front means that
    // nothing is picked. With two dates and then a 0, the loop below copies two.
    if (g.glSelectedDates[0] == 0) {
        Show(modify ? NoDate(IsEnglish()) : NoDates(IsEnglish()));
        return;
    }
    std::vector<qint32> dates;
    for (qint32 d : g.glSelectedDates) {
        if (d == 0) {
            break;
        }
        dates.push_back(d);
    }
    txtINSTRUCTIONS->hide();
    // Cleared before the window opens, so that a flag found set afterwards is this window's answer
    // and not an earlier one's.
    g.giChangeSelectedDates = g.giCancelOperation = g.giRecordsCreated = 0;
    mRecordWindowDoor->ShowRecordWindow(*this, modify, dates);

    // The user wants other dates: the mode and the picks stay, the instructions return, and the
    // next click on the button comes back here.
    if (g.giChangeSelectedDates == -1) {
        txtINSTRUCTIONS->show();
        txtINSTRUCTIONS->raise();
        g.giChangeSelectedDates = 0;
        return;
    }
    if (g.giCancelOperation == -1) {
        cmdCancel_Click();
        g.giCancelOperation = 0;
        // A total other than the empty text means that records are shown, so after a cancelled
        // change an unrestricted user can go on to modify or remove them.
        if (modify && lblANNUAL_TOTAL_TIME->text() != CalendarTexts::NoTotalText() && !IsOrdinaryUser()) {
            cmdMODIFY_RECORDS->setEnabled(true);
            cmdREMOVE_RECORDS->setEnabled(true);
        }
        return;
    }
    if (g.giRecordsCreated == -1) {
        // The picks are cleared and all cells drawn before the records are read again, because
        // LoadAttendanceRecords redraws only cells whose mark changed and would leave a picked
        // look standing.
        for (int i = 0; i < YearGrid::kCells; ++i) {
            mGrid.Cell(i).picked = false;
        }
        DrawAllCells();
        RepaintRecords();
        if (cboCATEGORIES->currentText() != g.gsCategory) {
            CategoriesBox().SetText(g.gsCategory);
            // Code set the box: nothing was typed.
            v.miCategoryTyped = 0;
        }
        g.giRecordsCreated = 0;
    }
    // Reached after records were created and also when no flag was set; either way the picking
    // mode ends.
    cmdCancel_Click();
}

// The first click starts the marking, the second asks for confirmation and deletes. After that,
// every way out resets the mode through cmdCancel_Click.
void Calendar::cmdREMOVE_RECORDS_Click() {
    if (RecordCommandRefused()) {
        return;
    }
    ProgramState& g = G();
    const bool english = IsEnglish();
    if (Mode() != CalendarMode::None && Mode() != CalendarMode::RemoveRecords) {
        return;
    }
    // The date popup stays off while dates are marked; the cancel reset puts it back.
    if (g.giDisplayAttendanceRecords == -1) {
        // Only a popup that was on is noted for restoring. At the second click the setting is
        // already 0, so the note from the first click stands.
        g.giDisplayAttendanceRecords = 0;
        g.giRestoreDisplayAttendanceRecords = -1;
    }
    if (Mode() == CalendarMode::None) {
        EnterRecordMode(CalendarMode::RemoveRecords, cmdREMOVE_RECORDS, RemoveInstructions(english));
        return;
    }
    if (v.miRemoveMarks == 0) {
        Show(NothingMarked(english));
        return;
    }
    std::vector<qint32> dates;
    g.glSelectedDates.fill(0);
    // Stops one short of the array's size, so the last element stays 0 and the list keeps the end
    // mark that its readers look for.
    for (int i = 0; i < YearGrid::kCells && dates.size() < g.glSelectedDates.size() - 1; ++i) {
        if (mGrid.Cell(i).covered && mGrid.Cell(i).date != 0) {
            g.glSelectedDates[dates.size()] = mGrid.Cell(i).date;
            dates.push_back(mGrid.Cell(i).date);
        }
    }
    // Any answer but yes ends the marking with no record touched.
    if (!IsYes(Show(ConfirmRemoval(english, g.gsFirstName, g.gsFamilyName, g.gsCategory, RemovalDates(dates))))) {
        cmdCancel_Click();
        return;
    }
    // The number of dates marked, reported next to the number of records deleted, which can
    // differ.
    const int marked = v.miRemoveMarks;
    int removed = 0;
    try {
        removed = AttendanceRecordStore::RemoveOnePerDate(
            datTolvane().Db(), AttendanceRecordStore::EmployeeFromProgramState(), g.gsCategory, dates);
    } catch (const FiscalYearGuard::Refused& refused) {
        // Another workstation closed the year or moved its dates since it was shown: nothing went.
        Show(YearRefusal(english, g.gsFiscalYear, refused.TheVerdict()));
        cmdCancel_Click();
        RepaintRecords();
        return;
    } catch (const DatabaseError& e) {
        ShowErrorMessage(QStringLiteral("removing attendance records"),
                         QString::fromUtf8("le programme annulait des absences"), e.Code(), e.Text());
        // The records are read again even after a failure, so the marks show what the database
        // holds now rather than what was expected.
        cmdCancel_Click();
        RepaintRecords();
        return;
    }
    Show(RemovalDone(english, removed, marked));
    // The mode is left first and the records read last, so that in the year view the record
    // buttons end up matching the records that remain.
    cmdCancel_Click();
    RepaintRecords();
}
