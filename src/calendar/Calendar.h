#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "calendar/CalendarVariables.h"
#include "core/CalendarDuties.h"
#include "core/MainWindowServices.h"
#include "core/PacedDrawing.h"
#include "views/YearGrid.h"

class AttendanceRecordChecks;
class CategoriesDoor;
class EntitlementsDoor;
class FiscalYearsDoor;
class YearEndClosing;
class ClickLabel;
class Cursor;
class Database;
class OutlineShape;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class RecordWindowDoor;
class SelectionBox;
struct ProgramState;
class SelectionController;
class ZoomedViews;
struct SelectionParts;
struct PickedDateState;
struct LocatedDatabase;

// Which date-picking mode the year view is in. The record buttons and the instructions box show it;
// nothing reads it back from them.
enum class CalendarMode { None, CreateRecords, ModifyRecords, RemoveRecords, Holidays };

// The main window: one fiscal year as twelve month blocks, the selection boxes, the record
// commands, the menus and the timer. It lives for the whole run; closing it ends the program.
//
// Its procedures are spread over several files by subject: Calendar.cpp (construction, life cycle,
// activation, quit, print), CalendarGrid.cpp (the cells and the year navigation),
// CalendarCaptions.cpp (texts), CalendarMenus.cpp (menu bar and rules), CalendarZoomHost.cpp (what
// the zoomed views reach of the year view), and the files of the selection, marks, holidays, colours
// and timer.
class Calendar : public QMainWindow, public MainWindowServices {
    Q_OBJECT
public:
    explicit Calendar(QWidget* parent = nullptr);
    ~Calendar() override;

    // Duties of later subsystems run by the life cycle; the default does nothing.
    void SetDuties(std::unique_ptr<CalendarDuties> duties);

    // ---- Life cycle (Calendar.cpp) ----
    // Runs once, when the start-up loads the main window: identifies the year, lays it out, loads the
    // lists and texts, shows the window, then the reminders and checks.
    void Form_Load();
    // Runs at the first show and whenever the last modal window over the main window has closed.
    void Form_Activate();

    // ---- The grid and the year (CalendarGrid.cpp) ----
    // The day number a cell shows; 0 for an empty cell (indices 444 to 446 are never cells).
    qint32 mlCellDate(int index) const { return mGrid.Date(index); }
    const YearGrid& Grid() const { return mGrid; }
    // Redraws one cell's looks from its state (caption, background, text, font, enabled).
    void DrawCell(int index);
    void DrawAllCells();
    CalendarMode Mode() const { return mMode; }

    // ---- Texts and menus (CalendarCaptions.cpp, CalendarMenus.cpp) ----
    // A menu item, submenu or top menu by its name (nullptr for an unknown name).
    QAction* MenuAction(const QString& name) const;
    // The main window's own menu commands (the command table runs them through CalendarCommands.h).
    void mnuFileUpdateHolidays_Click();
    void mnuViewChangeBackcolor_Click();
    void mnuViewChangeTextColor_Click();
    void mnuViewRestoreDefaults_Click();
    void mnuViewSwitchLanguages_Click();

    // The selection's rules.
    SelectionController& Selection();
    // The zoomed views: the window makes its own, and a test may put others in their place (nullptr:
    // views that never zoom).
    void SetZoomedViews(std::unique_ptr<ZoomedViews> views);
    ZoomedViews& Zoom();
    const ZoomedViews& Zoom() const;
    // The checks on a picked date; they do nothing until their owner installs them.
    void SetRecordChecks(std::unique_ptr<AttendanceRecordChecks> checks);
    // The pick as the checks on a picked date read and stop it: the window's own variables.
    PickedDateState PickState();
    // How the record commands show the attendance-record window; until installed they end as
    // cancelled (CalendarRecords.cpp).
    void SetRecordWindowDoor(std::unique_ptr<RecordWindowDoor> door);

    // A click on a date in holiday mode, with v.mlHolidayDate set to the cell's date.
    void UpdateHolidays();

