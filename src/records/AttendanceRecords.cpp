/*
 * Runs the modal dialog in which attendance records are created for a list of dates, or one stored
 * record is modified. Construction builds and connects the controls, fills them from the program
 * state and, in modify mode, loads the stored record. The time bars feed the hour and minute
 * boxes, whose changes recompute the totals. The create or modify button validates, runs the
 * entitlement and time-bank checks, asks for confirmation and writes through
 * AttendanceRecordStore. miBusy and miOkToProceed steer these steps with -1 for yes and 0 for no,
 * and flags in the program state carry the outcome to the caller.
 */
#include "records/AttendanceRecords.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "platform/Platform.h"
#include "records/AttendanceRecordRules.h"
#include "security/SecurityRights.h"
#include "ui/FocusOutline.h"
#include "ui/WindowsToolkit.h"

using namespace AttendanceRecordRules;

namespace {

// The window's size in twips, the unit of the positions in the table below.
constexpr int kWidth = 8475;
constexpr int kHeight = 4845;

// The window's light grey, the headings' dark blue, the captions' red and the time captions' light
// yellow (&H00BBGGRR).
constexpr quint32 kGrey = 0x00C0C0C0;
constexpr quint32 kDarkBlue = 0x00800000;
constexpr quint32 kRed = 0x000000FF;
constexpr quint32 kLightYellow = 0x00C0FFFF;

// The names are the keys by which BuildControls looks the controls up, so renaming a row means
// changing the lookups too. The two texts are the English and the French caption; nullptr marks a
// control whose text is set elsewhere or that has none. The number before them is not what decides
// the final Tab order: BuildControls chains that itself.
constexpr ControlRow kControls[] = {
    {"fraGENERAL_INFORMATION", ControlKind::Frame, 60, 60, 8355, 1620, -1, nullptr, nullptr},
    {"lblGeneralInformation", ControlKind::Label, 120, 90, 3000, 240, -1, "General information",
     "Information générale"},
    {"lblDEPARTMENT", ControlKind::Label, 180, 360, 1620, 240, -1, "Department", "Département:"},
    {"lblDepartmentName", ControlKind::Label, 1860, 360, 3240, 240, -1, nullptr, nullptr},
    {"lblGROUP", ControlKind::Label, 180, 615, 1620, 240, -1, "Group", "Groupe:"},
    {"lblGroupName", ControlKind::Label, 1860, 615, 3240, 240, -1, nullptr, nullptr},
    {"lblEMPLOYEE", ControlKind::Label, 180, 870, 1620, 240, -1, "Employee", "Employé:"},
    {"lblEmployeeName", ControlKind::Label, 1860, 870, 3240, 240, -1, nullptr, nullptr},
    {"lblEmployeeID", ControlKind::Label, 180, 1125, 1620, 240, -1, "Employee ID:", "No. de l'employé:"},
    {"lblEmployeeIDName", ControlKind::Label, 1860, 1125, 3240, 240, -1, nullptr, nullptr},
    {"lblCATEGORY", ControlKind::Label, 180, 1380, 1620, 240, -1, "Category", "Catégorie:"},
    {"lblCategoryName", ControlKind::Label, 1860, 1380, 3240, 240, -1, nullptr, nullptr},
    {"lblDATES", ControlKind::Label, 5220, 90, 3135, 240, -1, "Attendance record(s) date(s)",
     "Date(s) des entrées d'absentéisme"},
    {"lstRECORDS_DATES", ControlKind::ListBox, 5220, 360, 3135, 1260, -1, nullptr, nullptr},

    {"fraDURATION", ControlKind::Frame, 60, 1740, 8355, 1260, -1, nullptr, nullptr},
    {"lblDURATION", ControlKind::Label, 120, 1770, 3000, 240, -1, " Duration", " Durée:"},
    {"lblWHOLE_DAY", ControlKind::Label, 180, 2040, 1350, 420, -1, "Whole day", "Toute la journée"},
    {"chkWHOLE_DAY", ControlKind::CheckBox, 180, 2490, 300, 315, 0, nullptr, nullptr},
    {"lblHOURS", ControlKind::Label, 1590, 2040, 1260, 420, -1, "Total hours", "Total / heures"},
    {"txtHOURS", ControlKind::TextBox, 1590, 2490, 1000, 315, 1, nullptr, nullptr},
    {"lblMINUTES", ControlKind::Label, 2910, 2040, 1260, 420, -1, "Total minutes", "Total / minutes"},
    {"txtMINUTES", ControlKind::TextBox, 2910, 2490, 1000, 315, 2, nullptr, nullptr},
    {"lblTIME_MULTIPLICATORS", ControlKind::Label, 4230, 2040, 2400, 420, -1, "Time conversion factor",
     "Facteur de conversion du temps"},
    {"lstTIME_MULTIPLICATORS", ControlKind::ListBox, 4230, 2490, 1500, 450, 3, nullptr, nullptr},
    {"lblCONVERTED_TIME", ControlKind::Label, 6750, 2040, 1560, 420, -1, "Converted time (total)",
     "Temps converti (total)"},
    {"txtCONVERTED_TIME", ControlKind::TextBox, 6750, 2490, 1500, 315, -1, nullptr, nullptr},

    {"fraADDITIONAL_INFORMATION", ControlKind::Frame, 60, 3060, 8355, 1200, -1, nullptr, nullptr},
    {"lblADDITIONAL_INFORMATION", ControlKind::Label, 120, 3090, 3000, 240, -1, "Additional information",
     "Information complémentaire"},
    {"lblCOMMENT", ControlKind::Label, 180, 3360, 1500, 240, -1, "Comment:", "Commentaire:"},
    {"txtCOMMENT", ControlKind::MultiLine, 180, 3600, 3000, 585, 4, nullptr, nullptr},
    {"lblJUSTIFIED", ControlKind::Label, 3330, 3360, 1080, 240, -1, "Approved?", "Approuvé?"},
    {"optJUSTIFIED_YES", ControlKind::OptionButton, 3330, 3630, 1000, 255, 5, "Yes", "Oui"},
    {"optJUSTIFIED_NO", ControlKind::OptionButton, 3330, 3900, 1000, 255, 6, "No", "Non"},
    {"lblSTART_TIME", ControlKind::Label, 4500, 3360, 1800, 240, -1, "Start time", "Heure/début"},
    {"lblSCROLLED_START_TIME", ControlKind::Label, 4875, 3900, 1050, 270, -1, nullptr, nullptr},
    {"lblEND_TIME", ControlKind::Label, 6480, 3360, 1800, 240, -1, "End time", "Heure/fin"},
    {"lblSCROLLED_END_TIME", ControlKind::Label, 6855, 3900, 1050, 270, -1, nullptr, nullptr},

    {"cmdCHANGE_SELECTED_DATES", ControlKind::Button, 60, 4335, 3600, 420, 9, "Re-select attendance record dates",
     "Re-spécifier les dates des absences"},
    {"cmdCREATE_OR_MODIFY", ControlKind::Button, 5535, 4335, 1400, 420, 10, nullptr, nullptr},
    {"cmdQUIT", ControlKind::Button, 7015, 4335, 1400, 420, 11, "Exit", "Quitter"},
    {"lblNEED_HELP", ControlKind::Label, 3800, 4400, 1500, 240, -1, "Need help?", "Besoin d'aide?"},
};

// The duration boxes take digits only, up to the largest whole number; anything else is refused as
// a filtered key is, typed or pasted.
class DurationValidator : public QValidator {
public:
    explicit DurationValidator(QObject* parent) : QValidator(parent) {}
    // Answers Acceptable or Invalid and never Intermediate, so the box rejects a bad edit at once
    // instead of letting it stand until the focus leaves.
    State validate(QString& input, int&) const override { return AcceptableDurationText(input) ? Acceptable : Invalid; }
};

// The comment box: Enter is swallowed, and pasted line breaks become blanks, so a comment stays one
// line of text.
class CommentBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Accepting the event as well as dropping it keeps it from travelling on to the dialog, where
    // Enter could press a default button.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    // Pasted and dropped content both arrive here. Content without text, such as a picture, is
    // ignored.
    void insertFromMimeData(const QMimeData* source) override {
        if (source != nullptr && source->hasText()) {
            insertPlainText(CommentWithoutLineBreaks(source->text()));
        }
    }
};

