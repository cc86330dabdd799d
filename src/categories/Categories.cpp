/*
 * Lets the user create, edit and remove the attendance categories of the current fiscal year and
 * add the time-bank categories. A chosen row is read from the store into mLoaded and
 * msSelectedCategory, which later edits and removals work from; cmdCLEAR_Click drops them and
 * returns the form to blank. Create and edit pass through the same steps: rights and open year,
 * checks of the entry, a confirmation, then the store, whose refusals are shown as notices. While
 * miIgnoreEvents is -1, the handlers of the list, the absence box and the time-bank box ignore
 * changes made by code.
 */
#include "categories/Categories.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

#include "categories/CategoryStore.h"
#include "categories/TimeBank.h"
#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "security/SecurityRights.h"
#include "ui/PlainNotice.h"
#include "ui/WindowsToolkit.h"

using namespace CategoryRules;

namespace {

// The window's height, its two widths (outer, as the opener sets them) and the frame they include.
constexpr int kHeight = 5040;
// Both widths include the frame, so SetWide takes it off to get the inner width: 9480 - 90 = 9390
// twips wide, 5685 - 90 = 5595 narrow. The narrow one ends just past the left panel, whose right
// edge is at 90 + 5460 = 5550, and so cuts off the time-bank panel.
constexpr int kWideWidth = 9480;
constexpr int kNarrowWidth = 5685;
constexpr int kFrameTwips = 90;

// Grey of the window, red, blue, white and pale yellow (&H00BBGGRR).
constexpr quint32 kGrey = 0x00C0C0C0;
constexpr quint32 kRed = 0x000000FF;
constexpr quint32 kBlue = 0x00FF0000;
constexpr quint32 kWhite = 0x00FFFFFF;
// Red sits in the lowest byte, the reverse of the usual web order: 0x00C0FFFF is red FF, green FF,
// blue C0, hence yellow. ProgramColor takes values in this order.
constexpr quint32 kPaleYellow = 0x00C0FFFF;

const QString kSansSerif = QStringLiteral("MS Sans Serif");

// In tab order where a control takes the focus.
constexpr ControlRow kControls[] = {
    {"shpUPDATE_CATEGORIES", ControlKind::Frame, 45, 45, 9285, 4380, -1, nullptr, nullptr},
    {"Shape2", ControlKind::Frame, 90, 90, 5460, 4290, -1, nullptr, nullptr},
    {"Shape3", ControlKind::Frame, 5625, 90, 3660, 4290, -1, nullptr, nullptr},
    {"Shape4", ControlKind::Frame, 180, 855, 5280, 2355, -1, nullptr, nullptr},
    {"Shape1", ControlKind::Frame, 180, 3240, 5280, 690, -1, nullptr, nullptr},
    {"lblFISCAL_YEAR", ControlKind::Label, 225, 45, 5235, 465, -1, nullptr, nullptr},
    {"lblCATEGORY_NAME", ControlKind::Label, 180, 540, 2130, 240, -1, "Category list:", "Liste des catégories:"},
    {"cboCATEGORIES", ControlKind::ComboBox, 2385, 495, 3075, 315, 0, nullptr, nullptr},
    {"txtCategory", ControlKind::TextBox, 2385, 495, 3075, 330, 1, nullptr, nullptr},
    {"optINDIVIDUAL_ENTITLEMENT", ControlKind::OptionButton, 225, 945, 240, 240, 2, nullptr, nullptr},
    {"lblINDIVIDUAL_ENTITLEMENT", ControlKind::Label, 540, 900, 4830, 555, -1,
     "The annual entitlement for this category of attendance IS NOT the same for all employees",
     "Le temps alloué annuellement pour cette catégorie d'absentéisme varie d'un employé à l'autre"},
    {"optSTANDARD_ENTITLEMENT", ControlKind::OptionButton, 225, 1530, 240, 240, 3, nullptr, nullptr},
    {"lblSTANDARD_ENTITLEMENT", ControlKind::Label, 495, 1530, 3075, 240, -1, "ALL EMPLOYEES are entitled to ",
     "TOUS LES EMPLOYÉS ont droit à "},
    {"txtENTITLEMENT", ControlKind::TextBox, 3600, 1485, 420, 285, 4, nullptr, nullptr},
    {"lblHOURS", ControlKind::Label, 4050, 1530, 1320, 240, -1, "HOURS", "HEURES"},
    {"lblENTITLEMENT", ControlKind::Label, 495, 1755, 4920, 240, -1, "annually for this category of attendance",
     " par année pour cette catégorie d'absentéisme"},
    {"optNO_ENTITLEMENT", ControlKind::OptionButton, 225, 2115, 240, 240, 5, nullptr, nullptr},
    {"lblNO_ENTITLEMENT", ControlKind::Label, 495, 2070, 4920, 465, -1,
     "I DO NOT wish to specify an annual entitlement for this category of attendance",
     "Je ne souhaite pas spécifier une limite annuelle de temps pour cette catégorie d'absentéisme"},
    {"chkConstitutesAnAbsence", ControlKind::CheckBox, 225, 2610, 240, 240, 6, nullptr, nullptr},
    {"lblConstitutesAnAbsence", ControlKind::Label, 495, 2520, 4920, 645, -1,
     "Check this box to indicate that attendance records made under this category are considered as absences "
     "(e.g.: Vacation, sick, etc.)",
     "Cochez cette case pour indiquer que les entrées enregistrées sous cette catégorie constituent des absences "
     "(ex.: Vacances, Maladie, etc.)"},
    {"lblCARRY_OVER_BALANCE", ControlKind::Label, 225, 3285, 4470, 600, -1,
     "Carry over remaining balance at the end of the current fiscal year into the next fiscal year?",
     "Transférer toute balance résiduelle à la fin de l'année fiscale courante dans l'année fiscale suivante?"},
    // The labels beside the check boxes start 60 twips later than drawn, so that the style's indicator,
    // as wide as the designed box, does not touch their text.
    {"chkCARRY_OVER_YES", ControlKind::CheckBox, 4725, 3330, 240, 195, 7, nullptr, nullptr},
    {"lblCARRY_OVER_YES", ControlKind::Label, 5010, 3330, 405, 195, -1, "YES", "OUI"},
    {"chkCARRY_OVER_NO", ControlKind::CheckBox, 4725, 3690, 240, 195, 8, nullptr, nullptr},
    {"lblCARRY_OVER_NO", ControlKind::Label, 5010, 3690, 405, 195, -1, "NO", "NON"},
    {"cmdCREATE", ControlKind::Button, 180, 4005, 1275, 285, 9, "Create", "Créer"},
    {"cmdEDIT", ControlKind::Button, 1530, 4005, 1275, 285, 10, "Edit", "Modifier"},
    {"cmdREMOVE", ControlKind::Button, 2880, 4005, 1275, 285, 11, "Remove", "Enlever"},
    {"cmdCLEAR", ControlKind::Button, 4230, 4005, 1230, 285, 12, "Cancel", "Annuler"},
    {"cmdEXIT", ControlKind::Button, 3825, 4590, 1725, 285, 13, "Exit", "Quitter"},
    {"txtEDIT_INSTRUCTIONS", ControlKind::Label, 45, 4455, 9285, 555, -1,
     "Process the required modifications and click «EDIT» again!",
     "Effectuez les modifications requises et cliquez «MODIFIER» à nouveau!"},
    {"lblOptionalFeature", ControlKind::Label, 5580, 135, 3750, 330, -1, "** Managing «TIME BANKS» **",
     "Gestion des «Banques de temps»"},
    {"lblTIME_BANK", ControlKind::Label, 5670, 405, 3570, 3525, -1, nullptr, nullptr},
    {"chkINCLUDE_TIME_BANK", ControlKind::CheckBox, 5715, 4095, 240, 240, 14, nullptr, nullptr},
    // Its two lines need 435 twips: the label grows by 30 above and below its designed place, keeping
    // its middle where it was drawn.
    {"lblINCLUDE_TIME_BANK", ControlKind::Label, 6000, 3930, 3240, 435, -1,
     "I wish to use «Tolvane» to manage employee «time banks»",
     "Je souhaite utiliser «Tolvane» pour gérer les «banques de temps»"},
    {"lblNEED_HELP", ControlKind::Label, 7380, 4545, 1950, 330, -1, "Need help?", "Besoin d'aide?"},
};

// Changes one role in a copy of the widget's present palette, so that several calls on the same
// widget add up: lblNEED_HELP gets its background and its text colour in two calls.
void SetColour(QWidget* w, QPalette::ColorRole role, quint32 colour) {
    QPalette p = w->palette();
    p.setColor(role, ProgramColor(colour));
    w->setPalette(p);
}

// An option button cannot be unselected while it is exclusive; the three are cleared together.
void ClearOptions(std::initializer_list<QRadioButton*> options) {
    // Exclusivity is lifted for one button at a time and restored at once, so the three behave as
    // a group again when the loop ends.
    for (QRadioButton* o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Ticks or unticks without emitting any signal of the box. Nothing connected to the box runs, so a
// caller that needs the effects of a click must call the handler itself.
void SetTicked(QCheckBox* box, bool ticked) {
    const QSignalBlocker block(box);
    box->setChecked(ticked);
}

// Builds the panel's text in the current language. The category names come from TimeBank::NamesOf
// rather than from the text itself, so the panel shows the same names that class gives out.
QString TimeBankText() {
    const TimeBank::Names& n = TimeBank::NamesOf(IsEnglish());
    const QString intro = Tr2(
        QStringLiteral("«Tolvane» is designed to help you manage your employees' «time banks». If you wish to take "
                       "advantage of this built-in feature, you must then use the following 4 special categories to "
                       "record hours accumulated/ claimed/ paid or borrowed by your employees:"),
        QString::fromUtf8("«Tolvane» est conçu pour vous aider à gérer les «banques de temps» de vos employés. Si "
                          "vous souhaitez tirer profit de cette option, vous devrez alors utiliser les 4 catégories "
                          "suivantes afin de comptabiliser les heures accumulées/ empruntées/ payées/ réclâmées par "
                          "vos employés:"));
    const QString outro = Tr2(
        QStringLiteral("Check the following box if you wish to rely on «Tolvane» to help you manage your employees' "
                       "«time banks»."),
        QString::fromUtf8("Cochez la case ci-dessous si vous souhaitez utiliser «Tolvane» pour gérer les «banques de "
                          "temps» de vos employés."));
    // The arg call applies to the middle literal only, since a member call binds tighter than +.
    // With all four names in one call the markers are replaced in a single pass, so a percent sign
    // inside a name is not taken for a marker.
    return intro +
           QStringLiteral("\n\n  1) %1\n  2) %2\n  3) %3\n  4) %4\n\n")
               .arg(n.accumulated, n.borrowed, n.claimed, n.paid) +
           outro;
}

}  // namespace

// The order matters: ConnectHandlers and LoadCaptions use the control pointers that BuildControls
// fills in, and Form_Load needs the list and the time-bank box to be ready. Form_Load reads the
// database, so a failed read shows its notice before the window itself is visible.
Categories::Categories(MainWindowServices& services, QWidget* parent) : ModalWindow(parent), mServices(services) {
    BuildControls();
    ConnectHandlers();
    LoadCaptions();
    Form_Load();
}

// Creates the controls from the table, then sets what the table has no column for: fonts, colours,
// wrapping, input filters and the state the form starts in.
void Categories::BuildControls() {
    setObjectName(QStringLiteral("Categories"));
    // A fixed dialog frame without minimise, maximise or close box: it is left through «Exit».
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetColour(this, QPalette::Window, kGrey);
    setFont(ProgramFont(kSansSerif, 8));

    // Positions and sizes in the table are in twips. The names used in the lookups below must
    // match the table's first column, and the lookups must come before any styling, because the
    // styling goes through these members.
    mControls = BuildFromTable(this, kControls);
    Shape3 = mControls.Get<QFrame>("Shape3");
    lblFISCAL_YEAR = mControls.Get<QLabel>("lblFISCAL_YEAR");
    cboCATEGORIES = mControls.Get<QComboBox>("cboCATEGORIES");
    txtCategory = mControls.Get<QLineEdit>("txtCategory");
    optINDIVIDUAL_ENTITLEMENT = mControls.Get<QRadioButton>("optINDIVIDUAL_ENTITLEMENT");
    optSTANDARD_ENTITLEMENT = mControls.Get<QRadioButton>("optSTANDARD_ENTITLEMENT");
    optNO_ENTITLEMENT = mControls.Get<QRadioButton>("optNO_ENTITLEMENT");
    txtENTITLEMENT = mControls.Get<QLineEdit>("txtENTITLEMENT");
    chkConstitutesAnAbsence = mControls.Get<QCheckBox>("chkConstitutesAnAbsence");
    chkCARRY_OVER_YES = mControls.Get<QCheckBox>("chkCARRY_OVER_YES");
    chkCARRY_OVER_NO = mControls.Get<QCheckBox>("chkCARRY_OVER_NO");
    cmdCREATE = mControls.Get<QPushButton>("cmdCREATE");
    cmdEDIT = mControls.Get<QPushButton>("cmdEDIT");
    cmdREMOVE = mControls.Get<QPushButton>("cmdREMOVE");
    cmdCLEAR = mControls.Get<QPushButton>("cmdCLEAR");
    cmdEXIT = mControls.Get<QPushButton>("cmdEXIT");
    txtEDIT_INSTRUCTIONS = mControls.Get<QLabel>("txtEDIT_INSTRUCTIONS");
    lblTIME_BANK = mControls.Get<QLabel>("lblTIME_BANK");
    chkINCLUDE_TIME_BANK = mControls.Get<QCheckBox>("chkINCLUDE_TIME_BANK");
    lblINCLUDE_TIME_BANK = mControls.Get<QLabel>("lblINCLUDE_TIME_BANK");
    lblNEED_HELP = mControls.Get<QLabel>("lblNEED_HELP");

    // The time-bank panel is filled; its shape lies under the panel's texts.
    Shape3->setAutoFillBackground(true);
    SetColour(Shape3, QPalette::Window, kPaleYellow);

    const QFont bold = ProgramFont(kSansSerif, 8, true);
    // The red bold captions. They wrap because several are too long for one line, above all in
    // French.
    for (const char* name : {"lblCATEGORY_NAME", "lblINDIVIDUAL_ENTITLEMENT", "lblSTANDARD_ENTITLEMENT",
                             "lblENTITLEMENT", "lblNO_ENTITLEMENT", "lblConstitutesAnAbsence", "lblCARRY_OVER_YES",
                             "lblCARRY_OVER_NO", "lblINCLUDE_TIME_BANK"}) {
        auto* l = mControls.Get<QLabel>(name);
        l->setFont(bold);
        l->setWordWrap(true);
        SetColour(l, QPalette::WindowText, kRed);
    }
    auto* lblHOURS = mControls.Get<QLabel>("lblHOURS");
    QFont hours = ProgramFont(kSansSerif, 8, true, true);
    hours.setUnderline(true);
    lblHOURS->setFont(hours);
    SetColour(lblHOURS, QPalette::WindowText, kRed);
    auto* lblCARRY_OVER_BALANCE = mControls.Get<QLabel>("lblCARRY_OVER_BALANCE");
    lblCARRY_OVER_BALANCE->setFont(ProgramFont(kSansSerif, 8, true, true));
    lblCARRY_OVER_BALANCE->setWordWrap(true);
    SetColour(lblCARRY_OVER_BALANCE, QPalette::WindowText, kRed);

    lblFISCAL_YEAR->setFont(ProgramFont(QStringLiteral("Times New Roman"), 20.25, true, true));
    SetColour(lblFISCAL_YEAR, QPalette::WindowText, kBlue);

    // This label and the others that no handler touches stay local variables; they are looked up
    // again by name when needed.
    auto* lblOptionalFeature = mControls.Get<QLabel>("lblOptionalFeature");
    lblOptionalFeature->setAlignment(Qt::AlignCenter);
    lblOptionalFeature->setFont(ProgramFont(kSansSerif, 9.75, true));
    SetColour(lblOptionalFeature, QPalette::WindowText, kRed);
    lblTIME_BANK->setWordWrap(true);
    lblTIME_BANK->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTIME_BANK->setFont(ProgramFont(kSansSerif, 8, true, true));
    SetColour(lblTIME_BANK, QPalette::WindowText, kBlue);

    lblNEED_HELP->setAlignment(Qt::AlignCenter);
    lblNEED_HELP->setFrameShape(QFrame::Box);
    // A label paints its Window colour only with this switched on; without it the pale yellow set
    // below would not show. The same goes for the red of txtEDIT_INSTRUCTIONS.
    lblNEED_HELP->setAutoFillBackground(true);
    lblNEED_HELP->setFont(ProgramFont(QStringLiteral("Comic Sans MS"), 11.25, false, true));
    SetColour(lblNEED_HELP, QPalette::Window, kPaleYellow);
    SetColour(lblNEED_HELP, QPalette::WindowText, kRed);
    lblNEED_HELP->hide();

    txtEDIT_INSTRUCTIONS->setAlignment(Qt::AlignCenter);
    txtEDIT_INSTRUCTIONS->setWordWrap(true);
    txtEDIT_INSTRUCTIONS->setAutoFillBackground(true);
    SetColour(txtEDIT_INSTRUCTIONS, QPalette::Window, kRed);
    SetColour(txtEDIT_INSTRUCTIONS, QPalette::WindowText, kWhite);
    // Shown by EnterEditMode and hidden again by cmdCLEAR_Click, so it is visible just as long as
    // an edit is open.
    txtEDIT_INSTRUCTIONS->hide();

    for (const char* name : {"cmdCREATE", "cmdEDIT", "cmdREMOVE", "cmdCLEAR", "cmdEXIT"}) {
        mControls.Get<QPushButton>(name)->setFont(bold);
    }

    // An editable list whose rows are filled by code: no completion (it would turn a new name into an
    // existing one), no insertion of typed texts.
    cboCATEGORIES->setEditable(true);
    cboCATEGORIES->setInsertPolicy(QComboBox::NoInsert);
    cboCATEGORIES->setCompleter(nullptr);
    // The filter goes on the line edit inside the combo box, which is where the typing takes
    // place.
    ApplyKeyFilter(cboCATEGORIES->lineEdit(), KeyFilterValidator::Kind::DialogName);
    ApplyKeyFilter(txtCategory, KeyFilterValidator::Kind::DialogName, kMaxNameLength);
    txtCategory->hide();
    // txtCategory has the same left, top and width as the list (2385, 495, 3075). Raised above it,
    // it covers the list during an edit, so the new name is typed there while the list stays
    // underneath.
    txtCategory->raise();
    ApplyKeyFilter(txtENTITLEMENT, KeyFilterValidator::Kind::Digits);
    // Four digits at most, so the entry cannot exceed 9999 hours; with the digits filter neither a
    // sign nor a decimal point gets in.
    txtENTITLEMENT->setMaxLength(4);
    // Sends the box's events through eventFilter, which watches for the loss of focus.
    txtENTITLEMENT->installEventFilter(this);

    // The same starting state that cmdCLEAR_Click restores: counted as an absence, with Edit and
    // Remove off until a category is chosen. A change here belongs there too.
    chkConstitutesAnAbsence->setChecked(true);
    cmdEDIT->setEnabled(false);
    cmdREMOVE->setEnabled(false);
}

// The buttons and boxes are connected through clicked, which a setChecked from code does not emit.
// Loading a category therefore does not run the option handlers, which would wipe the carry-over
// answer just loaded.
void Categories::ConnectHandlers() {
    // Only a category chosen from the list is shown: a typed name equal to a listed one stays typed.
    ActivateOnChosenEntriesOnly(cboCATEGORIES);
    connect(cboCATEGORIES, &QComboBox::activated, this, &Categories::cboCATEGORIES_Click);
    // Typing and pasting only: picking a row also changes the text, and must not be undone.
    connect(cboCATEGORIES->lineEdit(), &QLineEdit::textEdited, this, &Categories::cboCATEGORIES_Change);
    connect(optINDIVIDUAL_ENTITLEMENT, &QRadioButton::clicked, this, &Categories::optINDIVIDUAL_ENTITLEMENT_Click);
    connect(optSTANDARD_ENTITLEMENT, &QRadioButton::clicked, this, &Categories::optSTANDARD_ENTITLEMENT_Click);
    connect(optNO_ENTITLEMENT, &QRadioButton::clicked, this, &Categories::optNO_ENTITLEMENT_Click);
    connect(chkCARRY_OVER_YES, &QCheckBox::clicked, this, &Categories::chkCARRY_OVER_YES_Click);
    connect(chkCARRY_OVER_NO, &QCheckBox::clicked, this, &Categories::chkCARRY_OVER_NO_Click);
    connect(chkConstitutesAnAbsence, &QCheckBox::clicked, this, &Categories::chkConstitutesAnAbsence_Click);
    connect(chkINCLUDE_TIME_BANK, &QCheckBox::clicked, this, &Categories::chkINCLUDE_TIME_BANK_Click);
    connect(cmdCREATE, &QPushButton::clicked, this, &Categories::cmdCREATE_Click);
    connect(cmdEDIT, &QPushButton::clicked, this, &Categories::cmdEDIT_Click);
    connect(cmdREMOVE, &QPushButton::clicked, this, &Categories::cmdREMOVE_Click);
    connect(cmdCLEAR, &QPushButton::clicked, this, &Categories::cmdCLEAR_Click);
    connect(cmdEXIT, &QPushButton::clicked, this, &Categories::cmdEXIT_Click);
}

// Fills the captions from the table in the current language, then the texts that are known only at
// run time. lblFISCAL_YEAR and lblTIME_BANK have null captions in the table and get their text
// here.
void Categories::LoadCaptions() {
    setWindowTitle(Tr2(QStringLiteral("Create, modify, remove categories of attendance"),
                       QString::fromUtf8("Création, modification, annulation de catégories d'absence")));
    ApplyCaptions(mControls, kControls, IsEnglish());
    lblFISCAL_YEAR->setText(Tr2(QStringLiteral("Fiscal year: "), QString::fromUtf8("Année fiscale: ")) +
                            G().gsFiscalYear);
    lblTIME_BANK->setText(TimeBankText());
}

// The window starts wide, with the time-bank panel in view. The size is set first, so that the
// form is laid out before a failed reading can put up its notice.
void Categories::Form_Load() {
    SetWide(true);
    LoadExistingCategories();
}

// Turns a missing database into the same exception as a failing one, so that a caller which
// catches DatabaseError handles both in one place. The reference is never null.
Database& Categories::Db() {
    if (!G().goDatabase) {
        throw DatabaseError(QStringLiteral("Reading the categories"), 0, QStringLiteral("No database is open."));
    }
    return *G().goDatabase;
}

// Puts a name into the edit part of the list as if typed but without signals. No row is chosen by
// it, so mLoaded and msSelectedCategory stay as they are.
void Categories::SetTypedName(const QString& name) {
    const QSignalBlocker block(cboCATEGORIES);
    cboCATEGORIES->setEditText(name);
}

// Switches between the layout with the time-bank panel and the one without, and records the choice
// in mbWide, which cmdCLEAR_Click consults before enabling the time-bank box.
void Categories::SetWide(bool wide) {
    mbWide = wide;
    const int width = wide ? kWideWidth : kNarrowWidth;
    setFixedSize(Px(width - kFrameTwips), Px(kHeight));
    // Exit closes the window during an edit too, so the edit instructions share the bottom band with
    // it: Exit at the band's right end, under the right edge of the outline (wide) or of the left panel
    // (narrow), and the instructions in the rest.
    const int bandRight = wide ? 9330 : 5550;
    // Wide, Exit starts at 9330 - 1725 = 7605 and the instructions run from 45 over 7515 twips to
    // 7560; narrow, Exit starts at 3825 and they end at 3780. Either way 45 twips stay free
    // between the two.
    PlaceTwips(cmdEXIT, bandRight - 1725, 4590, 1725, 285);
    PlaceTwips(txtEDIT_INSTRUCTIONS, 45, 4455, bandRight - 1725 - 45 - 45, 555);
    // The narrow band leaves the instructions about half the width, hence the smaller type.
    txtEDIT_INSTRUCTIONS->setFont(ProgramFont(kSansSerif, wide ? 12 : 10, true, true));
    // Centred on the primary screen's usable area. Once the window is visible only its horizontal
    // place is recomputed and its height on the screen is kept, so a change of width does not make
    // it jump up or down. Without a screen it is not moved.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             isVisible() ? y() : area.top() + (area.height() - height()) / 2);
    }
}

// Shows a notice with its own buttons, picture and time-out and returns the answer's code. Besides
// Yes and No there is a third outcome, a box closed without a button, so callers test for Yes to
// go on and treat No apart where it matters.
qint16 Categories::Show(const Notice& notice) {
    return ShowMessageBox(Ask(notice.text, notice.title, notice.buttons, notice.picture).WithTimeOut(notice.seconds))
        .code;
}

// Sets tick and availability together. The caption turns italic just for ticked and locked, which
// is the state of a year that already has its time-bank categories.
void Categories::SetTimeBankBox(bool ticked, bool enabled) {
    const ScopedFlag<qint16> ignore(miIgnoreEvents, -1);
    SetTicked(chkINCLUDE_TIME_BANK, ticked);
    chkINCLUDE_TIME_BANK->setEnabled(enabled);
    QFont f = lblINCLUDE_TIME_BANK->font();
    f.setItalic(ticked && !enabled);
    lblINCLUDE_TIME_BANK->setFont(f);
}

// ---- Listing and choosing ----

void Categories::LoadExistingCategories() {
    const ScopedFlag<qint16> ignore(miIgnoreEvents, -1);
    // Clearing the list also empties its edit field, so the text is kept here and put back after
    // the rows are in.
    const QString text = cboCATEGORIES->currentText();
    {
        const QSignalBlocker block(cboCATEGORIES);
        cboCATEGORIES->clear();
    }
    std::vector<StoredCategory> rows;
    try {
        rows = CategoryStore::ReadCategories(Db(), G().gsFiscalYear);
    } catch (const DatabaseError&) {
        // The list has been emptied by now and stays so; the time-bank box keeps its state.
        Show(ReadFailed(QStringLiteral("The reading of the categories"),
                        QString::fromUtf8("La lecture des catégories")));
        return;
    }
    bool timeBank = false;
    const QSignalBlocker block(cboCATEGORIES);
    for (const StoredCategory& c : rows) {
        cboCATEGORIES->addItem(c.ShownName());
        // One system-restricted row is enough to tell that the year has its time bank.
        timeBank = timeBank || c.systemRestricted;
    }
    // The first row added to an empty combo box becomes the current one. This undoes it, so that
    // no category looks chosen, and the kept text goes back after it because changing the index
    // changes the text.
    cboCATEGORIES->setCurrentIndex(-1);
    cboCATEGORIES->setEditText(text);
    // This method only ever ticks the box. When the time bank goes away, the caller must untick it
    // first, as cmdREMOVE_Click does.
    if (timeBank) {
        SetTimeBankBox(true, false);
    }
}

// Reads the chosen category afresh from the store instead of trusting the list, shows it with its
// fields locked, and keeps it as the base for Edit and Remove.
void Categories::cboCATEGORIES_Click() {
    if (miIgnoreEvents == -1) {
        return;
    }
    const Busy busy(*this);
    const QString chosen = cboCATEGORIES->currentText();
    std::optional<StoredCategory> found;
    try {
        found = CategoryStore::FindCategory(Db(), G().gsFiscalYear, chosen);
    } catch (const DatabaseError&) {
        Show(ReadFailed(QStringLiteral("The reading of the selected category"),
                        QString::fromUtf8("La lecture de la catégorie sélectionnée")));
        return;
    }
    if (!found) {
        // Removed by another workstation meanwhile: the list shows what is there now.
        LoadExistingCategories();
        cmdCLEAR_Click();
        return;
    }
    // From here until cmdCLEAR_Click the form holds a chosen category: mLoaded is the row as
    // stored, against which CommitEdit plans its changes, and msSelectedCategory is the name under
    // which the store is asked.
    msSelectedCategory = chosen;
    mLoaded = found;
    miIgnoreEvents = -1;
    chkConstitutesAnAbsence->setChecked(found->absence);
    const Kind kind = found->EntitlementKind();
    SelectKind(kind);
    // Hours are shown for the standard kind only: a stored 120 gives «120», while the other two
    // kinds leave the box empty.
    txtENTITLEMENT->setText(kind == Kind::Standard ? QString::number(found->standardEntitlement) : QString());
    {
        const QSignalBlocker block(cboCATEGORIES);
        cboCATEGORIES->setEditText(msSelectedCategory);
    }
    SetTicked(chkCARRY_OVER_YES, found->carryOver);
    SetTicked(chkCARRY_OVER_NO, !found->carryOver);
    miIgnoreEvents = 0;

    // The category is on view only; EnterEditMode unlocks the fields. Create is off as well, so a
    // loaded category cannot be saved a second time as a new one.
    SetFieldsEnabled(false);
    chkINCLUDE_TIME_BANK->setEnabled(false);
    lblNEED_HELP->setEnabled(false);
    cmdCREATE->setEnabled(false);
    // The two buttons follow different rules: a system-restricted category cannot be edited, a
    // built-in one cannot be removed.
    cmdEDIT->setEnabled(!found->systemRestricted);
    cmdREMOVE->setEnabled(!found->IsBuiltIn());
    chkConstitutesAnAbsence->setEnabled(!found->systemRestricted && !found->IsBuiltIn());
}

// With no category loaded, the typed text is the name of a new one and is left alone. With one
// loaded, each keystroke is undone by putting the chosen name back.
void Categories::cboCATEGORIES_Change() {
    if (miIgnoreEvents == -1 || !mLoaded || mbEditMode) {
        return;
    }
    // A chosen category is renamed through «Edit», never in the list.
    const QSignalBlocker block(cboCATEGORIES);
    cboCATEGORIES->setEditText(msSelectedCategory);
}

// ---- Options and boxes ----

std::optional<Kind> Categories::SelectedKind() const {
    if (optINDIVIDUAL_ENTITLEMENT->isChecked()) {
        return Kind::Individual;
    }
    if (optSTANDARD_ENTITLEMENT->isChecked()) {
        return Kind::Standard;
    }
    if (optNO_ENTITLEMENT->isChecked()) {
        return Kind::None;
    }
    // No option selected, as after cmdCLEAR_Click. The empty value reaches the checks through
    // ReadEntry, so an unanswered choice stays distinct from «no entitlement».
    return std::nullopt;
}

// Clears all three first, then sets the one asked for. An empty value equals none of the kinds, so
// it leaves all three unselected.
void Categories::SelectKind(std::optional<Kind> kind) {
    ClearOptions({optINDIVIDUAL_ENTITLEMENT, optSTANDARD_ENTITLEMENT, optNO_ENTITLEMENT});
    if (kind == Kind::Individual) {
        optINDIVIDUAL_ENTITLEMENT->setChecked(true);
    } else if (kind == Kind::Standard) {
        optSTANDARD_ENTITLEMENT->setChecked(true);
    } else if (kind == Kind::None) {
        optNO_ENTITLEMENT->setChecked(true);
    }
}

// Leaves the absence box out, since its availability depends on the category as well; callers set
// it on their own.
void Categories::SetFieldsEnabled(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtENTITLEMENT, optINDIVIDUAL_ENTITLEMENT, optSTANDARD_ENTITLEMENT,
                                         optNO_ENTITLEMENT, chkCARRY_OVER_YES, chkCARRY_OVER_NO}) {
        w->setEnabled(enabled);
    }
}

