/*
 * Runs the modal window that creates, edits, deactivates, reactivates and removes employee records
 * of one fiscal year. A pick in the family name list leads by its index into mListed, which gives
 * mPicked and msPickedGroup, and LoadEmployeeInfo then reads the stored row into the controls.
 * Saving goes the other way: ReadEntry gathers the controls into an Entry, which is validated,
 * compared with existing people, confirmed and passed to EmployeeStore. Editing takes two clicks,
 * told apart by mbEditMode. cmdCLEAR_Click ends a pick and resets both the controls and the shared
 * program values.
 */
#include "organisation/Employees.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextOption>
#include <QValidator>

#include "categories/EntitlementsDoor.h"
#include "core/Database.h"
#include "core/Duration.h"
#include "core/ErrorTexts.h"
#include "core/FiscalYearGuard.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "core/Settings.h"
#include "organisation/UpkeepGuards.h"
#include "security/SecurityRights.h"
#include "security/UserIds.h"
#include "ui/WindowsToolkit.h"

using namespace EmployeeRules;
using EmployeeStore::Identity;

namespace {

// The window's client area, in twips.
constexpr int kWidth = 9300;
constexpr int kHeight = 6120;

// The low byte is red, as kRed shows, so these values are not in QRgb order and go through
// ProgramColor before they reach a palette.
constexpr quint32 kGrey = 0x8000000F;
constexpr quint32 kWhite = 0x00FFFFFF;
constexpr quint32 kRed = 0x000000FF;

const QString kFontFamily = QStringLiteral("MS Sans Serif");
// Stands in mListed and msPickedGroup for a stored group name that is empty. It is display text,
// so SecondEditClick turns it back into an empty string before it goes to the store.
const QString kNoGroup = QStringLiteral("N/A");

// Each name completes "chk" to a control name in kControls. The order fixes day 0 as Sunday and
// day 6 as Saturday, which the day columns read in LoadEmployeeInfo and the days array of an Entry
// follow too.
constexpr const char* kDayNames[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// Created in tab order.
constexpr ControlRow kControls[] = {
    {"lblFISCAL_YEAR", ControlKind::Label, 120, 60, 9060, 480, -1, nullptr, nullptr},
    {"lblEmployeeInformation", ControlKind::Label, 120, 600, 4560, 255, -1,
     "GENERAL EMPLOYEE INFORMATION:", "INFORMATION GÉNÉRALE SUR L'EMPLOYÉ:"},
    {"lblFAMILY_NAME", ControlKind::Label, 120, 930, 1800, 285, -1, "Family name:", "Nom de famille:"},
    {"cboFAMILY_NAME", ControlKind::ComboBox, 1980, 900, 2700, 315, 0, nullptr, nullptr},
    {"txtFamilyName", ControlKind::TextBox, 1980, 900, 2700, 315, 1, nullptr, nullptr},
    {"cboFIRST_NAME", ControlKind::ComboBox, 0, 0, 15, 15, -1, nullptr, nullptr},
    {"cboEMPLOYEE_ID", ControlKind::ComboBox, 0, 0, 15, 15, -1, nullptr, nullptr},
    {"cboDEPARTMENT", ControlKind::ComboBox, 0, 0, 15, 15, -1, nullptr, nullptr},
    {"cboGROUP", ControlKind::ComboBox, 0, 0, 15, 15, -1, nullptr, nullptr},
    {"lblFIRST_NAME", ControlKind::Label, 120, 1290, 1800, 285, -1, "First name:", "Prénom:"},
    {"txtFIRST_NAME", ControlKind::TextBox, 1980, 1290, 2700, 285, 2, nullptr, nullptr},
    {"lblEMPLOYEE_ID", ControlKind::Label, 120, 1650, 1800, 285, -1, "Employee ID:", "No d'identification:"},
    {"txtEMPLOYEE_ID", ControlKind::TextBox, 1980, 1650, 1800, 285, 3, nullptr, nullptr},
    {"lblHOURLY_RATE", ControlKind::Label, 120, 2010, 1800, 285, -1, "Hourly rate (optional)",
     "Taux horaire (facultatif)"},
    {"txtHOURLY_RATE", ControlKind::TextBox, 1980, 2010, 1200, 285, 4, nullptr, nullptr},
    {"lblEMPLOYEE_WORKS", ControlKind::Label, 120, 2430, 1560, 285, -1, "This employee works", "L'employé travaille"},
    {"txtHOURS", ControlKind::TextBox, 1740, 2430, 450, 285, 5, nullptr, nullptr},
    {"lblHOURS", ControlKind::Label, 2250, 2430, 600, 285, -1, "hours", "heures"},
    {"txtMINUTES", ControlKind::TextBox, 2880, 2430, 450, 285, 6, nullptr, nullptr},
    {"lblPER_DAY", ControlKind::Label, 3390, 2430, 1380, 285, -1, "minutes per day", "minutes par jour"},
    {"chkIRREGULAR_HOURS", ControlKind::CheckBox, 120, 2790, 255, 285, 7, nullptr, nullptr},
    {"lblIRREGULAR_HOURS", ControlKind::Label, 420, 2790, 4260, 285, -1, "This employee works irregular hours!",
     "Les HEURES de travail de l'employé varient!"},
    {"lblEMPLOYEE_STATUS", ControlKind::Label, 120, 3210, 1560, 285, -1, "Employee status", "Statu de l'employé"},
    {"chkACTIVE", ControlKind::CheckBox, 1740, 3210, 255, 285, -1, nullptr, nullptr},
    {"lblACTIVE", ControlKind::Label, 2040, 3210, 900, 285, -1, "Active", "Actif"},
    {"chkINACTIVE", ControlKind::CheckBox, 3000, 3210, 255, 285, -1, nullptr, nullptr},
    {"lblINACTIVE", ControlKind::Label, 3300, 3210, 1200, 285, -1, "Inactive", "Inactif"},
    {"lblEmployeeDepartment", ControlKind::Label, 4920, 600, 4260, 255, -1,
     "EMPLOYEE DEPARTMENT AND GROUP:", "DÉPARTEMENT ET GROUPE DE L'EMPLOYÉ:"},
    {"lblEXISTING_DEPARTMENTS", ControlKind::Label, 4920, 900, 2070, 255, -1, "DEPARTMENTS:", "DÉPARTEMENTS:"},
    {"lstDEPARTMENTS", ControlKind::ListBox, 4920, 1155, 2070, 1575, 8, nullptr, nullptr},
    {"lblDEPARTMENTS_GROUP", ControlKind::Label, 7110, 900, 2070, 255, -1, "GROUPS:", "GROUPES:"},
    {"lstGROUPS", ControlKind::ListBox, 7110, 1155, 2070, 1575, 9, nullptr, nullptr},
    {"lblWORK_WEEK", ControlKind::Label, 4920, 2850, 4260, 255, -1, "This employee works on...",
     "SEMAINE DE TRAVAIL DE L'EMPLOYÉ:"},
    {"chkSUNDAY", ControlKind::CheckBox, 4920, 3150, 255, 285, 10, nullptr, nullptr},
    {"lblSUNDAY", ControlKind::Label, 5220, 3150, 1770, 285, -1, "Sunday", "Dimanche"},
    {"chkMONDAY", ControlKind::CheckBox, 4920, 3450, 255, 285, 11, nullptr, nullptr},
    {"lblMONDAY", ControlKind::Label, 5220, 3450, 1770, 285, -1, "Monday", "Lundi"},
    {"chkTUESDAY", ControlKind::CheckBox, 4920, 3750, 255, 285, 12, nullptr, nullptr},
    {"lblTUESDAY", ControlKind::Label, 5220, 3750, 1770, 285, -1, "Tuesday", "Mardi"},
    {"chkWEDNESDAY", ControlKind::CheckBox, 4920, 4050, 255, 285, 13, nullptr, nullptr},
    {"lblWEDNESDAY", ControlKind::Label, 5220, 4050, 1770, 285, -1, "Wednesday", "Mercredi"},
    {"chkTHURSDAY", ControlKind::CheckBox, 7110, 3150, 255, 285, 14, nullptr, nullptr},
    {"lblTHURSDAY", ControlKind::Label, 7410, 3150, 1770, 285, -1, "Thursday", "Jeudi"},
    {"chkFRIDAY", ControlKind::CheckBox, 7110, 3450, 255, 285, 15, nullptr, nullptr},
    {"lblFRIDAY", ControlKind::Label, 7410, 3450, 1770, 285, -1, "Friday", "Vendredi"},
    {"chkSATURDAY", ControlKind::CheckBox, 7110, 3750, 255, 285, 16, nullptr, nullptr},
    {"lblSATURDAY", ControlKind::Label, 7410, 3750, 1770, 285, -1, "Saturday", "Samedi"},
    {"chkIRREGULAR_WEEKS", ControlKind::CheckBox, 4920, 4410, 255, 285, 17, nullptr, nullptr},
    {"lblIRREGULAR_WEEKS", ControlKind::Label, 5220, 4410, 3960, 285, -1, "This employee works irregular days!",
     "Les JOURS de travail de l'employé varient!"},
    {"cmdCREATE", ControlKind::Button, 120, 4920, 1380, 375, 18, "Create", "Créer"},
    {"cmdEDIT", ControlKind::Button, 1620, 4920, 1380, 375, 19, "Edit", "Modifier"},
    {"cmdREMOVE", ControlKind::Button, 3120, 4920, 1380, 375, 20, "Remove", "Enlever"},
    {"cmdDEACTIVATE", ControlKind::Button, 4620, 4920, 1380, 375, 21, "Deactivate", "Désactiver"},
    {"cmdCLEAR", ControlKind::Button, 6120, 4920, 1380, 375, 22, "Cancel", "Annuler"},
    {"cmdEXIT", ControlKind::Button, 7800, 4920, 1380, 375, 23, "Exit", "Quitter"},
    {"txtEDIT_INSTRUCTIONS", ControlKind::MultiLine, 120, 5400, 9060, 600, -1,
     "Process the required modifications and click «EDIT» again!",
     "Effectuez les modifications requises et cliquez «MODIFIER» à nouveau!"},
};

// Throws when no database is open, so a missing database takes the same path as a failed query.
// Callers therefore need to call it inside their try block, as those here do.
Database& Db() {
    if (!G().goDatabase) {
        throw DatabaseError(QStringLiteral("Reading the employees"), 0, QStringLiteral("No database is open."));
    }
    return *G().goDatabase;
}

// A check box emits toggled only when its state really changes. Setting the state it already has
// runs no handler, which LoadEmployeeInfo has to allow for.
void SetChecked(QCheckBox* box, bool checked) {
    box->setChecked(checked);
}

// The match is exact, including letter case. A missing text gives -1, which setCurrentRow takes as
// no current row.
int FindRow(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// The order matters: the handlers need the controls, and BuildControls sets its first check marks
// before a handler is connected. Form_Load comes last because it may run a department click that
// reads and fills the finished controls.
Employees::Employees(MainWindowServices& services, QWidget* parent) : ModalWindow(parent), mServices(services) {
    BuildControls();
    ConnectHandlers();
    LoadCaptions();
    Form_Load();
}

void Employees::BuildControls() {
    setObjectName(QStringLiteral("Employees"));
    SetFixedFrame(kWidth, kHeight, kGrey);
    setFont(ProgramFont(kFontFamily, 8));

    // The members set below are shortcuts into this table, found by name. A control renamed in
    // kControls must be renamed here as well.
    mControls = BuildFromTable(this, kControls);
    lblFISCAL_YEAR = mControls.Get<QLabel>("lblFISCAL_YEAR");
    cboFAMILY_NAME = mControls.Get<QComboBox>("cboFAMILY_NAME");
    txtFamilyName = mControls.Get<QLineEdit>("txtFamilyName");
    cboFIRST_NAME = mControls.Get<QComboBox>("cboFIRST_NAME");
    cboEMPLOYEE_ID = mControls.Get<QComboBox>("cboEMPLOYEE_ID");
    cboDEPARTMENT = mControls.Get<QComboBox>("cboDEPARTMENT");
    cboGROUP = mControls.Get<QComboBox>("cboGROUP");
    txtFIRST_NAME = mControls.Get<QLineEdit>("txtFIRST_NAME");
    txtEMPLOYEE_ID = mControls.Get<QLineEdit>("txtEMPLOYEE_ID");
    txtHOURLY_RATE = mControls.Get<QLineEdit>("txtHOURLY_RATE");
    txtHOURS = mControls.Get<QLineEdit>("txtHOURS");
    txtMINUTES = mControls.Get<QLineEdit>("txtMINUTES");
    chkIRREGULAR_HOURS = mControls.Get<QCheckBox>("chkIRREGULAR_HOURS");
    chkIRREGULAR_WEEKS = mControls.Get<QCheckBox>("chkIRREGULAR_WEEKS");
    chkACTIVE = mControls.Get<QCheckBox>("chkACTIVE");
    chkINACTIVE = mControls.Get<QCheckBox>("chkINACTIVE");
    // Day 1, for instance, gives "chk" and "MONDAY", so chkDAY[1] is chkMONDAY.
    for (int d = 0; d < 7; ++d) {
        chkDAY[d] = static_cast<QCheckBox*>(mControls[QStringLiteral("chk") + QString::fromLatin1(kDayNames[d])]);
    }
    lstDEPARTMENTS = mControls.Get<QListWidget>("lstDEPARTMENTS");
    lstGROUPS = mControls.Get<QListWidget>("lstGROUPS");
    cmdCREATE = mControls.Get<QPushButton>("cmdCREATE");
    cmdEDIT = mControls.Get<QPushButton>("cmdEDIT");
    cmdREMOVE = mControls.Get<QPushButton>("cmdREMOVE");
    cmdDEACTIVATE = mControls.Get<QPushButton>("cmdDEACTIVATE");
    cmdCLEAR = mControls.Get<QPushButton>("cmdCLEAR");
    cmdEXIT = mControls.Get<QPushButton>("cmdEXIT");
    txtEDIT_INSTRUCTIONS = mControls.Get<QPlainTextEdit>("txtEDIT_INSTRUCTIONS");

    lblFISCAL_YEAR->setFont(ProgramFont(kFontFamily, 13.5, true, true));
    lblFISCAL_YEAR->setAlignment(Qt::AlignCenter);
    for (const char* heading : {"lblEmployeeInformation", "lblEmployeeDepartment", "lblWORK_WEEK"}) {
        mControls.Get<QLabel>(heading)->setFont(ProgramFont(kFontFamily, 8, true));
    }
    for (const char* red : {"lblEXISTING_DEPARTMENTS", "lblDEPARTMENTS_GROUP"}) {
        auto* l = mControls.Get<QLabel>(red);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, ProgramColor(kRed));
        p.setColor(QPalette::WindowText, ProgramColor(kWhite));
        l->setPalette(p);
        l->setFont(ProgramFont(kFontFamily, 8, true));
        l->setAlignment(Qt::AlignCenter);
    }
    // These four are never shown. LoadEmployees fills them row for row with the family name list.
    for (QComboBox* hidden : {cboFIRST_NAME, cboEMPLOYEE_ID, cboDEPARTMENT, cboGROUP}) {
        hidden->hide();
    }
    // It has the same position and size as cboFAMILY_NAME and covers it during an edit, so a
    // changed family name is typed here without disturbing the list.
    txtFamilyName->hide();

    // The box is editable so that the name of a new employee can be typed. NoInsert keeps typed
    // names out of the list, whose indexes must go on matching mListed, and without a completer a
    // typed name is not completed to a listed one.
    cboFAMILY_NAME->setEditable(true);
    cboFAMILY_NAME->setInsertPolicy(QComboBox::NoInsert);
    cboFAMILY_NAME->setCompleter(nullptr);
    cboFAMILY_NAME->lineEdit()->setMaxLength(kNameLength);
    ApplyKeyFilter(cboFAMILY_NAME->lineEdit(), KeyFilterValidator::Kind::DialogName);
    for (QLineEdit* name : {txtFamilyName, txtFIRST_NAME}) {
        name->setMaxLength(kNameLength);
        ApplyKeyFilter(name, KeyFilterValidator::Kind::DialogName);
    }
    txtEMPLOYEE_ID->setMaxLength(kEmployeeIdLength);
    ApplyKeyFilter(txtEMPLOYEE_ID, KeyFilterValidator::Kind::DialogName);
    // The key filter governs which characters go in, while the size of the number is tested in
    // eventFilter when the box loses the focus.
    for (QLineEdit* number : {txtHOURS, txtMINUTES}) {
        number->setMaxLength(20);
        ApplyKeyFilter(number, KeyFilterValidator::Kind::Digits);
        number->installEventFilter(this);
    }
    txtHOURLY_RATE->setMaxLength(20);
    ApplyKeyFilter(txtHOURLY_RATE, KeyFilterValidator::Kind::Decimal);

    // The two status boxes only display the state. It is changed through the Deactivate button or
    // the question asked when an inactive employee is picked.
    chkACTIVE->setEnabled(false);
    chkINACTIVE->setEnabled(false);
    chkACTIVE->setChecked(true);
    // Days 1 to 5 are Monday to Friday, the week proposed for a new employee. cmdCLEAR_Click
    // restores the same one.
    for (int d = 1; d <= 5; ++d) {
        chkDAY[d]->setChecked(true);
    }

    // Without a focus policy neither Tab nor a click puts the cursor in this banner, so its text
    // cannot be typed over.
    txtEDIT_INSTRUCTIONS->setFocusPolicy(Qt::NoFocus);
    txtEDIT_INSTRUCTIONS->setFont(ProgramFont(kFontFamily, 12, true, true));
    QPalette red = txtEDIT_INSTRUCTIONS->palette();
    red.setColor(QPalette::Base, ProgramColor(kRed));
    red.setColor(QPalette::Text, ProgramColor(kWhite));
    txtEDIT_INSTRUCTIONS->setPalette(red);
    txtEDIT_INSTRUCTIONS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption centred(Qt::AlignCenter);
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtEDIT_INSTRUCTIONS->document()->setDefaultTextOption(centred);
    txtEDIT_INSTRUCTIONS->hide();

    // These three act on mPicked, so they stay off until cboFAMILY_NAME_Click has loaded an
    // employee.
    cmdEDIT->setEnabled(false);
    cmdREMOVE->setEnabled(false);
    cmdDEACTIVATE->setEnabled(false);
}

void Employees::ConnectHandlers() {
    // itemClicked comes from the user's mouse and not from setCurrentRow. Code that selects a row
    // itself therefore has to call the click handler afterwards, as SelectDepartment and
    // SelectGroup do.
    connect(lstDEPARTMENTS, &QListWidget::itemClicked, this, [this] { lstDEPARTMENTS_Click(); });
    connect(lstGROUPS, &QListWidget::itemClicked, this, [this] { lstGROUPS_Click(); });
    // Only a family name chosen from the list loads an employee: one typed equal to a listed name
    // is the name of a new employee of that family.
    ActivateOnChosenEntriesOnly(cboFAMILY_NAME);
    // activated is sent for a choice by the user, not for setCurrentIndex, so reloading the list
    // does not load an employee.
    connect(cboFAMILY_NAME, &QComboBox::activated, this, &Employees::cboFAMILY_NAME_Click);
    // toggled also fires when code changes the state, so loading or clearing an employee can run
    // these two handlers. mbLoadingDays holds back the one for irregular weeks.
    connect(chkIRREGULAR_HOURS, &QCheckBox::toggled, this, [this] { chkIRREGULAR_HOURS_Click(); });
    connect(chkIRREGULAR_WEEKS, &QCheckBox::toggled, this, [this] { chkIRREGULAR_WEEKS_Click(); });
    connect(cmdCREATE, &QPushButton::clicked, this, &Employees::cmdCREATE_Click);
    connect(cmdEDIT, &QPushButton::clicked, this, &Employees::cmdEDIT_Click);
    connect(cmdREMOVE, &QPushButton::clicked, this, &Employees::cmdREMOVE_Click);
    connect(cmdDEACTIVATE, &QPushButton::clicked, this, &Employees::cmdDEACTIVATE_Click);
    connect(cmdCLEAR, &QPushButton::clicked, this, &Employees::cmdCLEAR_Click);
    connect(cmdEXIT, &QPushButton::clicked, this, &Employees::cmdEXIT_Click);
}

void Employees::LoadCaptions() {
    setWindowTitle(Tr2(QStringLiteral("Create, modify, remove, deactivate employee records"),
                       QString::fromUtf8("Création, modification, annulation désactivation d'employés")));
    ApplyCaptions(mControls, kControls, IsEnglish());
    // This label has no caption in kControls because its text contains the year, so it is filled
    // in separately.
    lblFISCAL_YEAR->setText(
        Tr2(QStringLiteral("Fiscal year: %1"), QString::fromUtf8("Année fiscale: %1")).arg(G().gsFiscalYear));
}

// Sets the starting state. The department comes from the program state and must be known before
// LoadEmployees, which filters by it.
void Employees::Form_Load() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // Kept because picking an employee overwrites the program-wide value and cmdCLEAR_Click sets
    // it to zero. cmdEXIT_Click puts this copy back.
    msngMainWindowHoursPerDay = G().gsngHoursPerWorkingDay;
    msListDepartment = G().gsDepartment;
    // When just one department is listed, this call selects it and so replaces the department
    // taken over above.
    LoadDepartments();
    LoadEmployees();
    if (!msListDepartment.isEmpty()) {
        {
            // The row is only highlighted here. The employees are already loaded for this
            // department, so while the flag is -1 lstDEPARTMENTS_Click would return at once, and
            // the groups are loaded separately below.
            const ScopedFlag<qint16> ignore(miIgnoreListClicks, -1);
            lstDEPARTMENTS->setCurrentRow(FindRow(lstDEPARTMENTS, msListDepartment));
        }
        LoadGroups();
    }
}

// ---- Messages and guards ----

qint16 Employees::Show(const Notice& n) {
    // Returns the code of the answer, which callers compare with kAnswerCodeYes or kAnswerCodeNo.
    // The time limit comes with the notice.
    return ShowMessageBox(Ask(n.text, n.title, n.buttons, n.picture).WithTimeOut(n.seconds)).code;
}

// Shows the reason itself, so a caller just returns on false. It runs before anything is asked or
// written. The store can still refuse a closed year afterwards, which is why the writing methods
// also catch FiscalYearGuard::Refused.
bool Employees::MayChange() {
    if (const auto refusal = UpkeepGuards::ClosedYear()) {
        Show(*refusal);
        return false;
    }
    return !RefuseRestrictedUser(mServices);
}

// Repeats the test of eventFilter at the moment of saving, where its result can stop the action.
// Hours are tested before minutes, and the first box that is too large is emptied and given the
// focus, so one call reports one box.
bool Employees::HoursWithinLimits() {
    for (QLineEdit* box : {txtHOURS, txtMINUTES}) {
        const bool tooLarge = box == txtHOURS ? HoursTooLarge(box->text()) : MinutesTooLarge(box->text());
        if (tooLarge) {
            QApplication::beep();
            box->clear();
            box->setFocus();
            return false;
        }
    }
    return true;
}

// Tests the hours or minutes as the user leaves the box. A number that is too large is erased with
// a beep and the cursor is sent back.
bool Employees::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == txtHOURS || watched == txtMINUTES)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a popup such as the context menu, or switching to another window, is not leaving
        // the box, so a half-typed number is kept then.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            auto* box = static_cast<QLineEdit*>(watched);
            const bool tooLarge = box == txtHOURS ? HoursTooLarge(box->text()) : MinutesTooLarge(box->text());
            if (tooLarge) {
                QApplication::beep();
                box->clear();
                box->setFocus();
            }
        }
    }
    // The event is passed on in either case, so the box still does its own work on losing the
    // focus.
    return ModalWindow::eventFilter(watched, event);
}

