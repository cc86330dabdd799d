#pragma once

#include <QString>
#include <array>

#include "organisation/DepartmentRules.h"
#include "ui/ControlTable.h"
#include "ui/ModalWindow.h"

class MainWindowServices;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The departments window: the shown fiscal year's departments, each with up to eight groups and a
// minimum staff per group; creating, editing and removing them. The rules and texts are
// DepartmentRules', the reads and writes DepartmentStore's; the window reads its boxes, asks, and
// shows the outcome. Every command re-checks the user's rights and the open year first.
class Departments : public ModalWindow {
    Q_OBJECT

public:
    explicit Departments(MainWindowServices& services, QWidget* parent = nullptr);

    // The main window's pending typed name, put into the department box before the window shows.
    void PrefillDepartment(const QString& name);

    // Back to the empty state: Create alone enabled, boxes and the loaded department emptied (the
    // department box and its name kept while a pick resets the window).
    void cmdCancel_Click();

protected:
    void ExitRequested() override { cmdEXIT_Click(); }

private:
    // The tests' read-only view of the window (tests/support/DepartmentsProbe.h).
    friend class DepartmentsProbe;

    void BuildControls();
    void ConnectHandlers();
    void LoadCaptions();
    void Form_Load();

    // Handlers.
    void cboDEPARTMENTS_Click();
    void cmdCREATE_Click();
    void cmdEDIT_Click();
    void cmdREMOVE_Click();
    void cmdEXIT_Click();

    // Procedures; the loaders throw a DatabaseError, which their callers show.
    void LoadDepartments();
    void LoadGroups();
    // The list refilled after a change or at opening; a failure is shown, never thrown.
    void ReloadDepartments();
    void SecondEditClick();

    // The commands' first guard: the user may still change the year's departments.
    bool MayChange();
    qint16 Show(const DepartmentRules::Notice& notice);
    DepartmentRules::Entry ReadEntry() const;

    MainWindowServices& mServices;
    Controls mControls;

    // Controls.
    QLabel* lblFISCAL_YEAR = nullptr;
    QLabel* lblGROUPS_ENGLISH = nullptr;
    QLabel* lblGROUPS_FRENCH = nullptr;
    QComboBox* cboDEPARTMENTS = nullptr;
    std::array<QLineEdit*, DepartmentRules::kGroups> txtGROUP{};
    std::array<QLineEdit*, DepartmentRules::kGroups> txtMINIMUM_STAFF{};
    QPushButton* cmdCREATE = nullptr;
    QPushButton* cmdEDIT = nullptr;
    QPushButton* cmdREMOVE = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QPushButton* cmdEXIT = nullptr;
    QPlainTextEdit* txtEDIT_INSTRUCTIONS = nullptr;

    // Window state.
    QString msSelectedDepartment;
    std::array<QString, DepartmentRules::kGroups> msLoadedGroup;
    std::array<qint16, DepartmentRules::kGroups> miLoadedMinimum{};
    qint16 miKeepDepartment = 0;
    bool mbEditMode = false;  // the first click of Edit was made on the loaded department
};