// A change of kind asks the carry-over question anew, so both answers are cleared. YES is enabled
// again because optNO_ENTITLEMENT_Click may have locked it.
void Categories::optINDIVIDUAL_ENTITLEMENT_Click() {
    txtENTITLEMENT->clear();
    SetTicked(chkCARRY_OVER_YES, false);
    SetTicked(chkCARRY_OVER_NO, false);
    chkCARRY_OVER_YES->setEnabled(true);
}

// Unlike the other two options it keeps the hours, which belong to this kind.
void Categories::optSTANDARD_ENTITLEMENT_Click() {
    SetTicked(chkCARRY_OVER_YES, false);
    SetTicked(chkCARRY_OVER_NO, false);
    chkCARRY_OVER_YES->setEnabled(true);
}

// Without an entitlement there is no balance to carry over: the answer is set to NO and YES is
// locked until another kind is selected.
void Categories::optNO_ENTITLEMENT_Click() {
    txtENTITLEMENT->clear();
    SetTicked(chkCARRY_OVER_NO, true);
    SetTicked(chkCARRY_OVER_YES, false);
    chkCARRY_OVER_YES->setEnabled(false);
}

// Hours typed into the box imply the standard kind, so leaving it with text selects that option.
// The handler is called directly because setChecked emits no clicked signal. A disabled box is
// skipped: it shows a loaded category, whose carry-over answer must not be cleared.
void Categories::txtENTITLEMENT_LostFocus() {
    if (!txtENTITLEMENT->text().isEmpty() && txtENTITLEMENT->isEnabled()) {
        optSTANDARD_ENTITLEMENT->setChecked(true);
        optSTANDARD_ENTITLEMENT_Click();
    }
}