// Gathers the raw state of the window without trimming; callers trim what they store or compare.
// Department and group come from msListDepartment and msListGroup, not from the highlighted rows,
// so these members must be kept in step with the lists.
Entry Employees::ReadEntry() const {
    Entry e;
    e.listDepartment = msListDepartment;
    e.listGroup = msListGroup;
    e.groupsListed = lstGROUPS->count();
    // The name is read from the combo box even during an edit, so SecondEditClick first copies
    // txtFamilyName into it.
    e.familyName = cboFAMILY_NAME->currentText();
    e.firstName = txtFIRST_NAME->text();
    e.employeeId = txtEMPLOYEE_ID->text();
    e.hours = txtHOURS->text();
    e.minutes = txtMINUTES->text();
    e.hourlyRate = txtHOURLY_RATE->text();
    e.irregularHours = chkIRREGULAR_HOURS->isChecked();
    e.irregularWeeks = chkIRREGULAR_WEEKS->isChecked();
    for (int d = 0; d < 7; ++d) {
        e.days[d] = chkDAY[d]->isChecked();
    }
    return e;
}

// Shows the hours and minutes as they stand in the entry after ValidateInformation has worked on
// it. The other fields are not written back. Callers run it before they look at the result, so the
// boxes match the entry even when validation fails.
void Employees::WriteCompletions(const Entry& e) {
    if (txtHOURS->text() != e.hours) {
        txtHOURS->setText(e.hours);
    }
    if (txtMINUTES->text() != e.minutes) {
        txtMINUTES->setText(e.minutes);
    }
}

