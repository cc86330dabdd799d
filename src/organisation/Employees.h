#pragma once

#include <QString>
#include <array>
#include <vector>

#include "organisation/EmployeeRules.h"
#include "organisation/EmployeeStore.h"
#include "ui/ControlTable.h"
#include "ui/ModalWindow.h"

class MainWindowServices;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The employees window: the shown fiscal year's employees by department and group; creating one
// (with his standard entitlements, the offer of his individual ones and, under security, his
// account), editing, deactivating, reactivating and removing them. The rules and texts are
// EmployeeRules', the reads and writes EmployeeStore's. Every writing command re-checks the user's
// rights and the open year first.
class Employees : public ModalWindow {
    Q_OBJECT

public:
    explicit Employees(MainWindowServices& services, QWidget* parent = nullptr);

    // Back to the empty state (the lists and their selections kept).
    void cmdCLEAR_Click();

protected:
    void ExitRequested() override { cmdEXIT_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tests' read-only view of the window (tests/support/EmployeesProbe.h).
    friend class EmployeesProbe;

    struct ListedEmployee {
        EmployeeStore::Identity identity;
        QString group;  // "N/A" for none
    };

    void BuildControls();
    void ConnectHandlers();
    void LoadCaptions();
    void Form_Load();

    // Handlers.
    void lstDEPARTMENTS_Click();
    void lstGROUPS_Click();
    void cboFAMILY_NAME_Click(int index);
    void chkIRREGULAR_HOURS_Click();
    void chkIRREGULAR_WEEKS_Click();
    void cmdCREATE_Click();
    void cmdEDIT_Click();
    void cmdDEACTIVATE_Click();
    void cmdREMOVE_Click();
    void cmdEXIT_Click();

    // Procedures. The loaders show a failed read and leave their list empty.
    void LoadDepartments();
    void LoadEmployees();
    void LoadGroups();
    bool LoadEmployeeInfo();
    void EmployeeRecordInactive();
    void SecondEditClick();
    void UpdateEmployeeCategories(const EmployeeStore::Identity& employee, float hoursPerWorkingDay,
                                  const EmployeeRules::Entry& entry);
    // Selects a list's first row equal to text, as a click does (runs its handler).
    void SelectDepartment(const QString& name);
    void SelectGroup(const QString& name);

    bool MayChange();
    // The limits of the hours and minutes boxes at a command's start: false when one was refused.
    bool HoursWithinLimits();
    // Whether the same person blocks the entry (shown), and whether the read failed (shown).
    bool PassesUniqueness(const EmployeeRules::Entry& entry, const EmployeeStore::Identity* loaded);
    qint16 Show(const EmployeeRules::Notice& notice);
    EmployeeRules::Entry ReadEntry() const;
    void WriteCompletions(const EmployeeRules::Entry& entry);
    void Focus(EmployeeRules::Focus focus);
    void SetEntriesEnabled(bool enabled);
    void SetDayBoxes(const std::array<bool, 7>& days);

    MainWindowServices& mServices;
    Controls mControls;

    // Controls.
    QLabel* lblFISCAL_YEAR = nullptr;
    QComboBox* cboFAMILY_NAME = nullptr;
    QLineEdit* txtFamilyName = nullptr;
    QComboBox* cboFIRST_NAME = nullptr;
    QComboBox* cboEMPLOYEE_ID = nullptr;
    QComboBox* cboDEPARTMENT = nullptr;
    QComboBox* cboGROUP = nullptr;
    QLineEdit* txtFIRST_NAME = nullptr;
    QLineEdit* txtEMPLOYEE_ID = nullptr;
    QLineEdit* txtHOURLY_RATE = nullptr;
    QLineEdit* txtHOURS = nullptr;
    QLineEdit* txtMINUTES = nullptr;
    QCheckBox* chkIRREGULAR_HOURS = nullptr;
    QCheckBox* chkIRREGULAR_WEEKS = nullptr;
    QCheckBox* chkACTIVE = nullptr;
    QCheckBox* chkINACTIVE = nullptr;
    std::array<QCheckBox*, 7> chkDAY{};  // chkSUNDAY .. chkSATURDAY
    QListWidget* lstDEPARTMENTS = nullptr;
    QListWidget* lstGROUPS = nullptr;
    QPushButton* cmdCREATE = nullptr;
    QPushButton* cmdEDIT = nullptr;
    QPushButton* cmdREMOVE = nullptr;
    QPushButton* cmdDEACTIVATE = nullptr;
    QPushButton* cmdCLEAR = nullptr;
    QPushButton* cmdEXIT = nullptr;
    QPlainTextEdit* txtEDIT_INSTRUCTIONS = nullptr;

    // Window state.
    std::vector<ListedEmployee> mListed;  // the parallel lists, one entry per family name listed
    QString msListDepartment;
    QString msListGroup;
    EmployeeStore::Identity mPicked;
    QString msPickedGroup;
    qint16 miIgnoreListClicks = 0;
    bool mbLoadingDays = false;
    bool mbEditMode = false;
    float msngMainWindowHoursPerDay = 0;
};
