// The cancel reset: leaves any date-picking mode (the record commands, the holiday mode) and puts
// the window back into its normal state.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calendar/Calendar.h"
#include "calendar/CalendarTexts.h"
#include "core/ProgramState.h"
#include "security/SecurityRights.h"
#include "ui/WindowsToolkit.h"

namespace {
constexpr int kInstructionsHeightTwips = 1185;
const char* const kTopMenus[] = {"mnuFile", "mnuView", "mnuReports", "mnuHelp", "mnuSecurity", "mnuDatabase"};
}  // namespace

// Returns before touching anything while miExitAllProcedures is -1. Otherwise the controls are
// first opened up for the normal state, and the restricted user's limits are laid over them near
// the end, so that order matters.
void Calendar::cmdCancel_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    ProgramState& g = G();

    // The picked flags go first because DrawAllCells draws each cell from its state; drawn
    // earlier, the picks would stay on screen.
    for (int i = 0; i < YearGrid::kCells; ++i) {
        mGrid.Cell(i).picked = false;
    }
    DrawAllCells();

    g.glSelectedDates.fill(0);

    txtINSTRUCTIONS->hide();
    txtINSTRUCTIONS->resize(txtINSTRUCTIONS->width(), Px(kInstructionsHeightTwips));
    SetMode(CalendarMode::None);

    const bool restricted = IsOrdinaryUser();
    cmdCANCEL->setEnabled(false);
    cmdNEXT_YEAR->setEnabled(true);
    cmdPREVIOUS_YEAR->setEnabled(true);
    cboCATEGORIES->setEnabled(true);
    cboDEPARTMENTS->setEnabled(!restricted);
    cboEMPLOYEES->setEnabled(!restricted);

    for (const char* name : kTopMenus) {
        if (QAction* menu = MenuAction(QString::fromLatin1(name))) {
            menu->setEnabled(true);
        }
    }

    // Creating needs a category and an employee's family name; modifying and removing also need a
    // total other than the "no total" text.
    if (!g.gsCategory.isEmpty() && !g.gsFamilyName.isEmpty()) {
        cmdCREATE_RECORDS->setEnabled(true);
        if (lblANNUAL_TOTAL_TIME->text() != CalendarTexts::NoTotalText()) {
            cmdMODIFY_RECORDS->setEnabled(true);
            cmdREMOVE_RECORDS->setEnabled(true);
        }
    }

    if (v.miRemoveMarks != 0) {
        // Cover k lies over cell k - 1, so picREMOVE_1 belongs to cell 0. Starting at 1 spares
        // picREMOVE_0, the template.
        for (int k = 1; k <= YearGrid::kCells; ++k) {
            if (QWidget* cover = findChild<QWidget*>(QStringLiteral("picREMOVE_%1").arg(k))) {
                cover->hide();
                // deleteLater only deletes once control is back in the event loop; without its
                // name, the dying cover can't be found by a later findChild for the same cell.
                cover->setObjectName(QString());
                cover->deleteLater();
            }
        }
        for (int i = 0; i < YearGrid::kCells; ++i) {
            mGrid.Cell(i).covered = false;
        }
        DrawAllCells();
        v.miRemoveMarks = 0;
    }

    // Must follow the enabling above, which doesn't look at the user's rights.
    if (restricted) {
        for (QPushButton* b : {cmdCANCEL, cmdCREATE_RECORDS, cmdMODIFY_RECORDS, cmdREMOVE_RECORDS}) {
            b->setEnabled(false);
        }
    }

    v.miOperationInProgress = 0;
    v.miGroupWarningShown = 0;
    v.miZoomDisabled = 0;

    // Turns the attendance display back on if it was marked for restoring, and clears the mark so
    // that this happens once.
    if (g.giRestoreDisplayAttendanceRecords == -1) {
        g.giDisplayAttendanceRecords = -1;
        g.giRestoreDisplayAttendanceRecords = 0;
    }
}