// The enum needs its namespace here because inside the class the plain name Focus means this
// method.
void Employees::Focus(EmployeeRules::Focus focus) {
    switch (focus) {
        case EmployeeRules::Focus::FamilyName:
            cboFAMILY_NAME->setFocus();
            break;
        case EmployeeRules::Focus::FirstName:
            txtFIRST_NAME->setFocus();
            break;
        case EmployeeRules::Focus::EmployeeId:
            txtEMPLOYEE_ID->setFocus();
            break;
        case EmployeeRules::Focus::Hours:
            txtHOURS->setFocus();
            break;
        // Leaves the cursor where it is.
        case EmployeeRules::Focus::Stay:
            break;
    }
}

// The family name list is left out on purpose of use: it stays available while the other entries
// are locked, so another employee can be picked at once.
void Employees::SetEntriesEnabled(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtFIRST_NAME, txtEMPLOYEE_ID, txtHOURLY_RATE, txtHOURS, txtMINUTES,
                                         chkIRREGULAR_HOURS, chkIRREGULAR_WEEKS, lstDEPARTMENTS, lstGROUPS}) {
        w->setEnabled(enabled);
    }
    for (QCheckBox* day : chkDAY) {
        day->setEnabled(enabled);
    }
}

// Index 0 is Sunday. It changes the marks and not whether the boxes can be used.
void Employees::SetDayBoxes(const std::array<bool, 7>& days) {
    for (int d = 0; d < 7; ++d) {
        SetChecked(chkDAY[d], days[d]);
    }
}