    // How the first run shows the fiscal-year window; until one is installed nothing shows.
    void SetFiscalYearsDoor(std::unique_ptr<FiscalYearsDoor> door);
    // The closing of a fiscal year that the fiscal-year window runs; until one is installed nothing
    // happens.
    void SetYearEndClosing(std::unique_ptr<YearEndClosing> closing);
    // The categories window and the entitlements window; until installed they return at once.
    void SetCategoriesDoor(std::unique_ptr<CategoriesDoor> door);
    void SetEntitlementsDoor(std::unique_ptr<EntitlementsDoor> door);

private:
    // ---- The window's own handlers and steps ----
    // Runs a handler's work under the window's error trap: a failure shows "An error has occured!..."
    // with what was being done, and the program goes on.
    void Trapped(const QString& operationEnglish, const QString& operationFrench, const std::function<void()>& work);
    void ShowErrorMessage(const QString& operationEnglish, const QString& operationFrench, int code,
                          const QString& description);
    // Run by the command table (CalendarCommands.cpp).
    void mnuFilePrint_Click();
    void mnuFileExit_Click();
    friend void mnuFilePrint_Click(MainWindowServices& services, QWidget* parent);
    friend void mnuFileExit_Click(MainWindowServices& services, QWidget* parent);
    // The view redraw after a choice: the zoomed week or month when one is shown, else the year.
    void RedrawSelectionView();
    // The pointer over the window's background, a month title or a weekday header.
    void Form_MouseMove();
    void SetMode(CalendarMode mode) { mMode = mode; }
    void lblDATE_MouseMove(int index);
    void cmdCREATE_RECORDS_Click();
    void cmdMODIFY_RECORDS_Click();
    void cmdREMOVE_RECORDS_Click();
    void cmdCancel_Click();
    void imgUPDATE_HOLIDAYS_Click();
    // Mouse over one of the ten icons of the top row.
    void Icon_MouseMove(const QString& iconName);
    void timTIMER_Timer();
    void cmdQuit_Click();
    // Closes the main window, which ends the program. Never deletes it.
    void Unload();
    // Redraws every cell whatever was drawn before (after the colours change).
    void RedrawAllCells();
    // Moves the selected date's outline onto a cell.
    void MoveOutlineToCell(int index);
    // Each month block's controls lie on a layer of their own that covers the whole central area
    // and is cut to the block's shape, so every control keeps the area's coordinates. A zoom moves
    // whole layers out of view instead of hiding their controls one by one, which Qt does slowly.
    // Moves the block's layer out of the area: its controls stay shown but are out of sight.
    void ParkBlockLayer(int block);
    // The block's layer in the area and cut to the whole area: its cells can be laid out anywhere.
    void SpreadBlockLayer(int block);
    // The block's layer in the area and cut to the block again, as the year view shows it.
    void RestoreBlockLayer(int block);
    // Top menus' opening handlers.
    void mnuFile_Click();
    void mnuView_Click();
    void mnuReports_Click();
    void mnuDatabase_Click();
    void mnuSecurity_Click();
    void mnuHelp_Click();
    void LoadZoomOnMonthImages();
    void HighlightSelectedIcon();
    // Connects the selection boxes' handlers (the selection's own file does it).
    void ConnectSelectionBoxes();
    void lblDATE_Click(int index);
    void lblDATE_DblClick(int index);
    void imgZOOM_Click();
    void imgVACATION_Click();
    void imgSICK_Click();
    void imgDOCTOR_Click();
    void imgPERSONAL_TIME_Click();
    void imgTIME_ACCUMULATED_Click();
    void imgTIME_BORROWED_Click();
    void imgTIME_CLAIMED_Click();
    void imgTIME_PAID_Click();
    // ---- Selection (CalendarSelection.cpp) and marks (CalendarMarks.cpp) ----
    void cboDEPARTMENTS_Click();
    void cboEMPLOYEES_Change();
    void cboEMPLOYEES_Click();
    void cboCATEGORIES_Click();
    // Leaving the department or category box: the typed-name check (TypedNameCheck).
    void cboDEPARTMENTS_LostFocus();
    void cboCATEGORIES_LostFocus();
    SelectionBox& CategoriesBox();
    AttendanceRecordChecks& RecordChecks();
    // A click on removal cover index (it covers cell index - 1): takes the cover away again.
    void picREMOVE_Click(int index);
    // ---- Holidays, date popup, colours, language (CalendarHolidays.cpp, CalendarPopup.cpp,
    //      CalendarColours.cpp, CalendarLanguage.cpp, CalendarCancel.cpp) ----
    // The side, in twips, of a holiday's sun on a date cell laid out as `cell` is: at most designedTwips,
    // and small enough that the widest two-digit day number the cell can show stays clear of it.
    static int SunSideTwips(const QLabel& cell, int designedTwips);
    // Removes the sun marks loaded by LoadHolidays; mark 0, the hidden template they are copied from, stays.
    void UnloadHolidays();
    void CreateHoliday();
    void EditHoliday();
    void RemoveHoliday();
    // Stores the colours shown (the window's background, lblDEPARTMENT's text) in Configuration.
    void SaveColors(quint32 storedBack, quint32 storedText);
    void PaintColors();
    // The popup's inner controls and the background's mouse tracking (once, at construction).
    void BuildDatePopup();
    // ---- First run and deferred duties (CalendarTimer.cpp) ----
    void InitialConfiguration();
    void WelcomeToTolvane();
    LocatedDatabase LocateDatabase();
    // Starts the program again on another database; this run's main window closes.
    void RestartOnDatabase(const QString& path);

