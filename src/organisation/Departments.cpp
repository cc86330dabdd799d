/*
 * Runs the window in which a fiscal year's departments and their groups are created, edited and
 * removed. Picking a name from the list loads its row into the boxes and keeps a copy in
 * msSelectedDepartment and msLoadedGroup, against which an edit is later compared. A change
 * follows one path: MayChange, a snapshot of the boxes or the selected name, checks and questions,
 * then a single DepartmentStore call that repeats the closed-year check. cmdCancel_Click is the
 * common reset, used after success and after failed writes. Editing takes two clicks, told apart
 * by mbEditMode.
 */
#include "organisation/Departments.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextOption>

#include "core/Database.h"
#include "core/ErrorTexts.h"
#include "core/FiscalYearGuard.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "organisation/DepartmentStore.h"
#include "organisation/UpkeepGuards.h"
#include "security/SecurityRights.h"
#include "ui/WindowsToolkit.h"

using namespace DepartmentRules;

namespace {

// The window's client area, in twips.
constexpr int kWidth = 9600;
// A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips and the client area of 9600 by
// 6360 comes to 640 by 424 pixels.
constexpr int kHeight = 6360;

// Grey of the window, white and red of the instructions (&H00BBGGRR).
constexpr quint32 kGrey = 0x8000000F;
constexpr quint32 kWhite = 0x00FFFFFF;
// The low byte is the red one, the reverse of the usual RRGGBB order.
constexpr quint32 kRed = 0x000000FF;

const QString kFontFamily = QStringLiteral("MS Sans Serif");

// Group rows: the row number, the group's name and its minimum staff, 360 twips apart.
constexpr int kFirstRowTop = 2160;
constexpr int kRowStep = 360;
// k counts from 0: RowTop(0) is 2160 and RowTop(7) is 2160 + 7 * 360 = 4680. Boxes are 315 high,
// so the last row ends at 4995, above the buttons at 5160. A ninth row would start at 5040 and run
// into them.
constexpr int RowTop(int k) {
    return kFirstRowTop + k * kRowStep;
}

// This text and the French one belong to two labels that share one rectangle. Each label carries
// its own text in both caption columns, so ApplyCaptions leaves it in its language and
// LoadCaptions only chooses which label shows.
constexpr const char* kEnglishExplanation =
    "Information specified in this section is optional. The concept of GROUPS refers to the infrastructure of a "
    "department, i.e. the way employees are grouped based on their respective functions. By setting up GROUPS within "
    "each department and by associating employees to individual groups, you will be able to rely on <<Tolvane>> to "
    "warn you should the absence of an individual have an adverse effect on the GROUP to which they belong.";
constexpr const char* kFrenchExplanation =
    "L'information spécifiée dans cette section est facultative. Le concept de GROUPE fait référence à "
    "l'infrastructure d'un départment, c'est-à-dire la façon dont vos employé(e)s sont regroupés selon leurs fonctions "
    "respectives. En créant des GROUPES au sein de vos départements et en associant vos employé(e)s à chacun de ces "
    "groupes, vous pourrez compter sur <<Tolvane>> pour vous mettre en garde dans l'éventualité où l'absence de telle "
    "ou telle personne risque de nuire au fonctionnement du groupe auquel il (elle) appartient.";

// Created in tab order: the department box, each group with its minimum, then the buttons.
constexpr ControlRow kControls[] = {
    {"lblFISCAL_YEAR", ControlKind::Label, 120, 60, 9360, 480, -1, nullptr, nullptr},
    {"lblDEPARTMENT_NAME", ControlKind::Label, 120, 660, 4560, 255, -1, "Department list:", "Liste des départements:"},
    {"cboDEPARTMENTS", ControlKind::ComboBox, 120, 915, 4560, 315, 0, nullptr, nullptr},
    {"lblGROUPS_LIST", ControlKind::Label, 120, 1380, 4560, 255, -1, "List of groups within the department",
     "Liste des groupes à l'intérieur du département"},
    {"lblGROUP_NAME", ControlKind::Label, 480, 1890, 2700, 255, -1, "Group Name:", "Nom du groupe:"},
    {"lblMINIMUM_EMPLOYEES", ControlKind::Label, 3300, 1680, 1380, 465, -1,
     "Minimum personel required:", "Personnel minimum requis:"},
    {"lblGROUP_1", ControlKind::Label, 120, RowTop(0), 300, 315, -1, "1", "1"},
    {"txtGROUP_1", ControlKind::TextBox, 480, RowTop(0), 2700, 315, 1, nullptr, nullptr},
    {"txtMINIMUM_STAFF_1", ControlKind::TextBox, 3300, RowTop(0), 900, 315, 2, nullptr, nullptr},
    {"lblGROUP_2", ControlKind::Label, 120, RowTop(1), 300, 315, -1, "2", "2"},
    {"txtGROUP_2", ControlKind::TextBox, 480, RowTop(1), 2700, 315, 3, nullptr, nullptr},
    {"txtMINIMUM_STAFF_2", ControlKind::TextBox, 3300, RowTop(1), 900, 315, 4, nullptr, nullptr},
    {"lblGROUP_3", ControlKind::Label, 120, RowTop(2), 300, 315, -1, "3", "3"},
    {"txtGROUP_3", ControlKind::TextBox, 480, RowTop(2), 2700, 315, 5, nullptr, nullptr},
    {"txtMINIMUM_STAFF_3", ControlKind::TextBox, 3300, RowTop(2), 900, 315, 6, nullptr, nullptr},
    {"lblGROUP_4", ControlKind::Label, 120, RowTop(3), 300, 315, -1, "4", "4"},
    {"txtGROUP_4", ControlKind::TextBox, 480, RowTop(3), 2700, 315, 7, nullptr, nullptr},
    {"txtMINIMUM_STAFF_4", ControlKind::TextBox, 3300, RowTop(3), 900, 315, 8, nullptr, nullptr},
    {"lblGROUP_5", ControlKind::Label, 120, RowTop(4), 300, 315, -1, "5", "5"},
    {"txtGROUP_5", ControlKind::TextBox, 480, RowTop(4), 2700, 315, 9, nullptr, nullptr},
    {"txtMINIMUM_STAFF_5", ControlKind::TextBox, 3300, RowTop(4), 900, 315, 10, nullptr, nullptr},
    {"lblGROUP_6", ControlKind::Label, 120, RowTop(5), 300, 315, -1, "6", "6"},
    {"txtGROUP_6", ControlKind::TextBox, 480, RowTop(5), 2700, 315, 11, nullptr, nullptr},
    {"txtMINIMUM_STAFF_6", ControlKind::TextBox, 3300, RowTop(5), 900, 315, 12, nullptr, nullptr},
    {"lblGROUP_7", ControlKind::Label, 120, RowTop(6), 300, 315, -1, "7", "7"},
    {"txtGROUP_7", ControlKind::TextBox, 480, RowTop(6), 2700, 315, 13, nullptr, nullptr},
    {"txtMINIMUM_STAFF_7", ControlKind::TextBox, 3300, RowTop(6), 900, 315, 14, nullptr, nullptr},
    {"lblGROUP_8", ControlKind::Label, 120, RowTop(7), 300, 315, -1, "8", "8"},
    {"txtGROUP_8", ControlKind::TextBox, 480, RowTop(7), 2700, 315, 15, nullptr, nullptr},
    {"txtMINIMUM_STAFF_8", ControlKind::TextBox, 3300, RowTop(7), 900, 315, 16, nullptr, nullptr},
    {"lblGROUPS_ENGLISH", ControlKind::Label, 4920, 1380, 4560, 3795, -1, kEnglishExplanation, kEnglishExplanation},
    {"lblGROUPS_FRENCH", ControlKind::Label, 4920, 1380, 4560, 3795, -1, kFrenchExplanation, kFrenchExplanation},
    {"cmdCREATE", ControlKind::Button, 120, 5160, 1215, 375, 17, "Create", "Créer"},
    {"cmdEDIT", ControlKind::Button, 1455, 5160, 1215, 375, 18, "Edit", "Modifier"},
    {"cmdREMOVE", ControlKind::Button, 2790, 5160, 1215, 375, 19, "Remove", "Enlever"},
    {"cmdCANCEL", ControlKind::Button, 4125, 5160, 1215, 375, 20, "Cancel", "Annuler"},
    {"cmdEXIT", ControlKind::Button, 8265, 5160, 1215, 375, 21, "Exit", "Quitter"},
    {"txtEDIT_INSTRUCTIONS", ControlKind::MultiLine, 120, 5655, 9360, 600, -1,
     "Process the required modifications and click «EDIT» again!",
     "Effectuez les modifications requises et cliquez «MODIFIER» à nouveau!"},
};

// Sets the text with the box's signals held back, so that text put there by code does not reach
// handlers as if the user had entered it.
void SetBoxText(QComboBox* box, const QString& text) {
    const QSignalBlocker block(box);
    box->setEditText(text);
}

// Turns a missing database into an exception instead of a null dereference. The handlers call this
// inside their try blocks, so the user gets a message and the window stays open.
Database& Db() {
    if (!G().goDatabase) {
        throw DatabaseError(QStringLiteral("Reading the departments"), 0, QStringLiteral("No database is open."));
    }
    return *G().goDatabase;
}

}  // namespace