// ---- Lists ----

void Employees::LoadDepartments() {
    // The old rows go first, so a failed read leaves the list empty rather than out of date.
    lstDEPARTMENTS->clear();
    try {
        // Lists the active departments of this fiscal year. An employee may belong to one that is
        // not listed, and SelectDepartment then finds no row.
        const DatabaseResult r = Db().Query(
            QStringLiteral("SELECT Department FROM Departments WHERE FiscalYear = ? AND Active <> 0 ORDER BY "
                           "Department"),
            {G().gsFiscalYear});
        for (const DatabaseRow& row : r.rows) {
            lstDEPARTMENTS->addItem(row[0].toString());
        }
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("reading the list of departments"),
                                QString::fromUtf8("la liste des départements était lue"), e);
        return;
    }
    // With a single department there is nothing to choose, so it is selected for the user. The
    // handler is called by hand because setCurrentRow sends no itemClicked.
    if (lstDEPARTMENTS->count() == 1) {
        lstDEPARTMENTS->setCurrentRow(0);
        lstDEPARTMENTS_Click();
    }
}

// Rebuilds mListed and the five combo boxes in step, so that one index means the same employee in
// all of them. Anything that kept an index or a reference into mListed from before this call must
// not use it afterwards.
void Employees::LoadEmployees() {
    mListed.clear();
    // Clearing and filling the box changes its current entry and its text, and none of that should
    // reach a handler.
    const QSignalBlocker block(cboFAMILY_NAME);
    // A name the user has already typed must survive the reload, for example when he clicks a
    // department after typing it. It is put back at the end.
    const QString text = cboFAMILY_NAME->currentText();
    for (QComboBox* box : {cboFAMILY_NAME, cboFIRST_NAME, cboEMPLOYEE_ID, cboDEPARTMENT, cboGROUP}) {
        box->clear();
    }
    try {
        QString sql = QStringLiteral(
            "SELECT FamilyName, FirstName, EmployeeID, Department, GroupName FROM Employees WHERE FiscalYear = ?");
        QVariantList params{G().gsFiscalYear};
        // Without a chosen department the list covers the whole fiscal year. The department is
        // bound as a parameter, so quotes in its name do no harm to the statement.
        if (!msListDepartment.isEmpty()) {
            sql += QStringLiteral(" AND Department = ?");
            params << msListDepartment;
        }
        // Employees with the same family name come in rowid order, so their order does not change
        // from one reload to the next.
        const DatabaseResult r = Db().Query(sql + QStringLiteral(" ORDER BY FamilyName, rowid"), params);
        for (const DatabaseRow& row : r.rows) {
            ListedEmployee e;
            e.identity = {row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()};
            // An empty group is stored in the list as "N/A", the value the pick compares with.
            e.group = row[4].toString().isEmpty() ? kNoGroup : row[4].toString();
            mListed.push_back(e);
            cboFAMILY_NAME->addItem(e.identity.familyName);
            cboFIRST_NAME->addItem(e.identity.firstName);
            cboEMPLOYEE_ID->addItem(e.identity.employeeId);
            cboDEPARTMENT->addItem(e.identity.department);
            cboGROUP->addItem(e.group);
        }
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("reading the list of employees"),
                                QString::fromUtf8("la liste des employés était lue"), e);
    }
    // Adding the first entry to an empty combo box makes it current, which would show the first
    // employee's name. Index -1 undoes that before the kept text returns.
    cboFAMILY_NAME->setCurrentIndex(-1);
    cboFAMILY_NAME->setEditText(text);
}