// The two boxes form a yes/no pair that may also be empty: ticking one unticks the other, but
// unticking one does not tick its partner.
void Categories::chkCARRY_OVER_YES_Click() {
    if (chkCARRY_OVER_YES->isChecked()) {
        SetTicked(chkCARRY_OVER_NO, false);
    }
}

void Categories::chkCARRY_OVER_NO_Click() {
    if (chkCARRY_OVER_NO->isChecked()) {
        SetTicked(chkCARRY_OVER_YES, false);
    }
}

// Ticking needs no question; unticking is confirmed. The click has already changed the box when
// this runs, so every way out except Yes has to tick it again.
void Categories::chkConstitutesAnAbsence_Click() {
    if (miIgnoreEvents == -1 || chkConstitutesAnAbsence->isChecked()) {
        return;
    }
    // The question quotes the category's name, so without a name the tick is put back and nothing
    // is asked.
    if (cboCATEGORIES->currentText().isEmpty()) {
        SetTicked(chkConstitutesAnAbsence, true);
        return;
    }
    const Busy busy(*this);
    if (Show(M7NotAnAbsence(cboCATEGORIES->currentText())) != kAnswerCodeYes) {
        SetTicked(chkConstitutesAnAbsence, true);
    }
}

// Only listens for the loss of focus and then passes the event on, so the line edit still handles
// it in its usual way.
bool Categories::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtENTITLEMENT && event->type() == QEvent::FocusOut) {
        txtENTITLEMENT_LostFocus();
    }
    return ModalWindow::eventFilter(watched, event);
}