// The order matters: the handlers and captions need the widgets that BuildControls creates, and
// Form_Load comes last because it fills the list and may have to show a failure.
Departments::Departments(MainWindowServices& services, QWidget* parent) : ModalWindow(parent), mServices(services) {
    BuildControls();
    ConnectHandlers();
    LoadCaptions();
    Form_Load();
}

void Departments::BuildControls() {
    setObjectName(QStringLiteral("Departments"));
    SetFixedFrame(kWidth, kHeight, kGrey);
    setFont(ProgramFont(kFontFamily, 8));

    // The widgets are created from kControls and then looked up by name, so a name changed in the
    // table must be changed in these lookups too.
    mControls = BuildFromTable(this, kControls);
    lblFISCAL_YEAR = mControls.Get<QLabel>("lblFISCAL_YEAR");
    lblGROUPS_ENGLISH = mControls.Get<QLabel>("lblGROUPS_ENGLISH");
    lblGROUPS_FRENCH = mControls.Get<QLabel>("lblGROUPS_FRENCH");
    cboDEPARTMENTS = mControls.Get<QComboBox>("cboDEPARTMENTS");
    for (int k = 0; k < kGroups; ++k) {
        // The arrays count from 0 and the control names from 1: txtGROUP[0] is txtGROUP_1 and
        // txtGROUP[7] is txtGROUP_8. The cast is unchecked and relies on the table giving these
        // names to text boxes.
        txtGROUP[k] = static_cast<QLineEdit*>(mControls[QStringLiteral("txtGROUP_%1").arg(k + 1)]);
        txtMINIMUM_STAFF[k] = static_cast<QLineEdit*>(mControls[QStringLiteral("txtMINIMUM_STAFF_%1").arg(k + 1)]);
    }
    cmdCREATE = mControls.Get<QPushButton>("cmdCREATE");
    cmdEDIT = mControls.Get<QPushButton>("cmdEDIT");
    cmdREMOVE = mControls.Get<QPushButton>("cmdREMOVE");
    cmdCANCEL = mControls.Get<QPushButton>("cmdCANCEL");
    cmdEXIT = mControls.Get<QPushButton>("cmdEXIT");
    txtEDIT_INSTRUCTIONS = mControls.Get<QPlainTextEdit>("txtEDIT_INSTRUCTIONS");

    lblFISCAL_YEAR->setFont(ProgramFont(kFontFamily, 13.5, true, true));
    lblFISCAL_YEAR->setAlignment(Qt::AlignCenter);
    mControls.Get<QLabel>("lblGROUPS_LIST")->setFont(ProgramFont(kFontFamily, 8, true));
    auto* minimumHeading = mControls.Get<QLabel>("lblMINIMUM_EMPLOYEES");
    minimumHeading->setWordWrap(true);
    minimumHeading->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Both explanations start hidden, since they would cover each other; LoadCaptions then shows
    // one of them.
    for (QLabel* explanation : {lblGROUPS_ENGLISH, lblGROUPS_FRENCH}) {
        explanation->setWordWrap(true);
        explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        explanation->setFont(ProgramFont(kFontFamily, 8, true, true));
        explanation->hide();
    }
    for (int k = 0; k < kGroups; ++k) {
        mControls.Get<QLabel>(QStringLiteral("lblGROUP_%1").arg(k + 1).toLatin1().constData())
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // An editable box whose list is filled by code: no completion (it would turn a new name into an
    // existing one), no insertion of typed names into the list.
    cboDEPARTMENTS->setEditable(true);
    cboDEPARTMENTS->setInsertPolicy(QComboBox::NoInsert);
    cboDEPARTMENTS->setCompleter(nullptr);
    ApplyKeyFilter(cboDEPARTMENTS->lineEdit(), KeyFilterValidator::Kind::DialogName);
    for (int k = 0; k < kGroups; ++k) {
        txtGROUP[k]->setMaxLength(kGroupNameLength);
        ApplyKeyFilter(txtGROUP[k], KeyFilterValidator::Kind::DialogName);
        // Every minimum box takes digits only, so each ends up holding a whole number or nothing.
        ApplyKeyFilter(txtMINIMUM_STAFF[k], KeyFilterValidator::Kind::Digits);
    }

    // The instructions are a display, not an input: without focus they stay out of the way of
    // typing and tabbing.
    txtEDIT_INSTRUCTIONS->setFocusPolicy(Qt::NoFocus);
    txtEDIT_INSTRUCTIONS->setFont(ProgramFont(kFontFamily, 12, true, true));
    QPalette red = txtEDIT_INSTRUCTIONS->palette();
    red.setColor(QPalette::Base, ProgramColor(kRed));
    red.setColor(QPalette::Text, ProgramColor(kWhite));
    txtEDIT_INSTRUCTIONS->setPalette(red);
    txtEDIT_INSTRUCTIONS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEDIT_INSTRUCTIONS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The plain-text layout takes its alignment from the document's default option, not from blocks.
    QTextOption centred(Qt::AlignCenter);
    // Both scroll bars are off, so the text must wrap to be seen; a word too long for a line may
    // be broken anywhere.
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtEDIT_INSTRUCTIONS->document()->setDefaultTextOption(centred);
    txtEDIT_INSTRUCTIONS->hide();

    // Nothing is loaded yet, so there is nothing to edit or remove. LoadGroups enables both
    // buttons and disables Create, and cmdCancel_Click turns them back.
    cmdEDIT->setEnabled(false);
    cmdREMOVE->setEnabled(false);
}

void Departments::ConnectHandlers() {
    // Only a department chosen from the list is loaded: a typed name equal to a listed one keeps the
    // groups typed beside it (the creation then refuses the name).
    ActivateOnChosenEntriesOnly(cboDEPARTMENTS);
    // activated is sent even when the entry picked is already the current one, so picking the same
    // department again reloads its stored groups over whatever was typed.
    connect(cboDEPARTMENTS, &QComboBox::activated, this, &Departments::cboDEPARTMENTS_Click);
    connect(cmdCREATE, &QPushButton::clicked, this, &Departments::cmdCREATE_Click);
    connect(cmdEDIT, &QPushButton::clicked, this, &Departments::cmdEDIT_Click);
    connect(cmdREMOVE, &QPushButton::clicked, this, &Departments::cmdREMOVE_Click);
    connect(cmdCANCEL, &QPushButton::clicked, this, &Departments::cmdCancel_Click);
    connect(cmdEXIT, &QPushButton::clicked, this, &Departments::cmdEXIT_Click);
}

void Departments::LoadCaptions() {
    const bool english = IsEnglish();
    setWindowTitle(Tr2(QStringLiteral("Create, modify, remove departments"),
                       QString::fromUtf8("Création, modification, annulation de départements")));
    ApplyCaptions(mControls, kControls, english);
    lblFISCAL_YEAR->setText(
        Tr2(QStringLiteral("Fiscal Year: %1"), QString::fromUtf8("Année fiscale: %1")).arg(G().gsFiscalYear));
    // The two calls take opposite values, so exactly one of the overlapping explanations is shown.
    lblGROUPS_ENGLISH->setVisible(english);
    lblGROUPS_FRENCH->setVisible(!english);
}

void Departments::Form_Load() {
    // Without a primary screen the window keeps the position it has.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    ReloadDepartments();
}

// Only the text is set: no row is loaded, msSelectedDepartment stays as it was and the buttons do
// not change. The name therefore stands as one typed for a new department.
void Departments::PrefillDepartment(const QString& name) {
    SetBoxText(cboDEPARTMENTS, name);
}

// ---- Messages ----

qint16 Departments::Show(const Notice& n) {
    // The messages built by DepartmentRules and UpkeepGuards go out through here with their own
    // buttons, picture and time. The code returned is compared with kAnswerCodeYes, so an answer
    // other than Yes, such as a box closed without a button, does not count as consent.
    return ShowMessageBox(Ask(n.text, n.title, n.buttons, n.picture).WithTimeOut(n.seconds)).code;
}

// Called at the start of Create, of Remove and of the second click of Edit. The first click of
// Edit writes nothing and skips it. The year can still close after this check, which is why the
// handlers also catch FiscalYearGuard::Refused around their store call.
bool Departments::MayChange() {
    if (const auto refusal = UpkeepGuards::ClosedYear()) {
        Show(*refusal);
        return false;
    }
    // RefuseRestrictedUser answers true when the user is refused, hence the negation.
    return !RefuseRestrictedUser(mServices);
}

// Takes the texts as typed, without trimming. Callers read the boxes once and use that one Entry
// for the checks, the questions and the stored row, so what the user confirmed is what gets
// packed.
Entry Departments::ReadEntry() const {
    Entry e;
    e.department = cboDEPARTMENTS->currentText();
    for (int k = 0; k < kGroups; ++k) {
        e.groups[k] = txtGROUP[k]->text();
        e.minimums[k] = txtMINIMUM_STAFF[k]->text();
    }
    return e;
}

// ---- The list, the pick, the reset ----

void Departments::LoadDepartments() {
    // The names are read before the box is touched: if the query throws, the old list and the
    // typed text are still there.
    const std::vector<QString> names = DepartmentStore::ListDepartments(Db(), G().gsFiscalYear);
    const QSignalBlocker block(cboDEPARTMENTS);
    // clear() also empties the edit line, so the text is kept aside and put back at the end.
    const QString text = cboDEPARTMENTS->currentText();
    cboDEPARTMENTS->clear();
    for (const QString& name : names) {
        cboDEPARTMENTS->addItem(name);
    }
    // Adding the first item to an empty combo box makes it current. Index -1 undoes that, and it
    // has to come before setEditText because it clears the edit line as well.
    cboDEPARTMENTS->setCurrentIndex(-1);
    cboDEPARTMENTS->setEditText(text);
}

// Reports a failed read without letting it out. After a creation, edit or removal the change is
// already committed, so a list that cannot be refreshed must not stop the handler or pass for a
// failed change.
void Departments::ReloadDepartments() {
    try {
        LoadDepartments();
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("reading the list of departments"),
                                QString::fromUtf8("la liste des départements était lue"), e);
    }
}