// Reads the groups of msListDepartment, which has to be set before the call. A failed read leaves
// the list empty.
void Employees::LoadGroups() {
    lstGROUPS->clear();
    try {
        const DatabaseResult r = Db().Query(
            QStringLiteral("SELECT Group1, Group2, Group3, Group4, Group5, Group6, Group7, Group8 FROM Departments "
                           "WHERE FiscalYear = ? AND Department = ? ORDER BY rowid LIMIT 1"),
            {G().gsFiscalYear, msListDepartment});
        if (!r.rows.empty()) {
            // The groups sit in eight columns of one row, and empty ones are skipped. If only
            // Group1 and Group3 hold a name, the list gets two rows.
            for (const QVariant& group : r.rows.front()) {
                if (!group.toString().isEmpty()) {
                    lstGROUPS->addItem(group.toString());
                }
            }
        }
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("reading the department's groups"),
                                QString::fromUtf8("les groupes du département étaient lus"), e);
    }
}

void Employees::lstDEPARTMENTS_Click() {
    // The flag lets code select a row without reloading the lists.
    if (miIgnoreListClicks == -1 || lstDEPARTMENTS->currentItem() == nullptr) {
        return;
    }
    msListDepartment = lstDEPARTMENTS->currentItem()->text();
    // A group belongs to its department, so the earlier choice lapses with the change.
    msListGroup.clear();
    // Both calls filter by msListDepartment and must therefore follow its assignment.
    LoadEmployees();
    LoadGroups();
}

// Only remembers the name; ReadEntry takes it from there when the entry is saved.
void Employees::lstGROUPS_Click() {
    if (lstGROUPS->currentItem() != nullptr) {
        msListGroup = lstGROUPS->currentItem()->text();
    }
}

// Selects by name and then does what a click would do: it clears msListGroup and reloads mListed
// and the groups. A name that is not listed changes nothing.
void Employees::SelectDepartment(const QString& name) {
    const int row = FindRow(lstDEPARTMENTS, name);
    if (row < 0) {
        return;
    }
    lstDEPARTMENTS->setCurrentRow(row);
    lstDEPARTMENTS_Click();
}

// The group must already be in the list, so LoadGroups has to have run for the right department. A
// name that is not listed leaves msListGroup as it was.
void Employees::SelectGroup(const QString& name) {
    const int row = FindRow(lstGROUPS, name);
    if (row < 0) {
        return;
    }
    lstGROUPS->setCurrentRow(row);
    lstGROUPS_Click();
}

// ---- The pick ----

void Employees::cboFAMILY_NAME_Click(int index) {
    // Loads the chosen employee in three steps: the identity from mListed, then department and
    // group in the lists, then the stored details through LoadEmployeeInfo.
    if (miIgnoreListClicks == -1) {
        return;
    }
    const Busy busy(*this);
    // The earlier pick is dropped before the checks, so an early return cannot leave Edit or
    // Remove working on the previous employee's identity.
    mPicked = {};
    msPickedGroup.clear();
    // The index is used on mListed below, so it is tested against that list and not against the
    // combo box.
    if (cboFAMILY_NAME->currentText().isEmpty() || index < 0 || index >= static_cast<int>(mListed.size())) {
        return;
    }
    // A new pick abandons an edit that was begun, and the next click on Edit is a first click
    // again.
    mbEditMode = false;
    txtEDIT_INSTRUCTIONS->hide();
    txtFamilyName->hide();
    // This has to be a copy. SelectDepartment may reload mListed below, and a reference into it
    // would then point to a destroyed element.
    const ListedEmployee picked = mListed[static_cast<size_t>(index)];
    SetEntriesEnabled(false);
    txtFIRST_NAME->setText(picked.identity.firstName);
    txtEMPLOYEE_ID->setText(picked.identity.employeeId);
    mPicked = picked.identity;
    msPickedGroup = picked.group;
    // With no department chosen the list covers the whole year, so his own department is selected
    // and the list shrinks to it. A department that was already chosen is kept, since the list is
    // filtered by it.
    if (msListDepartment.isEmpty()) {
        SelectDepartment(mPicked.department);
    }
    // Comes after the department, whose selection clears msListGroup and fills the list searched
    // here.
    if (msPickedGroup != kNoGroup) {
        SelectGroup(msPickedGroup);
    }
    // LoadEmployeeInfo has already cleared the window when it returns false, so the buttons are
    // left as cmdCLEAR_Click set them.
    if (!LoadEmployeeInfo()) {
        return;
    }
    cmdCREATE->setEnabled(false);
    cmdEDIT->setEnabled(true);
    cmdREMOVE->setEnabled(true);
    // Locks the entries a second time because loading can untick irregular hours, whose handler
    // enables the hours and minutes boxes again. They stay locked until the first click on Edit.
    SetEntriesEnabled(false);
    if (msPickedGroup.isEmpty() || msPickedGroup == kNoGroup) {
        lstGROUPS->clearSelection();
        lstGROUPS->setCurrentRow(-1);
        // He has no group: an edit must not store the group of an earlier pick.
        msListGroup.clear();
    }
    // The list may have been reloaded for his department: he stays the one shown.
    const ScopedFlag<qint16> ignore(miIgnoreListClicks, -1);
    // The index passed in may be stale after a reload. An employee at index 40 of the whole year
    // may be at index 3 of his department, so he is looked up again by name and ID.
    for (int i = 0; i < static_cast<int>(mListed.size()); ++i) {
        const Identity& id = mListed[static_cast<size_t>(i)].identity;
        if (id.familyName == mPicked.familyName && id.firstName == mPicked.firstName &&
            id.employeeId == mPicked.employeeId) {
            const QSignalBlocker block(cboFAMILY_NAME);
            cboFAMILY_NAME->setCurrentIndex(i);
            break;
        }
    }
}

