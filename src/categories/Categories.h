#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "categories/CategoryRules.h"
#include "ui/ControlTable.h"
#include "ui/ModalWindow.h"

class MainWindowServices;
class Database;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The categories window: lists the shown year's categories and creates, edits and removes them,
// carrying each change into the employees' entitlement rows, and adds the four time-bank categories.
// The rules live in CategoryRules, the writes in CategoryStore; the window reads its boxes, asks,
// shows the outcome and keeps its state. It is left through «Exit»; whether it changed anything is
// left in giCategoriesChanged.
class Categories : public ModalWindow {
    Q_OBJECT

public:
    explicit Categories(MainWindowServices& services, QWidget* parent = nullptr);

    // A name typed on the main window, put into the list's text before the window shows.
    void SetTypedName(const QString& name);
    // The wide form shows the time-bank panel; the narrow one cuts it off. Re-centres the window.
    void SetWide(bool wide);
    // The plain notice that shows a database failure's own description during an edit.
    void SetPlainNotice(std::function<void(const QString& text)> notice) { mPlainNotice = std::move(notice); }

    void cmdCLEAR_Click();
    void LoadExistingCategories();

protected:
    void ExitRequested() override { cmdEXIT_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tests' read-only view of the window (tests/support/CategoriesProbe.h).
    friend class CategoriesProbe;

    void BuildControls();
    void ConnectHandlers();
    void LoadCaptions();
    void Form_Load();

    // Handlers.
    void cboCATEGORIES_Click();
    void cboCATEGORIES_Change();
    void txtENTITLEMENT_LostFocus();
    void optINDIVIDUAL_ENTITLEMENT_Click();
    void optSTANDARD_ENTITLEMENT_Click();
    void optNO_ENTITLEMENT_Click();
    void chkCARRY_OVER_YES_Click();
    void chkCARRY_OVER_NO_Click();
    void chkConstitutesAnAbsence_Click();
    void chkINCLUDE_TIME_BANK_Click();
    void cmdCREATE_Click();
    void cmdEDIT_Click();
    void cmdREMOVE_Click();
    void cmdEXIT_Click();

    // Procedures.
    void EnterEditMode();
    void CommitEdit();
    void StopRemoval(qint16 answer);
    // The checks: each shows its refusal and returns false.
    bool ValidateInformation();
    bool IsCategoryUnique();
    bool RefuseChange();  // an ordinary user, or a closed year
    bool WillThereBeRecordsAffected(int records);

    CategoryRules::Entry ReadEntry() const;
    std::optional<CategoryRules::Kind> SelectedKind() const;
    void SelectKind(std::optional<CategoryRules::Kind> kind);
    void SetFieldsEnabled(bool enabled);
    void SetTimeBankBox(bool ticked, bool enabled);
    void ShowFailedEditStep(const QString& engineText);
    qint16 Show(const CategoryRules::Notice& notice);
    Database& Db();

    MainWindowServices& mServices;
    Controls mControls;
    std::function<void(const QString&)> mPlainNotice;
    bool mbWide = true;
    bool mbEditMode = false;

    // Controls.
    QFrame* Shape3 = nullptr;
    QLabel* lblFISCAL_YEAR = nullptr;
    QComboBox* cboCATEGORIES = nullptr;
    QLineEdit* txtCategory = nullptr;
    QRadioButton* optINDIVIDUAL_ENTITLEMENT = nullptr;
    QRadioButton* optSTANDARD_ENTITLEMENT = nullptr;
    QRadioButton* optNO_ENTITLEMENT = nullptr;
    QLineEdit* txtENTITLEMENT = nullptr;
    QCheckBox* chkConstitutesAnAbsence = nullptr;
    QCheckBox* chkCARRY_OVER_YES = nullptr;
    QCheckBox* chkCARRY_OVER_NO = nullptr;
    QPushButton* cmdCREATE = nullptr;
    QPushButton* cmdEDIT = nullptr;
    QPushButton* cmdREMOVE = nullptr;
    QPushButton* cmdCLEAR = nullptr;
    QPushButton* cmdEXIT = nullptr;
    QLabel* txtEDIT_INSTRUCTIONS = nullptr;
    QLabel* lblTIME_BANK = nullptr;
    QCheckBox* chkINCLUDE_TIME_BANK = nullptr;
    QLabel* lblINCLUDE_TIME_BANK = nullptr;
    QLabel* lblNEED_HELP = nullptr;

    // Window state.
    qint16 miProceed = 0;
    qint16 miIgnoreEvents = 0;
    QString msSelectedCategory;
    std::optional<CategoryRules::StoredCategory> mLoaded;  // the chosen category as stored
    qint16 miEntitlementRowsExist = 0;
    int miEntitlementRowCount = 0;  // not capped at 16 bits: a year may hold any number of employees
};