// Fills the boxes from the stored row and records the same values as the state that
// CompareWithLoaded measures an edit against. Box and record must be set together: a group missing
// from msLoadedGroup would not be seen as renamed or removed. It lets exceptions out, so it is
// called within a try.
void Departments::LoadGroups() {
    const std::optional<Department> row = DepartmentStore::LoadDepartment(Db(), G().gsFiscalYear, msSelectedDepartment);
    if (row) {
        SetBoxText(cboDEPARTMENTS, msSelectedDepartment);
        for (int k = 0; k < kGroups; ++k) {
            // Empty positions are passed over, so their minimum boxes stay blank instead of
            // showing 0. On a pick, cmdCancel_Click has emptied the boxes just before.
            if (!row->groups[k].isEmpty()) {
                txtGROUP[k]->setText(row->groups[k]);
                msLoadedGroup[k] = row->groups[k];
                txtMINIMUM_STAFF[k]->setText(QString::number(row->minimums[k]));
                miLoadedMinimum[k] = row->minimums[k];
            }
        }
    }
    cmdCREATE->setEnabled(false);
    cmdEDIT->setEnabled(true);
    cmdREMOVE->setEnabled(true);
    // The next click of Edit is a first click again, which shows the instructions and compares
    // nothing yet.
    mbEditMode = false;
}