// Reads the row of mPicked into the controls and, for an inactive employee, offers to reactivate
// him. It returns false after clearing the window when the row cannot be read or no longer exists.
bool Employees::LoadEmployeeInfo() {
    ProgramState& g = G();
    DatabaseResult r;
    try {
        r = Db().Query(
            QStringLiteral("SELECT Active, HoursPerWorkingDay, HourlyRate, Sunday, Monday, Tuesday, "
                           "Wednesday, Thursday, Friday, Saturday, rowid FROM Employees WHERE FiscalYear = ? "
                           "AND FamilyName = ? AND FirstName = ? AND EmployeeID = ? AND Department = ? "
                           "ORDER BY rowid LIMIT 1"),
            {g.gsFiscalYear, mPicked.familyName, mPicked.firstName, mPicked.employeeId, mPicked.department});
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("reading the selected employee"),
                                QString::fromUtf8("l'employé sélectionné était lu"), e);
        cmdCLEAR_Click();
        return false;
    }
    // The record may have gone since the list was filled. The window is then cleared without a
    // message.
    if (r.rows.empty()) {
        cmdCLEAR_Click();
        return false;
    }
    const DatabaseRow& row = r.rows.front();
    bool active = row[0].toLongLong() != 0;
    if (!active) {
        // An answer other than Yes is no failure: the employee is shown all the same, marked as
        // inactive.
        if (Show(ReactivateQuestion(mPicked.firstName, mPicked.familyName)) == kAnswerCodeYes) {
            try {
                EmployeeStore::SetActive(Db(), g.gsFiscalYear, mPicked, true);
                // Set only after the store has accepted the change, so a refusal or an error
                // leaves him displayed as inactive.
                active = true;
                g.giEmployeesChanged = -1;
                const Identity keep = mPicked;
                const QString keepGroup = msPickedGroup;
                LoadEmployees();
                mPicked = keep;
                msPickedGroup = keepGroup;
            } catch (const FiscalYearGuard::Refused&) {
                Show(UpkeepGuards::ClosedYearNotice());
            } catch (const std::exception&) {
                Show(NotLocated(mPicked.firstName, mPicked.familyName, mPicked.employeeId));
            }
        }
    }
    // Zero hours per day is how irregular hours are stored, so this one number decides both the
    // check box and the two text boxes.
    const float hoursPerDay = row[1].toFloat();
    if (hoursPerDay != 0) {
        g.gsngHoursPerWorkingDay = hoursPerDay;
        // Unticked before the texts are written, so that its handler has already enabled the
        // boxes.
        SetChecked(chkIRREGULAR_HOURS, false);
        const FormattedDuration shown = FormatDuration(hoursPerDay, false, 0, g.gsLanguage);
        // Both numbers are padded to two digits, so 7 hours appear as "07".
        txtHOURS->setText(QStringLiteral("%1").arg(static_cast<int>(shown.hours), 2, 10, QLatin1Char('0')));
        txtMINUTES->setText(QStringLiteral("%1").arg(static_cast<int>(shown.minutes), 2, 10, QLatin1Char('0')));
    } else {
        // If the box is still ticked from the previous employee, ticking it again sends no signal.
        // The handler is called directly so that the hours and minutes are emptied and disabled in
        // that case too.
        if (chkIRREGULAR_HOURS->isChecked()) {
            chkIRREGULAR_HOURS_Click();
        }
        SetChecked(chkIRREGULAR_HOURS, true);
    }
    const double rate = row[2].toDouble();
    if (rate != 0) {
        // Up to 15 significant digits are shown, without trailing zeros: 21.5 appears as "21.5".
        txtHOURLY_RATE->setText(QString::number(rate, 'g', 15));
    } else {
        // The program's own "$0.00" is no typed text: the box's key filter would drop the sign.
        const QValidator* filter = txtHOURLY_RATE->validator();
        txtHOURLY_RATE->setValidator(nullptr);
        txtHOURLY_RATE->setText(QStringLiteral("$0.00"));
        txtHOURLY_RATE->setValidator(filter);
    }
    // An inactive employee cannot be deactivated again. After a successful reactivation active is
    // true and the button is available.
    cmdDEACTIVATE->setEnabled(active);
    SetChecked(chkACTIVE, active);
    SetChecked(chkINACTIVE, !active);
    std::array<bool, 7> days{};
    bool any = false;
    // The first three columns are Active, HoursPerWorkingDay and HourlyRate, so Sunday is column 3
    // and Saturday column 9.
    for (int d = 0; d < 7; ++d) {
        days[static_cast<size_t>(d)] = row[3 + d].toLongLong() != 0;
        any = any || days[static_cast<size_t>(d)];
    }
    {
        // Changing this box would normally set the days to none or to Monday to Friday. The flag
        // suppresses that while the stored days are loaded.
        const ScopedFlag<bool> loading(mbLoadingDays, true);
        // No working day at all is how irregular weeks show in the record; there is no column for
        // it in this query.
        SetChecked(chkIRREGULAR_WEEKS, !any);
    }
    // Placed after the irregular weeks box, so the stored days are the last word.
    SetDayBoxes(days);
    return true;
}

// Irregular hours go with empty hours and minutes boxes, so ticking erases what was typed.
// Unticking opens the boxes again but does not bring the old numbers back.
void Employees::chkIRREGULAR_HOURS_Click() {
    if (chkIRREGULAR_HOURS->isChecked()) {
        txtHOURS->clear();
        txtMINUTES->clear();
        txtHOURS->setEnabled(false);
        txtMINUTES->setEnabled(false);
    } else {
        txtHOURS->setEnabled(true);
        txtMINUTES->setEnabled(true);
    }
}

void Employees::chkIRREGULAR_WEEKS_Click() {
    if (mbLoadingDays) {
        return;
    }
    const bool irregular = chkIRREGULAR_WEEKS->isChecked();
    // Ticking removes all seven marks; unticking proposes Monday to Friday, whatever was marked
    // before.
    SetDayBoxes(irregular ? std::array<bool, 7>{} : std::array<bool, 7>{false, true, true, true, true, true, false});
    for (QCheckBox* day : chkDAY) {
        day->setEnabled(!irregular);
    }
}

// Returns the window to the state for a new employee. Besides the Cancel button it serves the
// exit, the completed changes and the failures that end a pick. msListDepartment and msListGroup
// are kept, so the next employee can be entered in the same department.
void Employees::cmdCLEAR_Click() {
    {
        // Keeps the emptying of the box from sending signals to its handlers.
        const QSignalBlocker block(cboFAMILY_NAME);
        cboFAMILY_NAME->setCurrentIndex(-1);
        cboFAMILY_NAME->setEditText(QString());
    }
    for (QLineEdit* box : {txtFIRST_NAME, txtEMPLOYEE_ID, txtHOURLY_RATE, txtHOURS, txtMINUTES}) {
        box->clear();
        box->setEnabled(true);
    }
    txtEDIT_INSTRUCTIONS->hide();
    SetChecked(chkIRREGULAR_HOURS, false);
    {
        // The handler is held back, so the days and their enabled state are set directly below.
        // That also covers the case where the box was not ticked and would have sent no signal.
        const ScopedFlag<bool> loading(mbLoadingDays, true);
        SetChecked(chkIRREGULAR_WEEKS, false);
    }
    SetDayBoxes({false, true, true, true, true, true, false});
    for (QCheckBox* day : chkDAY) {
        day->setEnabled(true);
    }
    chkIRREGULAR_HOURS->setEnabled(true);
    chkIRREGULAR_WEEKS->setEnabled(true);
    SetChecked(chkACTIVE, true);
    SetChecked(chkINACTIVE, false);
    lstDEPARTMENTS->setEnabled(true);
    lstGROUPS->setEnabled(true);
    txtFamilyName->hide();
    // Create goes with an empty pick and the other three with a loaded one, the reverse of what
    // cboFAMILY_NAME_Click sets.
    cmdCREATE->setEnabled(true);
    cmdEDIT->setEnabled(false);
    cmdREMOVE->setEnabled(false);
    cmdDEACTIVATE->setEnabled(false);
    mPicked = {};
    msPickedGroup.clear();
    mbEditMode = false;
    // Resets values that other windows can read. cmdEXIT_Click must therefore restore the hours
    // per day after this method and not before.
    G().gsngDecimalHours = 0;
    G().gsngHoursPerWorkingDay = 0;
}

void Employees::cmdEXIT_Click() {
    cmdCLEAR_Click();
    msListDepartment.clear();
    msListGroup.clear();
    // Follows cmdCLEAR_Click, which has just set the value to zero.
    G().gsngHoursPerWorkingDay = msngMainWindowHoursPerDay;
    Close();
}