    // What the dialogs, generators and commands may ask of the main window: reached through
    // MainWindowServices, never on the window itself.
    // ---- The grid and the year (CalendarGrid.cpp) ----
    void LoadCalendarDates() override;
    void ClearCalendar() override;
    void IdentifyFiscalYear() override;
    void cmdNEXT_YEAR_Click() override;
    void cmdPREVIOUS_YEAR_Click() override;
    void LoadOnlyExistingFiscalYear() override;
    // ---- Texts (CalendarCaptions.cpp) ----
    void LoadCaptionsAndTitles() override;
    void LoadToolTipText() override;
    // ---- Menus (CalendarMenus.cpp) ----
    void UpdateMenuProperties() override;
    QString MenuCaption(const QString& name) const override;
    void SetMenuCaption(const QString& name, const QString& caption) override;
    // ---- Selection, marks, picking, holidays, colours, timer (each in a file of its own) ----
    void LoadDepartments() override;
    void LoadEmployees() override;
    void LoadCategories() override;
    void LoadEmployeeInfo() override;
    void LoadAttendanceRecords() override;
    void LoadHolidays() override;
    void SetColors() override;
    // The zoomed month's first and last day, read from the zoomed views; 0 in the year view.
    qint32 mlZoomFirstDate() const override { return ZoomedMonth().firstDate; }
    YearEndClosing& YearEndClosingDoor() override { return *mYearEndClosing; }
    CategoriesDoor& Categories() override { return *mCategoriesDoor; }
    EntitlementsDoor& Entitlements() override { return *mEntitlementsDoor; }
    // ---- MainWindowServices ----
    void ShowProgress(const QString& text) override;
    void HideProgress() override;
    void SetProgressHeight(int twips) override;
    QString CategoryIconPath(int standardCategory) const override;
    QString IconPath(const QString& controlName) const override;
    QWidget* SelectionBoxWidget(const QString& controlName) override;
    Cursor& datTolvane() override;
    void SetMainWindowEnabled(bool enabled) override;
    void SetBusyPointer(bool busy) override;
    int TextWidthTwips(const QString& text) const override;
    void HideDateZoom() override;
    ZoomedMonthBounds ZoomedMonth() const override;
    QWidget* DialogParent() override { return this; }
    void UnloadMainWindow() override { Unload(); }
    void ReloadSelectionLists() override;
    void ShowNoYearTotal() override;
    qint16& miStopProcess() override { return v.miStopProcess; }
    qint16& miExitAllProcedures() override { return v.miExitAllProcedures; }
    qint16& miOperationInProgress() override { return v.miOperationInProgress; }
    qint16& miSkipIdentifyFiscalYear() override { return v.miSkipIdentifyFiscalYear; }
    qint16& miKeepEmployee() override { return v.miKeepEmployee; }
    qint16& miDepartmentTyped() override { return v.miDepartmentTyped; }
    QString& msDepartmentTyped() override { return v.msDepartmentTyped; }
    qint16& miCategoryTyped() override { return v.miCategoryTyped; }
    QString& msCategoryTyped() override { return v.msCategoryTyped; }
    QString DepartmentBoxText() const override;
    QString CategoryBoxText() const override;
    int DepartmentListCount() const override;
    void DisableEmployeeCommands() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The tests' read-only view of the window, and their ways past its rules (tests/support/CalendarProbe.h).
    friend class CalendarProbe;
    friend CalendarVariables& VariablesForTest(Calendar& window);
    friend YearGrid& GridForTest(Calendar& window);
    friend void ModeForTest(Calendar& window, CalendarMode mode);
    friend void TrappedForTest(Calendar& window, const QString& operationEnglish, const QString& operationFrench,
                               const std::function<void()>& work);
    // The selection's parts work its boxes.
    friend struct SelectionParts;