// ---- Checks ----

Entry Categories::ReadEntry() const {
    // Takes the form as it stands, unchecked. The hours stay text, and both carry-over boxes are
    // passed on, so that the checks can tell «no» from «not answered».
    Entry e;
    e.name = cboCATEGORIES->currentText();
    e.kind = SelectedKind();
    e.hoursText = txtENTITLEMENT->text();
    e.carryYes = chkCARRY_OVER_YES->isChecked();
    e.carryNo = chkCARRY_OVER_NO->isChecked();
    e.absence = chkConstitutesAnAbsence->isChecked();
    return e;
}

// Returns true when the change must stop, after telling the user why. The user's rights are tested
// before the state of the year, so someone without rights gets that answer even in a closed year.
bool Categories::RefuseChange() {
    if (IsOrdinaryUser()) {
        RefuseRestrictedUser(mServices);
        return true;
    }
    if (G().giFiscalYearActive == 0) {
        Show(YearClosed(G().gsFiscalYear));
        return true;
    }
    return false;
}

// Shows the outcome of the rules for the present entry. A refusal stops at once and moves the
// focus to the field concerned; a question lets the entry through on Yes only. miProceed is -1,
// meaning true, only when all has passed.
bool Categories::ValidateInformation() {
    miProceed = 0;
    const Validation v = CategoryRules::ValidateInformation(ReadEntry());
    if (v.refusal) {
        Show(*v.refusal);
        // During an edit the name field lies over the list, so the focus has to go there. The cast
        // gives both branches the same type, since the two controls are of different classes.
        if (v.focus == Focus::Categories) {
            (mbEditMode ? static_cast<QWidget*>(txtCategory) : cboCATEGORIES)->setFocus();
        } else if (v.focus == Focus::Hours) {
            txtENTITLEMENT->setFocus();
        }
        return false;
    }
    if (v.question && Show(*v.question) != kAnswerCodeYes) {
        return false;
    }
    miProceed = -1;
    return true;
}