// ---- Create ----

bool Employees::PassesUniqueness(const Entry& entry, const Identity* loaded) {
    // The identity as typed, in the chosen department. The argument loaded is null for a new
    // employee and points to the picked identity for an edit.
    const Identity typed{entry.familyName, entry.firstName, entry.employeeId, entry.listDepartment};
    EmployeeStore::SamePerson same;
    try {
        same = EmployeeStore::FindSamePerson(Db(), G().gsFiscalYear, typed, loaded);
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("looking for the same employee"),
                                QString::fromUtf8("le même employé était recherché"), e);
        // If the search fails the answer is unknown, so the save is stopped rather than allowed.
        return false;
    }
    // The same person in the chosen department is refused outright. In another department he is
    // allowed when the user confirms it with Yes.
    if (same.inDepartment) {
        Show(AlreadyInDepartment(entry));
        return false;
    }
    return same.otherDepartment.isEmpty() || Show(SamePersonElsewhere(same.otherDepartment)) == kAnswerCodeYes;
}

// Goes from the cheap checks to the questions and only then writes. Once the employee is stored,
// the individual categories and the login account follow as separate steps, and a failure in
// either does not take the employee back.
void Employees::cmdCREATE_Click() {
    const Busy busy(*this);
    if (!MayChange() || !HoursWithinLimits()) {
        return;
    }
    ProgramState& g = G();
    // Not constant, because validation may complete the hours and minutes in it.
    Entry entry = ReadEntry();
    const Validation v = ValidateInformation(entry, [this](const Notice& n) { return Show(n); });
    WriteCompletions(entry);
    if (!v.passed) {
        Focus(v.focus);
        return;
    }
    if (!PassesUniqueness(entry, nullptr) || Show(CreateConfirmation(entry)) != kAnswerCodeYes) {
        return;
    }
    // An hourly rate that cannot be read ends the creation before anything is stored, with the
    // entries left in place for correction.
    const std::optional<double> rate = ParseHourlyRate(entry.hourlyRate, false);
    if (!rate) {
        Show(EmployeeNotAdded());
        return;
    }
    EmployeeStore::NewEmployee created;
    // Stored without surrounding blanks. SecondEditClick relies on this when it compares trimmed
    // entries with the stored identity.
    created.identity = {entry.familyName.trimmed(), entry.firstName.trimmed(), entry.employeeId.trimmed(),
                        entry.listDepartment};
    created.groupName = entry.listGroup;
    created.hoursPerWorkingDay = HoursPerWorkingDay(entry);
    created.hourlyRate = *rate;
    created.days = WorkingDays(entry);
    try {
        EmployeeStore::CreateEmployee(Db(), g.gsFiscalYear, created);
    } catch (const FiscalYearGuard::Refused&) {
        Show(UpkeepGuards::ClosedYearNotice());
        // A closed year cannot be cured by correcting the entry, so the window is cleared. After
        // other failures the entries stay for another try.
        cmdCLEAR_Click();
        return;
    } catch (const std::exception&) {
        Show(EmployeeNotAdded());
        return;
    }
    g.gsngHoursPerWorkingDay = created.hoursPerWorkingDay;
    // Marks for the rest of the program that the employee records have changed. It is set after
    // the store has succeeded.
    g.giEmployeesChanged = -1;
    // Receives the trimmed identity, the one under which the employee was just stored.
    UpdateEmployeeCategories(created.identity, created.hoursPerWorkingDay, entry);

    QString username, password;
    bool accountFailed = false;
    // The account routine takes its input from the program state and leaves the new user name and
    // password there, so the fields have to be filled before the call and read right after it.
    if (g.giRestrictWithPassword == -1) {
        g.gsSecurityDepartment = entry.listDepartment;
        g.gsSecurityEmployeeID = created.identity.employeeId.toUpper();
        g.gsSecurityFamilyName = created.identity.familyName.toUpper();
        g.gsSecurityFirstName = created.identity.firstName.toUpper();
        // Tells the routine that it is dealing with one employee. It is lowered again after the
        // try block, so a DatabaseError does not leave it raised.
        g.giSingleEmployee = -1;
        g.gsAssignedUsers.clear();
        try {
            AssignUserIDAndPassword(Db(), mServices);
            username = g.gsNewUsername;
            password = g.gsNewPassword;
        } catch (const DatabaseError& e) {
            // The employee exists at this point, so only the account is reported as missing and
            // the confirmation that he was added is left out.
            accountFailed = true;
            Show(AccountNotAssigned(e.Code(), e.Text()));
        }
        g.giSingleEmployee = 0;
    }
    if (!accountFailed) {
        // Both texts are empty when passwords are not in use.
        Show(EmployeeAdded(username, password));
    }
    // The initial password is shown once, then forgotten.
    g.gsNewUsername.clear();
    // The program state outlives this window, so the password must not remain in it once it has
    // been shown.
    g.gsNewPassword.clear();
    g.gsAssignedUsers.clear();
    // The reload puts the typed name back into the box, and the clearing after it removes the name
    // for the next entry.
    LoadEmployees();
    cmdCLEAR_Click();
}

// Leads the user through the individual entitlements of an employee who has just been created.
// Nothing here is needed for the employee to exist, so a failed read or a refusal simply returns.
void Employees::UpdateEmployeeCategories(const Identity& employee, float hoursPerWorkingDay, const Entry& entry) {
    std::vector<QString> categories;
    try {
        categories = EmployeeStore::IndividualCategories(Db(), G().gsFiscalYear);
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("reading the categories"),
                                QString::fromUtf8("les catégories étaient lues"), e);
        return;
    }
    // With no individual categories the question is not asked at all.
    if (categories.empty() ||
        Show(IndividualEntitlements(static_cast<int>(categories.size()), entry)) != kAnswerCodeYes) {
        return;
    }
    // Offered from the last category read to the first, each until it is saved or the user stops.
    for (int i = static_cast<int>(categories.size()) - 1; i >= 0;) {
        EntitlementRequest request;
        request.department = employee.department;
        request.familyName = employee.familyName;
        request.firstName = employee.firstName;
        request.employeeId = employee.employeeId;
        request.category = categories[static_cast<size_t>(i)];
        request.hoursPerWorkingDay = hoursPerWorkingDay;
        request.paintRed = true;
        // The loop header does not count down; i drops only after a save. With three categories
        // the window opens for index 2 first. Once saved it goes on to 1, and closed without
        // saving it asks whether to stop, with i + 1 as the number still open.
        if (mServices.Entitlements().ShowEntitlements(request).saved) {
            G().giEntitlementSaved = 0;
            --i;
            continue;
        }
        // Only No offers the category again; a box closed without a button stops, as Yes does.
        if (Show(StopEntitlements(i + 1, entry)) != kAnswerCodeNo) {
            return;
        }
    }
}

// ---- Edit ----

void Employees::cmdEDIT_Click() {
    const Busy busy(*this);
    // The first click only opens the loaded employee for changes and stores nothing. The second
    // click saves.
    if (!mbEditMode) {
        txtFamilyName->setText(cboFAMILY_NAME->currentText());
        txtFamilyName->show();
        // Both boxes occupy the same place, so this one has to be brought to the front.
        txtFamilyName->raise();
        // The family name is typed here from now on; the list beneath it stays for picking.
        txtFamilyName->setFocus();
        // Removal would act on the stored identity while a changed one stands in the boxes, so it
        // is not offered during an edit.
        cmdREMOVE->setEnabled(false);
        txtEDIT_INSTRUCTIONS->show();
        SetEntriesEnabled(true);
        mbEditMode = true;
        return;
    }
    SecondEditClick();
}