    // The window's own variables; its handlers' files share them.
    CalendarVariables v;

    // ---- Controls ----
    std::array<ClickLabel*, YearGrid::kCells> lblDATE{};
    std::array<std::array<QLabel*, 12>, 7> lblWeekday{};  // [weekday 0 Sunday][block]: lblSunday_b ... lblSATURDAY_b
    std::array<QLabel*, 12> lblMONTH{};
    std::array<OutlineShape*, 12> shpMONTH{};
    OutlineShape* shpOUTLINE_DATE = nullptr;
    OutlineShape* shpOUTLINE_IMAGE = nullptr;
    ClickLabel* imgZOOM = nullptr;
    ClickLabel* imgVACATION = nullptr;
    ClickLabel* imgSICK = nullptr;
    ClickLabel* imgDOCTOR = nullptr;
    ClickLabel* imgPERSONAL_TIME = nullptr;
    ClickLabel* imgTIME_ACCUMULATED = nullptr;
    ClickLabel* imgTIME_CLAIMED = nullptr;
    ClickLabel* imgTIME_PAID = nullptr;
    ClickLabel* imgTIME_BORROWED = nullptr;
    ClickLabel* imgUPDATE_HOLIDAYS = nullptr;
    QLabel* lblDEPARTMENT = nullptr;
    QLabel* lblEMPLOYEES = nullptr;
    QLabel* lblCATEGORY = nullptr;
    QComboBox* cboDEPARTMENTS = nullptr;
    QComboBox* cboEMPLOYEES = nullptr;
    QComboBox* cboCATEGORIES = nullptr;
    QLabel* lblANNUAL_TOTAL = nullptr;
    QLabel* lblANNUAL_TOTAL_TIME = nullptr;
    QPushButton* cmdPREVIOUS_YEAR = nullptr;
    QPushButton* cmdCREATE_RECORDS = nullptr;
    QPushButton* cmdMODIFY_RECORDS = nullptr;
    QPushButton* cmdREMOVE_RECORDS = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QPushButton* cmdNEXT_YEAR = nullptr;
    QPushButton* cmdQUIT = nullptr;
    QPlainTextEdit* txtINSTRUCTIONS = nullptr;
    QPlainTextEdit* txtProgress = nullptr;
    QFrame* picZoomOnDate = nullptr;
    QLabel* lblZoomOnDateTitle = nullptr;
    ClickLabel* picSUN0 = nullptr;     // picSUN_0, the hidden template each holiday mark copies
    ClickLabel* picREMOVE0 = nullptr;  // picREMOVE_0, the hidden template each removal mark copies
    QTimer* timTIMER = nullptr;
    QLabel* lblZoomOnDate = nullptr;
    QPlainTextEdit* txtListOfAttendanceRecords = nullptr;
    // The colours shown, as the program keeps them (&H00BBGGRR).
    quint32 mlBackColor = 0xC0FFFF;
    quint32 mlTextColor = 128;