void Departments::cboDEPARTMENTS_Click() {
    const Busy busy(*this);
    // -1 tells cmdCancel_Click to leave the department box and msSelectedDepartment alone. Without
    // it the reset would wipe the name just picked before it could be read below. It goes back to
    // 0 at once, so that later resets are full ones.
    miKeepDepartment = -1;
    cmdCancel_Click();
    miKeepDepartment = 0;
    if (!cboDEPARTMENTS->currentText().isEmpty()) {
        msSelectedDepartment = cboDEPARTMENTS->currentText();
    }
    try {
        LoadGroups();
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("reading the selected department"),
                                QString::fromUtf8("le département sélectionné était lu"), e);
        // miKeepDepartment is 0 again here, so this reset clears the name too, and no half-loaded
        // department is left open to Edit or Remove.
        cmdCancel_Click();
    }
}

// Brings the window back to its starting state: Create enabled, Edit and Remove disabled, boxes
// and loaded copies empty, edit mode off. Besides the Cancel button it serves the other handlers,
// before a department is loaded and after a write. The loaded copies must go with the boxes, or
// the next comparison would use those of an earlier department.
void Departments::cmdCancel_Click() {
    cmdCREATE->setEnabled(true);
    cmdEDIT->setEnabled(false);
    cmdREMOVE->setEnabled(false);
    if (miKeepDepartment != -1) {
        SetBoxText(cboDEPARTMENTS, QString());
        msSelectedDepartment.clear();
    }
    for (int k = 0; k < kGroups; ++k) {
        txtGROUP[k]->clear();
        txtMINIMUM_STAFF[k]->clear();
        msLoadedGroup[k].clear();
        miLoadedMinimum[k] = 0;
    }
    txtEDIT_INSTRUCTIONS->hide();
    mbEditMode = false;
}