// Saves the edit. The early returns for refused or incomplete input leave mbEditMode set, so the
// user can correct the entry and click Edit again.
void Employees::SecondEditClick() {
    if (!MayChange() || !HoursWithinLimits()) {
        return;
    }
    ProgramState& g = G();
    {
        const QSignalBlocker block(cboFAMILY_NAME);
        // ReadEntry takes the family name from the combo box, so the edited name is carried over
        // first. The signals are blocked because this is no pick.
        cboFAMILY_NAME->setEditText(txtFamilyName->text());
    }
    Entry entry = ReadEntry();
    // Blanks around a value are no change of identity; letter case is.
    const bool identityChanged = entry.familyName.trimmed() != mPicked.familyName ||
                                 entry.firstName.trimmed() != mPicked.firstName ||
                                 entry.employeeId.trimmed() != mPicked.employeeId;
    // An employee with records keeps his name and ID, so the count is made with the old identity,
    // mPicked. Changing the rate, hours, days, department or group alone does not trigger this
    // check.
    if (identityChanged) {
        int records = 0;
        try {
            records = EmployeeStore::CountRecords(Db(), g.gsFiscalYear, mPicked);
        } catch (const std::exception& e) {
            ErrorTexts::ShowFailure(QStringLiteral("looking for the employee's records"),
                                    QString::fromUtf8("les entrées de l'employé étaient recherchées"), e);
            // With an unknown number of records the edit is not allowed to go on.
            return;
        }
        if (records > 0) {
            Show(RecordsExist(records, mPicked.firstName, mPicked.familyName));
            return;
        }
    }
    const Validation v = ValidateInformation(entry, [this](const Notice& n) { return Show(n); });
    WriteCompletions(entry);
    if (!v.passed) {
        Focus(v.focus);
        return;
    }
    // Passing mPicked tells the search which employee is being edited, so that his own record can
    // be told from another person's.
    if (!PassesUniqueness(entry, &mPicked) || Show(EditConfirmation(entry)) != kAnswerCodeYes) {
        return;
    }
    const std::optional<double> rate = ParseHourlyRate(entry.hourlyRate, true);
    EmployeeStore::Edit edit;
    // The store needs the old identity to find the record, since name, ID and department may all
    // be new in updated.
    edit.old = mPicked;
    edit.updated.identity = {entry.familyName.trimmed(), entry.firstName.trimmed(), entry.employeeId.trimmed(),
                             entry.listDepartment};
    edit.updated.groupName = entry.listGroup;
    edit.updated.hoursPerWorkingDay = HoursPerWorkingDay(entry);
    // The zero is only a filler. Without a readable rate the try block below throws before
    // CommitEdit sees it.
    edit.updated.hourlyRate = rate.value_or(0);
    edit.updated.days = WorkingDays(entry);
    edit.groupChanged = entry.listGroup != msPickedGroup;
    // The "N/A" of the list becomes an empty name again, as the record holds it.
    edit.recordsGroup = msPickedGroup == kNoGroup ? QString() : msPickedGroup;
    edit.administratorId = AppSettings().administratorId;
    try {
        // Thrown inside the try block so that an unreadable rate ends like any other failed edit:
        // a message, a cleared window and nothing stored.
        if (!rate) {
            throw DatabaseError(QStringLiteral("Reading the hourly rate"), 0, QStringLiteral("Not an amount."));
        }
        EmployeeStore::CommitEdit(Db(), g.gsFiscalYear, edit);
    } catch (const FiscalYearGuard::Refused&) {
        Show(UpkeepGuards::ClosedYearNotice());
        cmdCLEAR_Click();
        return;
    } catch (const std::exception&) {
        Show(NotLocated(mPicked.firstName, mPicked.familyName, mPicked.employeeId));
        // The pick may no longer match a stored record, so it is dropped instead of being offered
        // for another try.
        cmdCLEAR_Click();
        return;
    }
    if (edit.updated.hoursPerWorkingDay != 0) {
        g.gsngHoursPerWorkingDay = edit.updated.hoursPerWorkingDay;
    }
    g.giEmployeesChanged = -1;
    Show(EmployeeModified());
    LoadEmployees();
    cmdCLEAR_Click();
}

// ---- Deactivate and remove ----

void Employees::cmdDEACTIVATE_Click() {
    const Busy busy(*this);
    // Marks the picked employee as inactive and keeps his record. The way back is the question in
    // LoadEmployeeInfo the next time he is picked.
    if (!MayChange()) {
        return;
    }
    if (Show(DeactivateQuestion(mPicked.firstName, mPicked.familyName)) != kAnswerCodeYes) {
        return;
    }
    try {
        EmployeeStore::SetActive(Db(), G().gsFiscalYear, mPicked, false);
    } catch (const FiscalYearGuard::Refused&) {
        Show(UpkeepGuards::ClosedYearNotice());
        cmdCLEAR_Click();
        return;
    } catch (const std::exception&) {
        Show(NotLocated(mPicked.firstName, mPicked.familyName, mPicked.employeeId));
        cmdCLEAR_Click();
        return;
    }
    G().giEmployeesChanged = -1;
    // Set by hand because the window is not cleared or read again after a deactivation.
    SetChecked(chkACTIVE, false);
    SetChecked(chkINACTIVE, true);
    Show(EmployeeDeactivated());
    // He stays picked, with the window as it was.
    const QString family = cboFAMILY_NAME->currentText();
    // Refreshes the list without cmdCLEAR_Click, so mPicked and the details on display remain.
    LoadEmployees();
    const QSignalBlocker block(cboFAMILY_NAME);
    cboFAMILY_NAME->setEditText(family);
}

void Employees::cmdREMOVE_Click() {
    const Busy busy(*this);
    // Removes the picked employee for good, which is possible only while he has no records. They
    // are counted before the question, so the user is not asked to confirm something that would be
    // refused.
    if (!MayChange()) {
        return;
    }
    ProgramState& g = G();
    try {
        const int records = EmployeeStore::CountRecords(Db(), g.gsFiscalYear, mPicked);
        if (records > 0) {
            Show(RecordsExist(records, mPicked.firstName, mPicked.familyName));
            return;
        }
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("looking for the employee's records"),
                                QString::fromUtf8("les entrées de l'employé étaient recherchées"), e);
        // If the count fails, it is not known whether he has records, so nothing is removed.
        return;
    }
    if (Show(RemoveQuestion(mPicked.firstName, mPicked.familyName, mPicked.employeeId, mPicked.department)) !=
        kAnswerCodeYes) {
        return;
    }
    try {
        // Records added by another workstation while the question was up refuse the removal still.
        if (const int records =
                EmployeeStore::RemoveEmployee(Db(), g.gsFiscalYear, mPicked, AppSettings().administratorId);
            records > 0) {
            Show(RecordsExist(records, mPicked.firstName, mPicked.familyName));
            return;
        }
    } catch (const FiscalYearGuard::Refused&) {
        Show(UpkeepGuards::ClosedYearNotice());
        cmdCLEAR_Click();
        return;
    } catch (const std::exception&) {
        // The pick and the window stay as they are, so the removal can be tried again.
        Show(EmployeeNotRemoved());
        return;
    }
    g.giEmployeesChanged = -1;
    Show(EmployeeRemoved());
    // The list is read again before the window is cleared, so the removed employee can no longer
    // be picked.
    LoadEmployees();
    cmdCLEAR_Click();
}