// Looks the name up in its stored form, not as typed. It can throw DatabaseError, which both
// callers catch.
bool Categories::IsCategoryUnique() {
    miProceed = 0;
    if (CategoryStore::NameIsUsed(Db(), G().gsFiscalYear, StoredName(cboCATEGORIES->currentText()))) {
        Show(M6NameUsed());
        (mbEditMode ? static_cast<QWidget*>(txtCategory) : cboCATEGORIES)->setFocus();
        return false;
    }
    miProceed = -1;
    return true;
}

// The result runs opposite to the name: true means that no records stand in the way. With 3
// records the notice is shown and false returned, with 0 it returns true. A category must be
// loaded, because the choice of notice reads mLoaded.
bool Categories::WillThereBeRecordsAffected(int records) {
    if (records > 0) {
        Show(mLoaded->systemRestricted ? R2TimeBankHasRecords(records) : R1HasRecords(records, msSelectedCategory));
        miProceed = 0;
        return false;
    }
    miProceed = -1;
    return true;
}

// ---- Create ----

void Categories::cmdCREATE_Click() {
    const Busy busy(*this);
    // Both checks show their own notices, so there is nothing left to say here. Rights and year
    // come first, so a user who may not change anything is not made to correct the entry.
    if (RefuseChange() || !ValidateInformation()) {
        return;
    }
    // One reading serves both the confirmation and the store, so what the user agrees to is what
    // gets saved.
    const Entry entry = ReadEntry();
    try {
        if (!IsCategoryUnique()) {
            return;
        }
    } catch (const DatabaseError&) {
        Show(C3CreationFailed());
        return;
    }
    if (Show(C1ConfirmCreation(entry)) != kAnswerCodeYes) {
        miProceed = 0;
        return;
    }
    CategoryStore::Outcome outcome;
    try {
        outcome = CategoryStore::CreateCategory(Db(), G().gsFiscalYear, entry);
    } catch (const DatabaseError&) {
        miProceed = 0;
        Show(C3CreationFailed());
        return;
    }
    // The name and the year were tested above, but another workstation can change either while the
    // confirmation is open, so the store's own answer counts. The form keeps its entry and the
    // user can correct it and try again.
    if (outcome.refusal == CategoryStore::Refusal::NameUsed) {
        Show(M6NameUsed());
        return;
    }
    if (outcome.refusal == CategoryStore::Refusal::YearClosed) {
        Show(YearClosed(G().gsFiscalYear));
        return;
    }
    // Set only once the store has accepted the category.
    G().giCategoriesChanged = -1;
    Show(C2Created());
    // The reload keeps the text of the list, and the clearing that follows empties it. Run the
    // other way round, the clearing would still leave the new category out of the list.
    LoadExistingCategories();
    cmdCLEAR_Click();
}