void Departments::cmdEXIT_Click() {
    Close();
}

// ---- Create and remove ----

void Departments::cmdCREATE_Click() {
    const Busy busy(*this);
    if (!MayChange()) {
        return;
    }
    const Entry entry = ReadEntry();
    // A failed validation leaves the boxes as typed, so the user can correct them and click again.
    const Validation v = ValidateInformation(entry);
    if (!v.passed) {
        Show(*v.notice);
        if (v.focusDepartment) {
            cboDEPARTMENTS->setFocus();
        }
        return;
    }
    try {
        // The match ignores outer blanks and letter case, so " sales " is refused when "Sales" is
        // listed. The names come from the database, not from the box, and so include departments
        // added elsewhere since the list was filled.
        if (NameTaken(DepartmentStore::ListDepartments(Db(), G().gsFiscalYear), entry.department)) {
            Show(NameAlreadyUsed());
            cboDEPARTMENTS->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("looking for the department's name"),
                                QString::fromUtf8("le nom du département était recherché"), e);
        return;
    }
    if (Show(CreateConfirmation(entry, v.groupCount)) != kAnswerCodeYes) {
        return;
    }
    // Pack gives nothing when a minimum is outside 0 to 32767. The key filter lets digits through
    // whatever their value, so 40000 can be typed; it then ends in the throw below and the same
    // message as a failed write.
    const std::optional<Department> row = Pack(entry);
    try {
        if (!row) {
            throw DatabaseError(QStringLiteral("Packing the groups"), 0, QStringLiteral("Minimum out of range."));
        }
        DepartmentStore::CreateDepartment(Db(), G().gsFiscalYear, *row);
    } catch (const FiscalYearGuard::Refused&) {
        // Handlers are tried in order, so the closed year is caught ahead of the general case and
        // gets its own message.
        Show(UpkeepGuards::ClosedYearNotice());
        cmdCancel_Click();
        return;
    } catch (const std::exception&) {
        Show(DepartmentNotAdded());
        cmdCancel_Click();
        return;
    }
    // Set only once the store call has returned, so a refused or failed creation leaves the flag
    // untouched.
    G().giDepartmentsChanged = -1;
    Show(DepartmentAdded());
    // The reload keeps the text in the box, so the name just created is still there until
    // cmdCancel_Click empties it.
    ReloadDepartments();
    cmdCancel_Click();
}

