#pragma once

#include <QString>
#include <vector>

#include "categories/EntitlementRules.h"
#include "categories/EntitlementStore.h"
#include "categories/EntitlementsDoor.h"
#include "ui/ControlTable.h"
#include "ui/ModalWindow.h"

class MainWindowServices;
class Database;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The entitlements window: one employee's annual entitlement and carried balance, entered as days,
// hours and minutes, for each monitored category of the shown year in turn, or for one category
// whose caller learns whether it was saved and its total. The rules live in EntitlementRules, the
// writes in EntitlementStore.
class EmployeeCategories : public ModalWindow {
    Q_OBJECT

public:
    EmployeeCategories(MainWindowServices& services, const EntitlementRequest& request, QWidget* parent = nullptr);

    // False when the walk found no monitored category: the window has said so and must not show.
    bool ShouldShow() const { return mbShouldShow; }
    // What a single-category opening reports.
    const EntitlementResult& Result() const { return mResult; }
    // The callers that ask for a missing entitlement paint the window red.
    void PaintRed();

protected:
    void ExitRequested() override { cmdEXIT_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tests' read-only view of the window (tests/support/EmployeeCategoriesProbe.h).
    friend class EmployeeCategoriesProbe;

    void BuildControls();
    void ConnectHandlers();
    void LoadCaptions();
    void Form_Load();

    // Handlers.
    void cmdAccept_Click();
    void cmdNO_ENTITLEMENT_Click();
    void cmdNEXT_CATEGORY_Click();
    void cmdPREVIOUS_CATEGORY_Click();
    void cmdEXIT_Click();
    void chkOWED_Click(QCheckBox* clicked, QCheckBox* other);
    void AmountBox_LostFocus();

    // Procedures.
    bool LoadCategories();
    void LoadExistingEntitlement();
    void CalculateTotalTime();
    void SaveRecord();
    // The save-first prompt; false when the command must stop.
    bool SaveFirst();
    void ClearEntry();
    void MoveTo(int position);
    void RunFocusedLeaveStep();
    QString ShownCategoryName() const;
    EntitlementRules::Entry ReadEntry() const;
    qint16 Show(const EntitlementRules::Notice& notice);
    bool IsCreateMode() const;
    Database& Db();

    MainWindowServices& mServices;
    EntitlementRequest mRequest;
    EntitlementStore::Identity mWho;
    Controls mControls;
    bool mbShouldShow = true;
    EntitlementResult mResult;

    // Controls.
    QLineEdit* txtCATEGORY = nullptr;
    QLineEdit* txtENTITLEMENT_IN_DAYS = nullptr;
    QLineEdit* txtENTITLEMENT_IN_HOURS = nullptr;
    QLineEdit* txtENTITLEMENT_IN_MINUTES = nullptr;
    QLineEdit* txtBALANCE_IN_DAYS = nullptr;
    QLineEdit* txtBALANCE_IN_HOURS = nullptr;
    QLineEdit* txtBALANCE_IN_MINUTES = nullptr;
    QCheckBox* chkOWED_TO_EMPLOYEE = nullptr;
    QCheckBox* chkOWED_BY_EMPLOYEE = nullptr;
    QLineEdit* txtTOTAL_ENTITLEMENT = nullptr;
    QPushButton* cmdPREVIOUS_CATEGORY = nullptr;
    QPushButton* cmdACCEPT = nullptr;
    QPushButton* cmdNO_ENTITLEMENT = nullptr;
    QPushButton* cmdNEXT_CATEGORY = nullptr;
    QPushButton* cmdEXIT = nullptr;
    std::vector<QLineEdit*> mAmountBoxes;

    // Window state.
    std::vector<EntitlementStore::MonitoredCategory> msMonitoredCategories;
    int miShownCategory = 0;
    qint16 miKeyPressed = 0;
    qint16 miEntitlementChanged = 0;
    qint16 miSettingOwedBoxes = 0;
    qint16 miNotSaved = 0;
    qint16 miNoEntitlement = 0;
    float msngTotalEntitlement = 0;
};