// ---- Edit ----

void Categories::cmdEDIT_Click() {
    const Busy busy(*this);
    if (!mLoaded) {
        return;
    }
    // The same button opens the edit and saves it: the first click unlocks the fields, the second
    // commits. A commit that is refused leaves mbEditMode on, so the next click tries again.
    if (!mbEditMode) {
        EnterEditMode();
    } else {
        CommitEdit();
    }
}

// Unlocks the loaded category for changes and puts the name field over the list. Remove is
// switched off, so the category cannot be deleted halfway through an edit.
void Categories::EnterEditMode() {
    mbEditMode = true;
    txtCategory->setText(msSelectedCategory);
    txtCategory->show();
    txtCategory->setFocus();
    cmdREMOVE->setEnabled(false);
    txtEDIT_INSTRUCTIONS->show();
    cboCATEGORIES->setEnabled(true);
    SetFieldsEnabled(true);
    // Must follow SetFieldsEnabled, which has just enabled YES for every kind; a category without
    // entitlement keeps it locked.
    chkCARRY_OVER_YES->setEnabled(!optNO_ENTITLEMENT->isChecked());
    chkConstitutesAnAbsence->setEnabled(true);
}

// Gives the database's own message first, then the general notice that the edit failed. When
// mPlainNotice is set it receives the message in place of the dialog.
void Categories::ShowFailedEditStep(const QString& engineText) {
    if (mPlainNotice) {
        mPlainNotice(engineText);
    } else {
        PlainNotice notice(QStringLiteral("Tolvane"), engineText, this);
        Modal::Exec(notice);
    }
    Show(E5EditFailed());
}