// Works on msSelectedDepartment, not on the text in the box: typing over the name after picking a
// department does not change which one is removed. The counts are taken before the question so
// that the user is not asked to confirm something that would be refused.
void Departments::cmdREMOVE_Click() {
    const Busy busy(*this);
    if (!MayChange()) {
        return;
    }
    const ProgramState& g = G();
    try {
        const int records =
            DepartmentStore::CountRecords(Db(), msSelectedDepartment, g.glFiscalYearStartDate, g.glFiscalYearEndDate);
        if (records > 0) {
            Show(RecordsExist(records, msSelectedDepartment));
            return;
        }
        const int employees = DepartmentStore::CountEmployees(Db(), g.gsFiscalYear, msSelectedDepartment);
        if (employees > 0) {
            Show(EmployeesExist(employees));
            return;
        }
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("looking for the department's records and employees"),
                                QString::fromUtf8("les entrées et les employés du département étaient recherchés"), e);
        return;
    }
    if (Show(RemoveConfirmation(msSelectedDepartment)) != kAnswerCodeYes) {
        return;
    }
    DepartmentStore::Removal removal;
    try {
        removal = DepartmentStore::RemoveDepartment(Db(), g.gsFiscalYear, msSelectedDepartment, g.glFiscalYearStartDate,
                                                    g.glFiscalYearEndDate);
    } catch (const FiscalYearGuard::Refused&) {
        Show(UpkeepGuards::ClosedYearNotice());
        cmdCancel_Click();
        return;
    } catch (const std::exception&) {
        // An empty result has no counts and removed false, so a failed write passes the two
        // refusals below and ends in DepartmentNotRemoved, as does a row that is no longer there.
        removal = {};
    }
    // Records or employees added by another workstation while the question was up refuse it still.
    if (removal.records > 0) {
        Show(RecordsExist(removal.records, msSelectedDepartment));
        // A refusal keeps the department loaded, whereas a failed removal resets the window.
        return;
    }
    if (removal.employees > 0) {
        Show(EmployeesExist(removal.employees));
        return;
    }
    if (!removal.removed) {
        Show(DepartmentNotRemoved());
        cmdCancel_Click();
        return;
    }
    G().giDepartmentsChanged = -1;
    Show(DepartmentRemoved());
    ReloadDepartments();
    cmdCancel_Click();
}

