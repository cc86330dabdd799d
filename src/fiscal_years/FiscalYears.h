#pragma once

#include <QString>
#include <memory>
#include "core/PacedDrawing.h"
#include "ui/ModalWindow.h"

#include "fiscal_years/FiscalYearRules.h"
#include "fiscal_years/FiscalYearStore.h"

class MainWindowServices;
class Database;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QFrame;

// The fiscal-year window: lists the fiscal years and creates (optionally copying the preceding year),
// edits, removes and closes them. It has no close box: it is left through «Quit», whose handler decides
// (with no open year left, leaving ends the program). The rules live in FiscalYearRules and the writes
// in FiscalYearStore; the window reads its boxes, shows the verdicts and keeps its state.
class FiscalYears : public ModalWindow {
    Q_OBJECT

public:
    explicit FiscalYears(MainWindowServices& services, QWidget* parent = nullptr);

    // Whether the window changed the year the main window shows (its name, its dates, or the year
    // itself); the program state already follows, the main window redraws when the window has closed.
    bool ShownYearChanged() const { return mbShownYearChanged; }

    // Back to the starting state: boxes emptied (the start day keeps "1"), only «Create» and «Quit»
    // enabled, the chosen year forgotten.
    void cmdCancel_Click();

    // For the year-end closing, whose command sits on this window.
    QString FiscalYearText() const;
    qint32 SelectedEndDate() const { return mlSelectedEndDate; }
    void SetCommandsEnabled(bool enabled);  // «Create», «Cancel», «Remove», «Close», «Edit», «Quit»
    void ShowProgressFrame(const QString& caption);
    // A step's two texts in the frame, drawn as often as they can be read; paused: a pause that is
    // meant to show them follows, so they are drawn at once.
    void SetProgressTexts(const QString& currentProcess, const QString& currentRow, bool paused);
    void HideProgressFrame();
    // The closing was declined: the chosen open year's commands are enabled again.
    void RestoreChosenYearCommands();
    // The list is refilled after every change; a failure to read it is shown, never thrown.
    void ReloadFiscalYearList();

protected:
    // Escape and the window manager's close run «Quit» unless a command is under way.
    void ExitRequested() override { cmdEXIT_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tests' read-only view of the window (tests/support/FiscalYearsProbe.h).
    friend class FiscalYearsProbe;

    void BuildControls();
    void ConnectHandlers();
    void LoadCaptions();
    void Form_Load();

    // Handlers.
    void cboFISCAL_YEARS_Click();
    void cboSTART_YEAR_LostFocus();
    void cboSTART_MONTH_LostFocus();
    void cmdCREATE_Click();
    void cmdEDIT_Click();
    void cmdREMOVE_Click();
    void cmdEXIT_Click();
    void cmdCLOSE_FISCAL_YEAR_Click();

    // Procedures.
    void LoadFiscalYearList();
    void DeriveEndDate();
    void ValidateInformation();
    void IsFiscalYearOverlapping();
    void IsFiscalYearNameUnique();
    void IsThere365Days();
    void IsThereATimeGap();
    void IsPreviousYearEmpty();
    void CloneTables();
    void WillItAffectAttendanceRecords();
    void LookForAttendanceRecords();
    void LookForDepartments();
    void LookForEmployees();
    void LookForCategories();
    void RefuseRemoval(int count, const QString& english, const QString& french);
    void WriteNewFiscalYear();
    void CommitEdit();

    // Shows a check's verdict and keeps it in miCheckPassed.
    void Apply(const FiscalYearRules::Verdict& verdict);
    qint16 Show(const FiscalYearRules::Notice& notice);
    // The congratulation that ends a creation, an edit or a removal.
    void ShowDone(const QString& text);
    FiscalYearRules::Entry ReadEntry() const;
    void ShowDates(qint32 startDate, qint32 endDate);
    Database& Db();

    MainWindowServices& mServices;
    bool mbShownYearChanged = false;
    QString msCurrentProcess;
    QString msCurrentRow;
    void DrawProgressTexts();
    PacedDrawing mProgressDrawing{this, [this] { DrawProgressTexts(); }};
    bool mbEditMode = false;                           // the first click of «Edit» was made on the chosen year
    std::unique_ptr<FiscalYearStore::YearCopy> mCopy;  // the preceding year gathered for a creation

    // Controls.
    QLabel* lblFISCAL_YEAR_NAME = nullptr;
    QComboBox* cboFISCAL_YEARS = nullptr;
    QLabel* lblSTART_DATE = nullptr;
    QLabel* lblSTART_YMD = nullptr;
    QComboBox* cboSTART_YEAR = nullptr;
    QComboBox* cboSTART_MONTH = nullptr;
    QComboBox* cboSTART_DAY = nullptr;
    QLabel* lblEND_DATE = nullptr;
    QLabel* lblEND_YMD = nullptr;
    QComboBox* cboEND_YEAR = nullptr;
    QComboBox* cboEND_MONTH = nullptr;
    QComboBox* cboEND_DAY = nullptr;
    QPushButton* cmdCREATE = nullptr;
    QPushButton* cmdEDIT = nullptr;
    QPushButton* cmdREMOVE = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QPushButton* cmdCLOSE_FISCAL_YEAR = nullptr;
    QPushButton* cmdEXIT = nullptr;
    QTextEdit* txtEDIT_INSTRUCTIONS = nullptr;
    QGroupBox* fraCLONING_FISCAL_YEAR = nullptr;
    QLabel* lblCURRENT_PROCESS = nullptr;
    QLabel* lblCLONING_FISCAL_YEAR = nullptr;

    // Window state.
    QString msSelectedFiscalYear;
    qint32 mlSelectedStartDate = 0;
    qint32 mlSelectedEndDate = 0;
    qint16 miCheckPassed = 0;
    qint32 mlStartDate = 0;
    qint32 mlEndDate = 0;
    qint16 miFiscalYearsExist = 0;
    QString msPreviousFiscalYear;
    qint16 miDepartmentCount = 0;
    qint16 miCategoryCount = 0;
    qint16 miEmployeeCount = 0;
    qint16 miPreviousYearComplete = 0;
    qint16 miYearCloned = 0;
    qint16 miCreationAbandoned = 0;
};