// Saves an open edit in stages: check the entry, look for records and entitlement rows that depend
// on the category, confirm, warn about what happens to those rows, then write. Until the end every
// refusal returns with edit mode still on, apart from a No to the warning, which clears the form.
void Categories::CommitEdit() {
    {
        const ScopedFlag<qint16> ignore(miIgnoreEvents, -1);
        const QSignalBlocker block(cboCATEGORIES);
        cboCATEGORIES->setEditText(txtCategory->text());
    }
    if (RefuseChange() || !ValidateInformation()) {
        return;
    }
    // The new values and the stored row are kept side by side, for PlanEdit works out from their
    // difference what has to be done.
    const Entry entry = ReadEntry();
    const StoredCategory stored = *mLoaded;
    try {
        // These tests concern a new name only. Records of attendance block a rename, and the
        // uniqueness test would find the category itself if the name were unchanged.
        if (entry.name != msSelectedCategory) {
            miProceed = 0;
            if (!WillThereBeRecordsAffected(
                    CategoryStore::CountRecords(Db(), G().gsFiscalYear, msSelectedCategory, false)) ||
                !IsCategoryUnique()) {
                return;
            }
        }
        // Entitlement rows are counted only for a monitored category. The count appears in the
        // warnings below, and the flag tells PlanEdit whether there are rows to deal with.
        if (stored.requireMonitoring) {
            miEntitlementRowCount = CategoryStore::CountEntitlementRows(Db(), G().gsFiscalYear, msSelectedCategory);
            if (miEntitlementRowCount > 0) {
                miEntitlementRowsExist = -1;
            }
        }
    } catch (const DatabaseError& e) {
        miProceed = 0;
        ShowFailedEditStep(e.Text());
        return;
    }
    if (Show(E1ConfirmEdit(entry)) != kAnswerCodeYes) {
        return;
    }
    // The plan decides which steps the store takes and which warning precedes them; nothing has
    // been written yet.
    const EditPlan plan = PlanEdit(stored, msSelectedCategory, entry, miEntitlementRowsExist == -1);
    std::optional<Notice> warning;
    if (plan.warning == Warning::W2) {
        warning = W2PurgeWarning(miEntitlementRowCount, msSelectedCategory);
    } else if (plan.warning == Warning::E2) {
        warning = E2IndividualToStandard(miEntitlementRowCount, msSelectedCategory, entry.hoursText);
    } else if (plan.warning == Warning::E3) {
        warning = E3StandardToIndividual(miEntitlementRowCount, msSelectedCategory);
    }
    // No clears the window; a box closed without a button leaves the edit as it stands.
    if (const qint16 answer = warning ? Show(*warning) : kAnswerCodeYes; answer != kAnswerCodeYes) {
        if (answer == kAnswerCodeNo) {
            cmdCLEAR_Click();
        }
        return;
    }

    const CategoryStore::EditOutcome result = CategoryStore::EditCategory(
        Db(), G().gsFiscalYear, msSelectedCategory, stored.IsBuiltIn(), stored.systemRestricted, plan);
    miProceed = 0;
    // Refusals are looked at before failed steps: a refusal means the store declined the edit, for
    // instance because another workstation closed the year or took the name meanwhile.
    switch (result.outcome.refusal) {
        case CategoryStore::Refusal::YearClosed:
            Show(YearClosed(G().gsFiscalYear));
            return;
        case CategoryStore::Refusal::HasRecords:
            Show(R1HasRecords(result.outcome.count, msSelectedCategory));
            return;
        case CategoryStore::Refusal::NameUsed:
            Show(M6NameUsed());
            return;
        case CategoryStore::Refusal::CategoryGone:
            Show(E5EditFailed());
            return;
        default:
            break;
    }
    // Steps that touch the entitlement rows have notices of their own; any other failed step is
    // reported with the database's text.
    switch (result.failedStep) {
        case CategoryStore::EditStep::None:
            break;
        case CategoryStore::EditStep::NewHours:
        case CategoryStore::EditStep::IndividualToStandard:
            Show(F1RowsNotModified());
            return;
        case CategoryStore::EditStep::Purge:
            Show(F2RowsNotRemoved());
            return;
        case CategoryStore::EditStep::Rename:
            Show(F3RowsNotRenamed(msSelectedCategory));
            return;
        default:
            ShowFailedEditStep(result.engineText);
            return;
    }
    // Reached only without a refusal and without a failed step.
    miProceed = -1;
    G().giCategoriesChanged = -1;
    Show(E4Edited());
    // The list is read again to show a changed name; the clearing then ends edit mode and drops
    // the loaded category.
    LoadExistingCategories();
    cmdCLEAR_Click();
}

// ---- Remove ----