// ---- Edit ----

void Departments::cmdEDIT_Click() {
    const Busy busy(*this);
    // The first click only shows the instructions and disables Remove. The boxes could already be
    // changed before it, and those changes count, since the second click compares with the loaded
    // values.
    if (!mbEditMode) {
        cmdREMOVE->setEnabled(false);
        txtEDIT_INSTRUCTIONS->show();
        mbEditMode = true;
        return;
    }
    SecondEditClick();
}

// Goes from refusals to questions to the write, and nothing is stored before CommitEdit. A No to
// one of the questions about employees returns with the boxes and edit mode unchanged, so the next
// click of Edit runs all the checks again.
void Departments::SecondEditClick() {
    if (!MayChange()) {
        return;
    }
    const ProgramState& g = G();
    const Entry entry = ReadEntry();
    const Validation v = ValidateInformation(entry);
    if (!v.passed) {
        Show(*v.notice);
        if (v.focusDepartment) {
            cboDEPARTMENTS->setFocus();
        }
        return;
    }
    // The comparison goes by position, not by name. With "Day" and "Night" loaded, clearing the
    // first box and typing "Night" there while emptying the second counts as "Day" renamed to
    // "Night" and "Night" removed.
    const EditChanges changes = CompareWithLoaded(entry, msSelectedDepartment, msLoadedGroup);
    try {
        // Attendance records block a new department name only; groups and minimums can be edited
        // while records exist.
        if (changes.departmentRenamed) {
            const int records = DepartmentStore::CountRecords(Db(), msSelectedDepartment, g.glFiscalYearStartDate,
                                                              g.glFiscalYearEndDate);
            if (records > 0) {
                Show(RecordsExist(records, msSelectedDepartment));
                return;
            }
            // The department's own name is excepted, so changing "Sales" to "SALES" is not refused
            // as a name already in use.
            if (NameTaken(DepartmentStore::ListDepartments(Db(), g.gsFiscalYear), entry.department,
                          msSelectedDepartment)) {
                Show(NameAlreadyUsed());
                cboDEPARTMENTS->setFocus();
                return;
            }
        }
        for (const int k : changes.removed) {
            // The employees are counted under the loaded name, since the database still holds the
            // old groups at this point.
            const int n = DepartmentStore::CountEmployees(Db(), g.gsFiscalYear, msSelectedDepartment, msLoadedGroup[k]);
            if (n > 0) {
                Show(GroupRemovalRefused(n, msLoadedGroup[k]));
                // The stored groups come back into their boxes; the next click of Edit is a first one.
                LoadGroups();
                return;
            }
        }
        for (const int k : changes.renamed) {
            const int n = DepartmentStore::CountEmployees(Db(), g.gsFiscalYear, msSelectedDepartment, msLoadedGroup[k]);
            // With no employees in the group the question is skipped: && stops before Show is
            // called.
            if (n > 0 && Show(GroupEmployeesAffected(n, msLoadedGroup[k], entry.groups[k])) != kAnswerCodeYes) {
                return;
            }
        }
        if (changes.departmentRenamed) {
            const int n = DepartmentStore::CountEmployees(Db(), g.gsFiscalYear, msSelectedDepartment);
            // The whole department is counted, with or without a group, because a new department
            // name reaches all of them.
            if (n > 0 &&
                Show(DepartmentEmployeesAffected(n, msSelectedDepartment, entry.department)) != kAnswerCodeYes) {
                return;
            }
        }
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("looking for the department's records and employees"),
                                QString::fromUtf8("les entrées et les employés du département étaient recherchés"), e);
        return;
    }
    // No empties the window; a box closed without a button leaves the edit as it stands.
    const qint16 confirmed = Show(EditConfirmation(entry));
    if (confirmed != kAnswerCodeYes) {
        if (confirmed == kAnswerCodeNo) {
            cmdCancel_Click();
        }
        return;
    }

    // Packing may move groups up: with box 1 empty and box 2 filled, the second group is stored at
    // position 1. The renames are unaffected, being pairs of names and not positions.
    const std::optional<Department> row = Pack(entry);
    try {
        if (!row) {
            throw DatabaseError(QStringLiteral("Packing the groups"), 0, QStringLiteral("Minimum out of range."));
        }
        DepartmentStore::Edit edit;
        edit.fiscalYear = g.gsFiscalYear;
        // The old name and the old groups come from the loaded copies, which hold the stored
        // spelling; CommitEdit looks for the row by that exact name.
        edit.oldName = msSelectedDepartment;
        edit.newRow = *row;
        edit.administratorId = AppSettings().administratorId;
        for (const int k : changes.renamed) {
            // Pack trims the names it stores, so the new name is trimmed here too. Otherwise
            // employees could be given " Night " while the department's row says "Night".
            edit.renames.emplace_back(msLoadedGroup[k], entry.groups[k].trimmed());
        }
        DepartmentStore::CommitEdit(Db(), edit);
    } catch (const FiscalYearGuard::Refused&) {
        Show(UpkeepGuards::ClosedYearNotice());
        cmdCancel_Click();
        return;
    } catch (const std::exception&) {
        Show(EditFailed());
        cmdCancel_Click();
        return;
    }
    G().giDepartmentsChanged = -1;
    Show(EditDone());
    ReloadDepartments();
    cmdCancel_Click();
}