// Works on a copy of the widget's palette and changes a single role, so the other colours stay as
// they were.
void SetColour(QWidget* w, QPalette::ColorRole role, quint32 colour) {
    QPalette p = w->palette();
    p.setColor(role, ProgramColor(colour));
    w->setPalette(p);
}

// QLineEdit emits textChanged only when the text really differs. Setting "0" over "0" recomputes
// nothing, so callers that changed something else must call CalculateDuration themselves.
void SetBoxText(QLineEdit* box, const QString& text) {
    // Set as the user would type it: the change handler runs.
    box->setText(text);
}

}  // namespace

// The order matters: handlers need the controls, and Form_Load counts on connected handlers,
// because selecting a factor or filling a box recomputes through them. In modify mode Form_Load
// may already ask to quit, before the window has been shown.
AttendanceRecords::AttendanceRecords(MainWindowServices& services, RecordWriteChecks& checks, bool modify,
                                     std::vector<qint32> dates, QWidget* parent)
    : ModalWindow(parent), mServices(services), mChecks(checks), mbModify(modify), mDates(std::move(dates)) {
    BuildControls();
    ConnectHandlers();
    LoadCaptions();
    Form_Load();
}

void AttendanceRecords::BuildControls() {
    setObjectName(QStringLiteral("AttendanceRecords"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(kWidth), Px(kHeight));
    setAutoFillBackground(true);
    SetColour(this, QPalette::Window, kGrey);
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));

    // The comment box is the window's own kind of box; the rest come from the table.
    std::vector<ControlRow> rows;
    // The txtCOMMENT row stays in the table but is left out here, since the table would build an
    // ordinary box without CommentBox's handling of line breaks.
    for (const ControlRow& r : kControls) {
        if (QLatin1String(r.name) != QLatin1String("txtCOMMENT")) {
            rows.push_back(r);
        }
    }
    mControls = BuildFromTable(this, rows);

    lblDepartmentName = mControls.Get<QLabel>("lblDepartmentName");
    lblGroupName = mControls.Get<QLabel>("lblGroupName");
    lblEmployeeName = mControls.Get<QLabel>("lblEmployeeName");
    lblEmployeeIDName = mControls.Get<QLabel>("lblEmployeeIDName");
    lblCategoryName = mControls.Get<QLabel>("lblCategoryName");
    lstRECORDS_DATES = mControls.Get<QListWidget>("lstRECORDS_DATES");
    chkWHOLE_DAY = mControls.Get<QCheckBox>("chkWHOLE_DAY");
    txtHOURS = mControls.Get<QLineEdit>("txtHOURS");
    txtMINUTES = mControls.Get<QLineEdit>("txtMINUTES");
    lstTIME_MULTIPLICATORS = mControls.Get<QListWidget>("lstTIME_MULTIPLICATORS");
    txtCONVERTED_TIME = mControls.Get<QLineEdit>("txtCONVERTED_TIME");
    optJUSTIFIED_YES = mControls.Get<QRadioButton>("optJUSTIFIED_YES");
    optJUSTIFIED_NO = mControls.Get<QRadioButton>("optJUSTIFIED_NO");
    lblSCROLLED_START_TIME = mControls.Get<QLabel>("lblSCROLLED_START_TIME");
    lblSCROLLED_END_TIME = mControls.Get<QLabel>("lblSCROLLED_END_TIME");
    cmdCHANGE_SELECTED_DATES = mControls.Get<QPushButton>("cmdCHANGE_SELECTED_DATES");
    cmdCREATE_OR_MODIFY = mControls.Get<QPushButton>("cmdCREATE_OR_MODIFY");
    cmdQUIT = mControls.Get<QPushButton>("cmdQUIT");

    txtCOMMENT = new CommentBox(this);
    txtCOMMENT->setObjectName(QStringLiteral("txtCOMMENT"));
    // Repeats the position in the table's txtCOMMENT row; a change of layout has to be made in
    // both places.
    txtCOMMENT->setGeometry(TwipsRect(180, 3600, 3000, 585));
    // Without this Tab would enter a tab character into the comment and the keyboard could not
    // leave the box.
    txtCOMMENT->setTabChangesFocus(true);

    // The time bars are set from the keyboard too: they take the focus, and the arrows move them by
    // their small change, Page Up and Page Down by their large one.
    auto bar = [this](const char* name, int left) {
        auto* b = new QScrollBar(Qt::Horizontal, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(TwipsRect(left, 3630, 1800, 255));
        b->setRange(0, kBarMaximum);
        b->setSingleStep(5);
        b->setPageStep(50);
        b->setFocusPolicy(Qt::StrongFocus);
        // A scroll bar's keys are turned round for scrolling a page; on a time of day, Right goes later.
        b->setInvertedControls(false);
        return b;
    };
    hscSPECIFY_START_TIME = bar("hscSPECIFY_START_TIME", 4500);
    hscSPECIFY_END_TIME = bar("hscSPECIFY_END_TIME", 6480);

    // Tab follows the window from top to bottom: the duration band from left to right, then the
    // comment, the approval and the two bars of the band below, then the buttons.
    const std::vector<QWidget*> tabOrder{chkWHOLE_DAY,        txtHOURS,
                                         txtMINUTES,          lstTIME_MULTIPLICATORS,
                                         txtCOMMENT,          optJUSTIFIED_YES,
                                         optJUSTIFIED_NO,     hscSPECIFY_START_TIME,
                                         hscSPECIFY_END_TIME, cmdCHANGE_SELECTED_DATES,
                                         cmdCREATE_OR_MODIFY, cmdQUIT};
    // Each call places one widget after another, so the pairs must be made from front to back to
    // form a single chain: the first links chkWHOLE_DAY to txtHOURS, the next txtHOURS to
    // txtMINUTES.
    for (size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    // The style marks no focused bar, list (whose current row is highlighted either way) or comment
    // box, as it marks a focused text box.
    for (QWidget* w : std::initializer_list<QWidget*>{lstTIME_MULTIPLICATORS, txtCOMMENT, hscSPECIFY_START_TIME,
                                                      hscSPECIFY_END_TIME}) {
        FocusOutline::Attach(w);
    }

    // Sorting compares text, which gives date order only because the dates are added as
    // zero-padded year/month/day. The rows may therefore stand in another order than mDates.
    lstRECORDS_DATES->setSortingEnabled(true);
    txtCONVERTED_TIME->setReadOnly(true);
    txtHOURS->setValidator(new DurationValidator(txtHOURS));
    txtMINUTES->setValidator(new DurationValidator(txtMINUTES));
    mControls["lblNEED_HELP"]->hide();

    const QFont heading = ProgramFont(QStringLiteral("MS Sans Serif"), 8, true, true);
    for (const char* name : {"lblGeneralInformation", "lblDURATION", "lblADDITIONAL_INFORMATION"}) {
        QWidget* w = mControls[QString::fromLatin1(name)];
        w->setFont(heading);
        SetColour(w, QPalette::WindowText, kDarkBlue);
    }
    const QFont caption = ProgramFont(QStringLiteral("MS Sans Serif"), 8, true);
    // Sets wrapping and bottom alignment for all captions, including six that the later loop
    // changes back to a single centred line; that loop must stay after this one.
    for (const char* name : {"lblDEPARTMENT", "lblGROUP", "lblEMPLOYEE", "lblEmployeeID", "lblCATEGORY", "lblDATES",
                             "lblWHOLE_DAY", "lblHOURS", "lblMINUTES", "lblTIME_MULTIPLICATORS", "lblCONVERTED_TIME",
                             "lblCOMMENT", "lblJUSTIFIED", "lblSTART_TIME", "lblEND_TIME"}) {
        auto* l = mControls.Get<QLabel>(name);
        l->setFont(caption);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        SetColour(l, QPalette::WindowText, kRed);
    }
    for (QLabel* l : {lblDepartmentName, lblGroupName, lblEmployeeName, lblEmployeeIDName, lblCategoryName}) {
        l->setFont(heading);
    }
    // The captions that share a line with a value (or, for the dates, with the frame's heading) read on
    // that line: one line each, centred in the same height as their neighbour, where the captions over
    // their boxes sit at their bottoms.
    for (const char* name : {"lblDEPARTMENT", "lblGROUP", "lblEMPLOYEE", "lblEmployeeID", "lblCATEGORY", "lblDATES"}) {
        auto* l = mControls.Get<QLabel>(name);
        l->setWordWrap(false);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (QLabel* l : {lblSCROLLED_START_TIME, lblSCROLLED_END_TIME}) {
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        SetColour(l, QPalette::Window, kLightYellow);
    }
}

void AttendanceRecords::ConnectHandlers() {
    connect(cmdCREATE_OR_MODIFY, &QPushButton::clicked, this, &AttendanceRecords::cmdCREATE_OR_MODIFY_Click);
    connect(cmdCHANGE_SELECTED_DATES, &QPushButton::clicked, this, &AttendanceRecords::cmdCHANGE_SELECTED_DATES_Click);
    connect(cmdQUIT, &QPushButton::clicked, this, &AttendanceRecords::cmdQuit_Click);
    // clicked fires for the user's action but not for setChecked, so code that ticks the box must
    // call chkWHOLE_DAY_Click itself, as LoadRecordToBeModified does.
    connect(chkWHOLE_DAY, &QCheckBox::clicked, this, &AttendanceRecords::chkWHOLE_DAY_Click);
    // Unlike a click, currentRowChanged also fires for the arrow keys and for setCurrentRow in
    // code, so selecting a stored factor updates the totals.
    connect(lstTIME_MULTIPLICATORS, &QListWidget::currentRowChanged, this,
            &AttendanceRecords::lstTIME_MULTIPLICATORS_Click);
    connect(hscSPECIFY_START_TIME, &QScrollBar::valueChanged, this, &AttendanceRecords::hscSPECIFY_START_TIME_Change);
    connect(hscSPECIFY_END_TIME, &QScrollBar::valueChanged, this, &AttendanceRecords::hscSPECIFY_END_TIME_Change);
    connect(txtHOURS, &QLineEdit::textChanged, this, &AttendanceRecords::CalculateDuration);
    connect(txtMINUTES, &QLineEdit::textChanged, this, &AttendanceRecords::CalculateDuration);
}

void AttendanceRecords::LoadCaptions() {
    const bool english = IsEnglish();
    ApplyCaptions(mControls, kControls, english);
    setWindowTitle(WindowCaption(english));
    // The table has no caption for this button because its text depends on the mode as well as on
    // the language.
    cmdCREATE_OR_MODIFY->setText(IsModify() ? Tr2(QStringLiteral("Modify"), QStringLiteral("Modifier"))
                                            : Tr2(QStringLiteral("Create"), QString::fromUtf8("Créer")));
}

// Fills the window from the program state. The factors and the dates must be in place before a
// stored record is loaded, because CalculateDuration uses the current factor and the number of
// listed dates.
void AttendanceRecords::Form_Load() {
    // Centred on the screen like every other dialog; left to itself, a dialog centres over its parent.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    const ProgramState& g = G();
    lblDepartmentName->setText(g.gsDepartment);
    lblGroupName->setText(g.gsGroupName);
    lblEmployeeName->setText(g.gsFirstName + QLatin1Char(' ') + g.gsFamilyName);
    lblEmployeeIDName->setText(g.gsEmployeeID);
    lblCategoryName->setText(g.gsCategory);
    // Kept because the time-bank check may change gsCategory later; cmdCREATE_OR_MODIFY_Click
    // restores this value when nothing was written.
    msOpeningCategory = g.gsCategory;
    // With no hours per working day a whole day has no length to compute with, so the choice is
    // blocked. LoadRecordToBeModified respects this and shows such a record through its hours and
    // minutes.
    chkWHOLE_DAY->setEnabled(g.gsngHoursPerWorkingDay != 0);
    optJUSTIFIED_YES->setChecked(true);
    lblSCROLLED_START_TIME->setText(UntouchedCaption());
    lblSCROLLED_END_TIME->setText(UntouchedCaption());
    LoadTimeMultiplicators();
    LoadAttendanceRecordsDates();
    if (IsModify()) {
        LoadRecordToBeModified();
        // Without a record there is nothing to modify. The quit question is still asked, and the
        // window closes only on a yes.
        if (miOkToProceed == 0) {
            cmdQuit_Click();
        }
    }
}

void AttendanceRecords::LoadTimeMultiplicators() {
    lstTIME_MULTIPLICATORS->clear();
    for (int i = 0; i < kFactorCount; ++i) {
        lstTIME_MULTIPLICATORS->addItem(FactorText(i));
    }
    // Moves the current row from none to the first, which runs lstTIME_MULTIPLICATORS_Click and a
    // first calculation while the list of dates is still empty.
    lstTIME_MULTIPLICATORS->setCurrentRow(0);
    msngTimeMultiplicator = 1.0f;
}

void AttendanceRecords::LoadAttendanceRecordsDates() {
    lstRECORDS_DATES->clear();
    for (qint32 d : mDates) {
        // A zero ends the list, whatever follows it: day numbers a, b, 0, c show two rows.
        // WriteRecords stops at the same zero, so the dates shown are the dates written.
        if (d == 0) {
            break;
        }
        lstRECORDS_DATES->addItem(DateFromDayNumber(d).toString(QStringLiteral("yyyy/MM/dd")));
    }
    // A single date is selected at once, because in modify mode the confirmation takes its date
    // from the selected row.
    if (lstRECORDS_DATES->count() == 1) {
        lstRECORDS_DATES->setCurrentRow(0);
    }
}

// An empty box, or text that WholeNumber does not take, counts as 0, so calculations need no
// separate case for it.
int AttendanceRecords::BoxValue(const QLineEdit* box) const {
    return WholeNumber(box->text()).value_or(0);
}

// Recomputes the totals from the boxes, the whole-day choice, the factor and the number of dates.
// While miBusy is -1 it leaves them alone, which keeps half-filled boxes from being counted;
// whoever fills boxes under that flag must call it after clearing the flag.
void AttendanceRecords::CalculateDuration() {
    if (miBusy == -1) {
        return;
    }
    const Totals t = ComputeTotals(BoxValue(txtHOURS), BoxValue(txtMINUTES), chkWHOLE_DAY->isChecked(),
                                   G().gsngHoursPerWorkingDay, msngTimeMultiplicator, lstRECORDS_DATES->count());
    msngRecordTotalTime = t.recordTotal;
    msngTotalConvertedTime = t.totalConverted;
    txtCONVERTED_TIME->setText(t.text);
}

// Ticking zeroes and locks the boxes and bars, since the length then comes from the working day;
// unticking unlocks them again.
void AttendanceRecords::chkWHOLE_DAY_Click() {
    const bool checked = chkWHOLE_DAY->isChecked();
    if (checked) {
        SetBoxText(txtHOURS, QStringLiteral("0"));
        SetBoxText(txtMINUTES, QStringLiteral("0"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{txtHOURS, txtMINUTES, hscSPECIFY_START_TIME, hscSPECIFY_END_TIME}) {
            w->setEnabled(false);
        }
        // A bar that stood elsewhere runs BarMoved here, which puts its own result into the hour
        // and minute boxes after they were zeroed above.
        hscSPECIFY_START_TIME->setValue(0);
        hscSPECIFY_END_TIME->setValue(0);
        // Needed even though the boxes have handlers: if both already read "0", no textChanged
        // fires, yet the ticked box changes the total.
        CalculateDuration();
    } else {
        for (QWidget* w :
             std::initializer_list<QWidget*>{txtHOURS, txtMINUTES, hscSPECIFY_START_TIME, hscSPECIFY_END_TIME}) {
            w->setEnabled(true);
        }
    }
}

void AttendanceRecords::lstTIME_MULTIPLICATORS_Click() {
    msngTimeMultiplicator = Factor(lstTIME_MULTIPLICATORS->currentRow());
    CalculateDuration();
}

int AttendanceRecords::BarMinuteShown(const QScrollBar* bar, bool touched) const {
    // A caption never moved since the window opened reads "00:00am": midnight.
    return touched ? BarMinute(bar->value()) : 0;
}

// Runs for both bars, with touched referring to that bar's own flag. The flag is set first because
// BarMinuteShown reads it below. If only the end bar has moved, to minute 480, SpanBetween
// receives 0 and 480, as the untouched start counts as midnight.
void AttendanceRecords::BarMoved(QScrollBar* bar, QLabel* caption, bool& touched) {
    touched = true;
    caption->setText(BarCaption(bar->value()));
    // While a stored record is being placed, the boxes must keep the stored duration, so only the
    // caption follows the bar.
    if (mbPlacingBars) {
        return;
    }
    const std::optional<Span> span = SpanBetween(BarMinuteShown(hscSPECIFY_START_TIME, mbStartTouched),
                                                 BarMinuteShown(hscSPECIFY_END_TIME, mbEndTouched));
    if (span) {
        SetBoxText(txtHOURS, QString::number(span->hours));
        SetBoxText(txtMINUTES, QString::number(span->minutes));
    } else {
        // Without a usable span the boxes are emptied rather than left with the previous duration;
        // ValidateInformation then asks for one unless the user types it.
        SetBoxText(txtHOURS, QString());
        SetBoxText(txtMINUTES, QString());
    }
}

void AttendanceRecords::hscSPECIFY_START_TIME_Change() {
    BarMoved(hscSPECIFY_START_TIME, lblSCROLLED_START_TIME, mbStartTouched);
}

void AttendanceRecords::hscSPECIFY_END_TIME_Change() {
    BarMoved(hscSPECIFY_END_TIME, lblSCROLLED_END_TIME, mbEndTouched);
}

// Leaves its verdict in miOkToProceed: -1 to go on, 0 to stay in the window. It runs while miBusy
// is -1, so the zeros it fills in do not recompute the totals; they need not, because BoxValue
// already counted an empty box as 0.
void AttendanceRecords::ValidateInformation() {
    const ProgramState& g = G();
    const bool english = IsEnglish();
    const bool wholeDay = chkWHOLE_DAY->isChecked();
    if (!wholeDay) {
        // One empty box beside a filled one means zero: 3 hours and no minutes becomes 3 and 0. If
        // both are empty they stay so, and the test for a missing duration below stops the
        // command.
        if (txtMINUTES->text().isEmpty() && !txtHOURS->text().isEmpty()) {
            SetBoxText(txtMINUTES, QStringLiteral("0"));
        }
        if (txtHOURS->text().isEmpty() && !txtMINUTES->text().isEmpty()) {
            SetBoxText(txtHOURS, QStringLiteral("0"));
        }
    } else {
        if (txtHOURS->text().isEmpty()) {
            SetBoxText(txtHOURS, QStringLiteral("0"));
        }
        if (txtMINUTES->text().isEmpty()) {
            SetBoxText(txtMINUTES, QStringLiteral("0"));
        }
    }
    const int hours = BoxValue(txtHOURS);
    const int minutes = BoxValue(txtMINUTES);
    if (!wholeDay && hours == 0 && minutes == 0) {
        Show(MissingDuration(english));
        miOkToProceed = 0;
        txtHOURS->setFocus();
        return;
    }
    if (!wholeDay && LongerThanWorkingDay(hours, minutes, g.gsngHoursPerWorkingDay)) {
        const QString hoursPerDay =
            Platform::TheRegionalFormats().Number(static_cast<double>(g.gsngHoursPerWorkingDay));
        // A duration beyond the working day is allowed once the user confirms it; another answer
        // returns him to the window to correct it.
        if (!IsYes(Show(LongerThanWorkingDayQuestion(english, g.gsFirstName, g.gsFamilyName, hoursPerDay)))) {
            miOkToProceed = 0;
            return;
        }
    }
    miOkToProceed = -1;
}

void AttendanceRecords::cmdCHANGE_SELECTED_DATES_Click() {
    if (miBusy == -1) {
        return;
    }
    // The window closes with accept() here as it does after a write, so this flag is what tells
    // the caller that the dates are to be chosen again.
    G().giChangeSelectedDates = -1;
    accept();
}

// Does nothing while miBusy is -1, so the callers in this class clear that flag first. The user
// may still decline, in which case the window stays open and nothing is marked as cancelled.
void AttendanceRecords::cmdQuit_Click() {
    if (miBusy == -1) {
        return;
    }
    if (!IsYes(Show(ExitQuestion(IsEnglish(), IsModify())))) {
        return;
    }
    G().giCancelOperation = -1;
    // Still hidden means that the call came while the window was being constructed. The visibility
    // has to be read before Close() can change it.
    mbEndedAtLoad = !isVisible();
    Close();
}

// Gathers what is written from the controls and the program state, and works the totals out afresh
// instead of using the stored fields. The category is the current gsCategory, not the opening one,
// so a switch made by the time-bank check reaches the record.
AttendanceRecordStore::NewRecord AttendanceRecords::RecordFromWindow() const {
    const ProgramState& g = G();
    const bool wholeDay = chkWHOLE_DAY->isChecked();
    const int hours = BoxValue(txtHOURS);
    const int minutes = BoxValue(txtMINUTES);
    const Totals t = ComputeTotals(hours, minutes, wholeDay, g.gsngHoursPerWorkingDay, msngTimeMultiplicator,
                                   lstRECORDS_DATES->count());
    AttendanceRecordStore::NewRecord r;
    r.fiscalYear = g.gsFiscalYear;
    r.department = g.gsDepartment;
    r.groupName = g.gsGroupName;
    r.category = g.gsCategory;
    r.constitutesAnAbsence = g.giConstitutesAnAbsence == -1;
    r.familyName = g.gsFamilyName;
    r.firstName = g.gsFirstName;
    r.employeeId = g.gsEmployeeID;
    // An empty comment is stored as five dashes, so the column does not receive an empty text.
    r.comment = txtCOMMENT->toPlainText().isEmpty() ? QStringLiteral("-----") : txtCOMMENT->toPlainText();
    r.timeEntered = TimeEntered(wholeDay, g.gsngHoursPerWorkingDay, hours, minutes);
    // The whole-day mark depends on the factor as well as on the tick box, so the stored value may
    // differ from what the box shows.
    r.timeMultiplicator = msngTimeMultiplicator;
    r.totalTime = t.recordTotal;
    r.wholeDay = StoredWholeDay(wholeDay, msngTimeMultiplicator);
    r.justified = optJUSTIFIED_YES->isChecked();
    // Without an end time no time of day is stored, whatever the start bar shows.
    if (mbEndTouched) {
        r.startTime = TimeFraction(BarMinuteShown(hscSPECIFY_START_TIME, mbStartTouched));
        r.endTime = TimeFraction(BarMinute(hscSPECIFY_END_TIME->value()));
    }
    r.systemRestricted = g.giSystemRestricted == -1;
    return r;
}

void AttendanceRecords::cmdCREATE_OR_MODIFY_Click() {
    if (miBusy == -1) {
        return;
    }
    if (RefuseRestrictedUser(mServices)) {
        return;
    }
    const ModalWindow::Busy busy(*this);
    ProgramState& g = G();
    const bool english = IsEnglish();
    // The time-bank check may switch a borrowing to a claim; that holds only for what this command
    // writes, so every way out without a write puts the window's own category back.
    bool written = false;
    // Runs on leaving the function by whichever return, so a new early exit needs no restoring
    // code of its own.
    const ScopeExit restoreCategory([this, &written] {
        if (!written) {
            G().gsCategory = msOpeningCategory;
        }
    });
    // From here the quit and re-select buttons and this one do nothing, and the totals stand
    // still, while questions and checks are open. Each way out has to set it back to 0, or the
    // window would stop responding to them.
    miBusy = -1;
    ValidateInformation();
    if (miOkToProceed == 0) {
        miBusy = 0;
        return;
    }
    // Filled only after validation. The checks work on this copy and report back through its
    // miOkToProceed and failed, which are separate from the window's own flag.
    RecordWriteState state;
    state.mlRecordNumber = mlRecordNumber;
    state.msngTotalConvertedTime = msngTotalConvertedTime;
    state.openingCategory = msOpeningCategory;
    // A check that could not read what it needed has told the user; the window stays open.
    const auto stoppedByFailure = [this, &state] {
        if (state.failed) {
            miOkToProceed = 0;
            miBusy = 0;
        }
        return state.failed;
    };
    if (g.giRequireMonitoring == -1) {
        // Reset before each check, so that a check which returns without giving its consent counts
        // as a refusal.
        state.miOkToProceed = 0;
        mChecks.GetEmployeeEntitlement(state);
        if (stoppedByFailure()) {
            return;
        }
        // A refusal by the entitlement check ends the whole operation without the quit question,
        // unlike the time-bank refusal further down.
        if (state.miOkToProceed == 0) {
            g.giCancelOperation = -1;
            miBusy = 0;
            Close();
            return;
        }
        state.miOkToProceed = 0;
        mChecks.WillEntitlementBeExceeded(state);
        if (stoppedByFailure()) {
            return;
        }
        if (state.miOkToProceed == 0) {
            g.giCancelOperation = -1;
            miBusy = 0;
            Close();
            return;
        }
    }
    if (g.giSystemRestricted == -1) {
        // The time bank is brought up to date before it is verified, and one test of failed
        // follows the pair.
        mChecks.UpdateEmployeeTimeBank(state);
        state.miOkToProceed = 0;
        mChecks.VerifyEmployeeTimeBank(state);
        if (stoppedByFailure()) {
            return;
        }
        if (state.miOkToProceed == 0) {
            miBusy = 0;
            // miBusy has just been cleared, as cmdQuit_Click would otherwise return at once. If
            // the user declines to quit, he is back in the window with its opening category.
            cmdQuit_Click();
            return;
        }
    }
    QString datesText;
    {
        // The inner block limits the hourglass to collecting the dates, so that it is gone before
        // the confirmation appears.
        HourglassGuard hourglass;
        QStringList dates;
        for (int i = 0; i < lstRECORDS_DATES->count(); ++i) {
            dates << lstRECORDS_DATES->item(i)->text();
        }
        if (!IsModify() && lstRECORDS_DATES->count() > 0) {
            lstRECORDS_DATES->setCurrentRow(lstRECORDS_DATES->count() - 1);
        }
        const QListWidgetItem* selected = lstRECORDS_DATES->currentItem();
        // Modifying names the one selected date, or nothing if no row is selected; creating names
        // all the listed dates, in the list's sorted order.
        datesText =
            IsModify() ? (selected != nullptr ? selected->text() : QString()) : dates.join(QStringLiteral(", "));
    }
    if (!IsYes(Show(ConfirmWrite(english, IsModify(), g.gsFirstName, g.gsFamilyName, g.gsCategory,
                                 txtCONVERTED_TIME->text(), datesText)))) {
        miBusy = 0;
        return;
    }
    // Cleared for each attempt, since the window may stay open after a failed one and the button
    // be pressed again.
    mbYearRefused = false;
    if (IsModify()) {
        ModifyRecord();
    } else {
        // Creating starts from 0, and WriteRecords sets -1 only after the commit. ModifyRecord
        // needs no such start, as it sets the flag on each of its ways out.
        miOkToProceed = 0;
        WriteRecords();
    }
    if (miOkToProceed == 0 && mbYearRefused) {
        // Nothing can be written under that year as it now stands: the user has been told, and the
        // calendar leaves its mode, so that he starts again from what the year is now.
        g.giCancelOperation = -1;
        miBusy = 0;
        Close();
        return;
    }
    // The two modes part here: a failed modification leads to the quit question, a failed creation
    // leaves the window open for another try. WriteRecords has shown its own success message, so
    // only the modification reports here.
    if (IsModify()) {
        if (miOkToProceed == 0) {
            miBusy = 0;
            cmdQuit_Click();
            return;
        }
        Show(WriteDone(english, true, 1));
    } else if (miOkToProceed == 0) {
        miBusy = 0;
        return;
    }
    // Set before the function ends, so that restoreCategory leaves a category switched by the
    // time-bank check in force.
    written = true;
    g.giRecordsCreated = -1;
    miBusy = 0;
    accept();
}

// Writes one record for each date up to the first zero and reports the result to the user itself.
// The caller learns it from miOkToProceed, and from mbYearRefused when the fiscal year was the
// reason.
void AttendanceRecords::WriteRecords() {
    const bool english = IsEnglish();
    std::vector<qint32> dates;
    for (qint32 d : mDates) {
        if (d == 0) {
            break;
        }
        dates.push_back(d);
    }
    try {
        if (!G().goDatabase) {
            // Thrown into the handler below, so that a missing database gives the same message and
            // the same flags as a failed write.
            throw DatabaseError(QStringLiteral("Writing attendance records"), 0,
                                QStringLiteral("No database is open."));
        }
        AttendanceRecordStore::WriteRecords(*G().goDatabase, RecordFromWindow(), dates);
    } catch (const FiscalYearGuard::Refused& refused) {
        Show(YearRefusal(english, G().gsFiscalYear, refused.TheVerdict()));
        mbYearRefused = true;
        miOkToProceed = 0;
        return;
    } catch (const DatabaseError&) {
        Show(WriteFailed(english));
        miOkToProceed = 0;
        return;
    }
    Show(WriteDone(english, false, static_cast<int>(dates.size())));
    miOkToProceed = -1;
}

// Fills the window from the stored record of the first date. miBusy stays -1 meanwhile, so that
// the totals are computed once at the end and not from half-filled boxes.
void AttendanceRecords::LoadRecordToBeModified() {
    const ProgramState& g = G();
    miBusy = -1;
    // ReplaceRecord looks for the row under this category; gsCategory cannot serve, because it may
    // have been switched by the time the record is written.
    msLoadedCategory = g.gsCategory;
    const qint32 date = mDates.empty() ? 0 : mDates.front();
    std::optional<AttendanceRecordStore::StoredRecord> stored;
    try {
        if (g.goDatabase) {
            stored = AttendanceRecordStore::LoadRecord(*g.goDatabase, AttendanceRecordStore::EmployeeFromProgramState(),
                                                       g.gsCategory, date);
        }
    } catch (const DatabaseError&) {
        // A failed read is treated like a missing record: the user gets the same message and the
        // window has nothing to modify.
        stored.reset();
    }
    if (!stored) {
        Show(RecordNotFound(IsEnglish()));
        miOkToProceed = 0;
        miBusy = 0;
        return;
    }
    txtCOMMENT->setPlainText(stored->comment);
    mlRecordNumber = static_cast<qint32>(stored->recordNumber);
    // Two zeros mean that no times were stored; the bars then stay untouched and keep their
    // opening captions.
    if (stored->startTime != 0 || stored->endTime != 0) {
        mbPlacingBars = true;
        hscSPECIFY_START_TIME->setValue(SmallestBarForMinute(StoredMinute(stored->startTime)));
        hscSPECIFY_END_TIME->setValue(SmallestBarForMinute(StoredMinute(stored->endTime)));
        // Set by hand, as are the captions below, because setValue emits nothing when a bar
        // already stands at the wanted value, for instance a start at the bar's lowest position.
        mbStartTouched = mbEndTouched = true;
        lblSCROLLED_START_TIME->setText(BarCaption(hscSPECIFY_START_TIME->value()));
        lblSCROLLED_END_TIME->setText(BarCaption(hscSPECIFY_END_TIME->value()));
        mbPlacingBars = false;
    }
    if (stored->wholeDay && chkWHOLE_DAY->isEnabled()) {
        chkWHOLE_DAY->setChecked(true);
        chkWHOLE_DAY_Click();
        // The call above may have moved the bars back to 0, and BarMoved then rewrites the boxes,
        // so they are zeroed once more.
        SetBoxText(txtHOURS, QStringLiteral("0"));
        SetBoxText(txtMINUTES, QStringLiteral("0"));
        txtHOURS->setEnabled(false);
        txtMINUTES->setEnabled(false);
    } else {
        // Also taken for a whole-day record when the box is disabled, so its stored time appears
        // as hours and minutes instead.
        const Span boxes = BoxesOfTimeEntered(stored->timeEntered);
        SetBoxText(txtHOURS, QString::number(boxes.hours));
        SetBoxText(txtMINUTES, QString::number(boxes.minutes));
        txtHOURS->setEnabled(true);
        txtMINUTES->setEnabled(true);
    }
    (stored->justified ? optJUSTIFIED_YES : optJUSTIFIED_NO)->setChecked(true);
    miOkToProceed = -1;
    // Has to come before CalculateDuration, which would otherwise return without computing.
    miBusy = 0;
    CalculateDuration();
    // Comes after miBusy is cleared, so that the row change recomputes the totals with the stored
    // factor. A factor that is not in the list leaves the first row selected.
    if (const std::optional<int> factor = FactorIndexOf(stored->timeMultiplicator)) {
        lstTIME_MULTIPLICATORS->setCurrentRow(*factor);
    }
}

// Replaces the loaded record and translates the result into messages and flags. A record that
// cannot be located brings two messages, that it was not found and that the modification failed; a
// failed write brings only the second.
void AttendanceRecords::ModifyRecord() {
    const ProgramState& g = G();
    const bool english = IsEnglish();
    const qint32 date = mDates.empty() ? 0 : mDates.front();
    AttendanceRecordStore::Replacement outcome;
    if (!g.goDatabase) {
        // A missing database is reported as a failure to locate, so it follows the same path as a
        // failed query.
        outcome.result = AttendanceRecordStore::Replacement::Result::LocateFailed;
    } else {
        outcome = AttendanceRecordStore::ReplaceRecord(*g.goDatabase, mlRecordNumber, date,
                                                       AttendanceRecordStore::EmployeeFromProgramState(),
                                                       msLoadedCategory, RecordFromWindow());
    }
    switch (outcome.result) {
        case AttendanceRecordStore::Replacement::Result::Replaced:
            // The replacement is a newly inserted row, so the number loaded earlier no longer
            // identifies the record.
            mlRecordNumber = static_cast<qint32>(outcome.newRecordNumber);
            miOkToProceed = -1;
            return;
        case AttendanceRecordStore::Replacement::Result::NotFound:
        case AttendanceRecordStore::Replacement::Result::LocateFailed:
            Show(RecordNotFound(english));
            break;
        case AttendanceRecordStore::Replacement::Result::WriteFailed:
            break;
        case AttendanceRecordStore::Replacement::Result::YearRefused:
            // The refusal says it all: the stored record is untouched, and no failure happened.
            Show(YearRefusal(english, g.gsFiscalYear, outcome.verdict));
            mbYearRefused = true;
            miOkToProceed = 0;
            miBusy = 0;
            return;
    }
    Show(ModificationFailed(english));
    miOkToProceed = 0;
    miBusy = 0;
}