void Categories::cmdREMOVE_Click() {
    const Busy busy(*this);
    if (!mLoaded) {
        return;
    }
    // Off while the removal is under way. StopRemoval turns it on again when the user backs out at
    // one of the questions.
    cmdEDIT->setEnabled(false);
    if (RefuseChange()) {
        return;
    }
    const StoredCategory stored = *mLoaded;
    try {
        miProceed = 0;
        // For a category with attendance records the removal ends here, before any question is
        // asked.
        if (!WillThereBeRecordsAffected(
                CategoryStore::CountRecords(Db(), G().gsFiscalYear, msSelectedCategory, stored.systemRestricted))) {
            return;
        }
        if (stored.requireMonitoring) {
            miEntitlementRowCount = CategoryStore::CountEntitlementRows(Db(), G().gsFiscalYear, msSelectedCategory);
            if (miEntitlementRowCount > 0) {
                // Entitlement rows do not forbid the removal but need a Yes of their own. A
                // monitored category with rows is thus confirmed twice, here and at the general
                // question below; one without rows only once.
                if (const qint16 answer = Show(W1RemovalWarning(miEntitlementRowCount, msSelectedCategory));
                    answer != kAnswerCodeYes) {
                    StopRemoval(answer);
                    return;
                }
                miEntitlementRowsExist = -1;
            }
        }
    } catch (const DatabaseError&) {
        miProceed = 0;
        Show(D5RemovalFailed());
        return;
    }
    if (const qint16 answer =
            Show(stored.systemRestricted ? D2ConfirmTimeBankRemoval(msSelectedCategory) : D1ConfirmRemoval());
        answer != kAnswerCodeYes) {
        StopRemoval(answer);
        return;
    }
    CategoryStore::Outcome outcome;
    try {
        outcome = CategoryStore::RemoveCategory(Db(), G().gsFiscalYear, stored);
    } catch (const DatabaseError&) {
        miProceed = 0;
        Show(D5RemovalFailed());
        return;
    }
    switch (outcome.refusal) {
        case CategoryStore::Refusal::YearClosed:
            Show(YearClosed(G().gsFiscalYear));
            return;
        case CategoryStore::Refusal::HasRecords:
            // Records were added between the count above and the removal. The call is made for its
            // notice and for miProceed; its result does not matter, as the removal stops in any
            // case.
            WillThereBeRecordsAffected(outcome.count);
            return;
        case CategoryStore::Refusal::None:
            break;
        default:
            miProceed = 0;
            Show(D5RemovalFailed());
            return;
    }
    G().giCategoriesChanged = -1;
    // The box is unticked before the reload, which would only ever tick it, and the panel comes
    // back so that the time bank can be chosen again. The width must be set before cmdCLEAR_Click,
    // which enables the box only in the wide window.
    if (stored.systemRestricted) {
        SetTimeBankBox(false, true);
        SetWide(true);
    }
    Show(stored.systemRestricted ? D3TimeBankRemoved() : D4Removed());
    LoadExistingCategories();
    cmdCLEAR_Click();
}

// No to a question of the removal clears the window; a box closed without a button leaves the
// category chosen, as it was before the click.
void Categories::StopRemoval(qint16 answer) {
    miProceed = 0;
    if (answer == kAnswerCodeNo) {
        cmdCLEAR_Click();
        return;
    }
    // Takes back what the removal had set so far: the row count and its flag, and the Edit button
    // under the same rule as in cboCATEGORIES_Click.
    miEntitlementRowsExist = 0;
    miEntitlementRowCount = 0;
    cmdEDIT->setEnabled(mLoaded && !mLoaded->systemRestricted);
}

// ---- Time bank ----

void Categories::chkINCLUDE_TIME_BANK_Click() {
    if (miIgnoreEvents == -1) {
        return;
    }
    const Busy busy(*this);
    // The click has already ticked the box, so a refusal or any answer but Yes has to untick it,
    // leaving it available for another try.
    if (RefuseChange() || Show(TimeBankConfirmation()) != kAnswerCodeYes) {
        SetTimeBankBox(false, true);
        return;
    }
    CategoryStore::Outcome outcome;
    try {
        outcome = CategoryStore::AddTimeBank(Db(), G().gsFiscalYear, IsEnglish());
    } catch (const DatabaseError&) {
        SetTimeBankBox(false, true);
        Show(TimeBankFailed());
        return;
    }
    if (outcome.refusal == CategoryStore::Refusal::YearClosed) {
        SetTimeBankBox(false, true);
        Show(YearClosed(G().gsFiscalYear));
        return;
    }
    // Set even when nothing was added by this call, because the year's categories then differ from
    // those listed here.
    G().giCategoriesChanged = -1;
    if (outcome.Done()) {
        Show(TimeBankAdded());
    }
    // Added here or by another workstation meanwhile: the year now has its four.
    SetWide(false);
    // The reload finds the system-restricted rows and so ticks and locks the box; nothing else
    // here does it.
    LoadExistingCategories();
}

// ---- Cancel and exit ----

void Categories::cmdCLEAR_Click() {
    cmdCREATE->setEnabled(true);
    cmdEDIT->setEnabled(false);
    cmdREMOVE->setEnabled(false);
    {
        // Emptying the list's text must not count as a choice or as typing, so both the flag and
        // the signal block cover it.
        const ScopedFlag<qint16> ignore(miIgnoreEvents, -1);
        const QSignalBlocker block(cboCATEGORIES);
        cboCATEGORIES->setCurrentIndex(-1);
        cboCATEGORIES->setEditText(QString());
    }
    txtENTITLEMENT->clear();
    mbEditMode = false;
    txtEDIT_INSTRUCTIONS->hide();
    txtCategory->hide();
    // In the narrow window the panel is out of view, so its box is left as it is.
    if (mbWide) {
        chkINCLUDE_TIME_BANK->setEnabled(true);
    }
    SelectKind(std::nullopt);
    SetTicked(chkCARRY_OVER_YES, false);
    SetTicked(chkCARRY_OVER_NO, false);
    SetTicked(chkConstitutesAnAbsence, true);
    chkConstitutesAnAbsence->setEnabled(true);
    // The state behind the controls goes too. Row counts left over from one category would
    // otherwise enter the plan and the warnings of the next.
    miProceed = 0;
    msSelectedCategory.clear();
    mLoaded.reset();
    miEntitlementRowsExist = 0;
    miEntitlementRowCount = 0;
    cboCATEGORIES->setEnabled(true);
    // Also frees YES, which a category without entitlement had locked.
    SetFieldsEnabled(true);
    lblNEED_HELP->setEnabled(true);
}

// Leaves the window at once, also in the middle of an edit; unsaved changes are dropped without a
// question here.
void Categories::cmdEXIT_Click() {
    Close();
}