    // The steps of Form_Load, under its error trap.
    void LoadSteps();
    // Turning the window off and on again: what its menus' own items were, and putting them back.
    void KeepMenuItems();
    void RestoreMenuItems();
    // The main window whose Form_Activate the modal helper runs.
    static Calendar*& HookOwner();
    void BuildControls();
    void BuildGrid();
    void BuildMenus();
    // Every menu caption in the language in force; the items' states are left as they are.
    void LoadMenuCaptions();
    void ConnectHandlers();
    // A click, double click or move on label counts as one on the date cell index.
    void ConnectToDateCell(ClickLabel* label, int index);
    // After a holiday was written (or its writing failed): the step's date and name are forgotten
    // and the suns redrawn from the database.
    void EndHolidayStep();
    void ConnectMenuHandlers();
    QPixmap Picture(const QString& controlName, int widthTwips, int heightTwips) const;
    // The year step shared by both buttons.
    void StepYear(int direction);
    // Whether a restricted user is fixed to his own department and employee.
    static bool UserMayChangeSelection();
    void FixSelectionToUser();
    // Forgets the picked category, and the picked department and employee unless a restricted
    // user is fixed to his own.
    void ForgetSelection();
    // Fills the department, category and employee boxes, and the holidays and tooltips, for the
    // shown year; with no year shown the boxes are left empty.
    void LoadSelectionLists();

    YearGrid mGrid;
    // The year view as the window's own zoomed views reach it, and their making (CalendarZoomHost.cpp).
    // Declared before the selection's parts, which hold the views, so that it outlives them; a
    // shared_ptr since the type stays incomplete here.
    class CalendarZoomHost;
    std::shared_ptr<CalendarZoomHost> mZoomHost;
    void MakeZoomedViews();
    // The selection's boxes, controller, zoomed views and date checks (CalendarSelection.cpp).
    std::shared_ptr<SelectionParts> mSelectionParts;
    std::array<QWidget*, YearGrid::kBlocks> mBlockLayers{};
    std::array<QRegion, YearGrid::kBlocks> mBlockShapes{};  // each block's controls, in area coordinates
    std::array<DateCellState, YearGrid::kCells> mDrawn{};   // what each cell shows now
    bool mDrawnValid = false;
    CalendarMode mMode = CalendarMode::None;
    std::unique_ptr<CalendarDuties> mDuties;
    std::unique_ptr<Cursor> mCursor;
    std::shared_ptr<Database> mCursorDatabase;
    std::map<QString, QAction*> mMenuActions;
    std::vector<QAction*> mMenuTreeActions;  // each entry of the menu tree's action, in the tree's order
    std::map<QString, QMenu*> mMenus;
    bool mUnloading = false;
    bool mMenusUpdated = false;
    // Each menu's own item (top menus and submenus) with its enabled state, kept while the window is
    // turned off, and the mode it was kept in.
    struct KeptMenuItem {
        QAction* item;
        bool enabled;
        bool submenu;
    };
    std::vector<KeptMenuItem> mKeptMenuItems;
    CalendarMode mKeptMenuMode = CalendarMode::None;
    int mProgressHeightTwips = 465;
    // The latest text handed to the progress line, and when it is drawn.
    QString msProgressText;
    void DrawProgress();
    PacedDrawing mProgressDrawing{this, [this] { DrawProgress(); }};
    // The first run and its window seams (CalendarTimer.cpp); shared_ptr since the types stay
    // incomplete here.
    std::shared_ptr<class FirstRun> mFirstRun;
    std::shared_ptr<class FirstRunHost> mFirstRunHost;
    std::unique_ptr<FiscalYearsDoor> mFiscalYearsDoor;
    std::unique_ptr<YearEndClosing> mYearEndClosing;
    std::unique_ptr<CategoriesDoor> mCategoriesDoor;
    std::unique_ptr<EntitlementsDoor> mEntitlementsDoor;
    bool mbTickRunning = false;  // the tick fires inside modal loops: never re-entered
    bool mbBusyPointer = false;  // SetBusyPointer holds one override cursor
    // The record commands' steps (CalendarRecords.cpp).
    bool RecordCommandRefused();
    void EnterRecordMode(CalendarMode mode, QPushButton* own, const QString& instructions);
    void CommitPickedDates(bool modify);
    void RepaintRecords();
    std::unique_ptr<RecordWindowDoor> mRecordWindowDoor;
    // The time-bank icons' common click (CalendarTimeBank.cpp).
    void TimeBankIcon_Click(const QString& control, const QString& english, const QString& french,
                            const QString ProgramState::*name);
    static QString TimeBankMessageText(bool english, const QString& categoryEnglish, const QString& categoryFrench);
    void EnsureFirstRun();
    void ActivateSecurityForFirstRun();
    void ShowFirstRunLanguage();
    void SwitchToOtherDatabase();
};
