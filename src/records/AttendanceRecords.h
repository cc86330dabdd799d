#pragma once

#include <QString>
#include <vector>

#include "records/AttendanceRecordStore.h"
#include "records/RecordWriteChecks.h"
#include "ui/ControlTable.h"
#include "ui/ModalWindow.h"

class MainWindowServices;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

// The attendance-record window: what is to be stored for the dates picked on the calendar (a
// duration or a whole working day, optional start and end times, a conversion factor, the approval
// and a comment), written as one record per date, or as the replacement of the one record of the
// picked date. Its opener gives it the mode and the dates; it answers through the program state with
// exactly one of giRecordsCreated, giCancelOperation and giChangeSelectedDates. The arithmetic and
// texts are AttendanceRecordRules', the writes AttendanceRecordStore's.
class AttendanceRecords : public ModalWindow {
    Q_OBJECT
public:
    AttendanceRecords(MainWindowServices& services, RecordWriteChecks& checks, bool modify, std::vector<qint32> dates,
                      QWidget* parent = nullptr);

    // The set-up already ended the window (the record to modify could not be loaded and the user
    // chose to leave): it must not be shown.
    bool EndedAtLoad() const { return mbEndedAtLoad; }

protected:
    void ExitRequested() override { cmdQuit_Click(); }

private:
    // The tests' read-only view of the window (tests/support/AttendanceRecordsProbe.h).
    friend class AttendanceRecordsProbe;

    // The window's own state; the write checks get a copy of what they need (RecordWriteState) when
    // the command runs them.
    float msngTimeMultiplicator = 1.0f;
    float msngRecordTotalTime = 0;
    float msngTotalConvertedTime = 0;
    qint16 miOkToProceed = 0;
    // -1 while a command or the loading works: the handlers that its events and messages run meanwhile
    // return at once. The base window's own count (Busy) keeps Escape and the close out.
    qint16 miBusy = 0;
    qint32 mlRecordNumber = 0;
    // The category the record was loaded under (modify mode); the row is located by it.
    QString msLoadedCategory;
    // The category the window opened with; put back when a command ends without writing.
    QString msOpeningCategory;

    // The handlers, then the duration's sum and the entries' check that they run.
    void cmdCREATE_OR_MODIFY_Click();
    void cmdCHANGE_SELECTED_DATES_Click();
    void cmdQuit_Click();
    void chkWHOLE_DAY_Click();
    void lstTIME_MULTIPLICATORS_Click();
    void hscSPECIFY_START_TIME_Change();
    void hscSPECIFY_END_TIME_Change();
    void CalculateDuration();
    void ValidateInformation();

    void BuildControls();
    void ConnectHandlers();
    void LoadCaptions();
    void Form_Load();
    void LoadTimeMultiplicators();
    void LoadAttendanceRecordsDates();
    void LoadRecordToBeModified();
    void ModifyRecord();
    void WriteRecords();
    // The bars' common move handling: the caption, then the boxes from the span.
    void BarMoved(QScrollBar* bar, QLabel* caption, bool& touched);
    int BarMinuteShown(const QScrollBar* bar, bool touched) const;
    int BoxValue(const QLineEdit* box) const;
    bool IsModify() const { return mbModify; }
    // The record as the window and the selection give it now.
    AttendanceRecordStore::NewRecord RecordFromWindow() const;

    MainWindowServices& mServices;
    RecordWriteChecks& mChecks;
    bool mbModify = false;
    std::vector<qint32> mDates;
    bool mbEndedAtLoad = false;
    bool mbStartTouched = false;  // the bars were moved since the window opened
    bool mbEndTouched = false;
    bool mbPlacingBars = false;  // the loading places the bars without filling the boxes
    bool mbYearRefused = false;  // the last write was refused by its fiscal year's check
    Controls mControls;

    QLabel* lblDepartmentName = nullptr;
    QLabel* lblGroupName = nullptr;
    QLabel* lblEmployeeName = nullptr;
    QLabel* lblEmployeeIDName = nullptr;
    QLabel* lblCategoryName = nullptr;
    QListWidget* lstRECORDS_DATES = nullptr;
    QCheckBox* chkWHOLE_DAY = nullptr;
    QLineEdit* txtHOURS = nullptr;
    QLineEdit* txtMINUTES = nullptr;
    QListWidget* lstTIME_MULTIPLICATORS = nullptr;
    QLineEdit* txtCONVERTED_TIME = nullptr;
    QPlainTextEdit* txtCOMMENT = nullptr;
    QRadioButton* optJUSTIFIED_YES = nullptr;
    QRadioButton* optJUSTIFIED_NO = nullptr;
    QScrollBar* hscSPECIFY_START_TIME = nullptr;
    QScrollBar* hscSPECIFY_END_TIME = nullptr;
    QLabel* lblSCROLLED_START_TIME = nullptr;
    QLabel* lblSCROLLED_END_TIME = nullptr;
    QPushButton* cmdCHANGE_SELECTED_DATES = nullptr;
    QPushButton* cmdCREATE_OR_MODIFY = nullptr;
    QPushButton* cmdQUIT = nullptr;
};
