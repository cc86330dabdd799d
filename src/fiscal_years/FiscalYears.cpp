/*
 * Runs the modal window in which fiscal years are created, edited, removed and closed. Picking a
 * stored year copies its name and dates into members that the later commands work from, while the
 * boxes hold what the user has typed since. Create, Edit and Remove run checks one after another
 * and pass the outcome on in miCheckPassed (-1 passed, 0 refused), then ask the user and write
 * through FiscalYearStore. On create and edit ValidateInformation has to come first, because it
 * turns the box texts into the two day numbers the other checks read. After a write the
 * program-wide state is adjusted where the year concerns it, and cmdCancel_Click returns the form
 * to its state with no year chosen.
 */
#include "fiscal_years/FiscalYears.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextEdit>

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/ErrorTexts.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/YearEndClosing.h"
#include "platform/Platform.h"
#include "ui/WindowsToolkit.h"

using namespace FiscalYearRules;

namespace {

// The window's client area and its controls, in twips.
constexpr int kWidth = 5010;
// A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel: this height is 252 pixels and the
// width above is 334.
constexpr int kHeight = 3780;

// Position and size in twips, written as a braced list in this order in BuildControls.
struct Place {
    int left, top, width, height;
};

// Grey of the window, white and red of the progress frame and the instructions, dark blue of the
// progress lines (&H00BBGGRR).
constexpr quint32 kGrey = 0x8000000F;
constexpr quint32 kWhite = 0x00FFFFFF;
constexpr quint32 kRed = 0x000000FF;
// Blue sits in the third byte from the right, so 0x80 there gives a blue of 128 with no green or
// red.
constexpr quint32 kDarkBlue = 0x00800000;

QString BoxText(const QComboBox* box) {
    return box->currentText();
}

// The blocker silences the box's own signals while code writes the text, and gives back the
// earlier blocking state on return. setEditText has no effect on a box that is not editable.
void SetBoxText(QComboBox* box, const QString& text) {
    const QSignalBlocker block(box);
    box->setEditText(text);
}

// An editable box whose list is filled by code: no completion (it would rewrite a new name into an
// existing one), no insertion of typed texts into the list.
QComboBox* MakeBox(QWidget* parent, const char* name, bool editable = true) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    if (editable) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
    }
    return box;
}

// Replaces the list but keeps what stands in the edit field, so a reload does not wipe a name the
// user is typing.
void FillList(QComboBox* box, const QStringList& items) {
    const QSignalBlocker block(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    // Adding items to an empty box selects the first one, which would put its text into the edit
    // field. Dropping the selection empties the field, so the saved text must be put back after
    // this line, not before.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// Labels show "\r\n" line breaks as the texts give them.
QString Lines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ShortDate(qint32 day) {
    return DateFromDayNumber(day).toString(QStringLiteral("dd/MM/yyyy"));
}

// Any code other than 6 counts as "not yes", so a box that ends without that answer does not
// confirm anything.
bool IsYes(qint16 answer) {
    return answer == 6;
}

Notice Message(const QString& title, const QString& text, int buttons, int picture, int seconds) {
    return Notice{title, text, buttons, picture, seconds};
}

QString CreationErrorTitle() {
    return Tr2(QStringLiteral("An error has occured!..."), QStringLiteral("Une erreur est survenue!..."));
}

// The creation and the edit report a failed write (or a failed read on the way) the same way.
QString CreationErrorText() {
    return Tr2(
        QStringLiteral("The fiscal year you just specified could not be added to your database!\r\n\r\nPlease try "
                       "again!"),
        QStringLiteral("L'année fiscale que vous vouliez créer n'a pu être ajoutée à votre base de "
                       "données!\r\n\r\nEssayez de nouveau!"));
}

}  // namespace

// The order matters: the later three steps use the controls that BuildControls creates, and
// Form_Load fills them last, including the read of the stored years.
FiscalYears::FiscalYears(MainWindowServices& services, QWidget* parent) : ModalWindow(parent), mServices(services) {
    BuildControls();
    ConnectHandlers();
    LoadCaptions();
    Form_Load();
}

// The controls are children of the window, or of the progress frame inside it, so Qt deletes them
// with their parent. Creation order counts too: it sets which sibling lies on top and the default
// tab order.
void FiscalYears::BuildControls() {
    setObjectName(QStringLiteral("FiscalYears"));
    SetFixedFrame(kWidth, kHeight, kGrey);
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));

    auto frame = [this](const char* name, Place p) {
        auto* f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setFrameShape(QFrame::Box);
        PlaceTwips(f, p.left, p.top, p.width, p.height);
        return f;
    };
    auto label = [this](const char* name, Place p) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        PlaceTwips(l, p.left, p.top, p.width, p.height);
        return l;
    };
    // MakeBox makes these boxes editable by default, which ApplyKeyFilter needs here: lineEdit()
    // is null for a box that is not editable.
    auto box = [this](const char* name, Place p, KeyFilterValidator::Kind filter) {
        QComboBox* b = MakeBox(this, name);
        ApplyKeyFilter(b->lineEdit(), filter);
        PlaceTwips(b, p.left, p.top, p.width, p.height);
        // An editable QComboBox is the focus proxy of its line edit, so the filter goes on the box
        // itself. It is installed on each of them, but eventFilter acts only on the start year and
        // the start month.
        b->installEventFilter(this);
        return b;
    };
    auto button = [this](const char* name, Place p) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        // No button is the default: Enter in a box must not run a command before the box is left.
        b->setAutoDefault(false);
        b->setDefault(false);
        PlaceTwips(b, p.left, p.top, p.width, p.height);
        return b;
    };
    using Kind = KeyFilterValidator::Kind;

    // Made before the labels and boxes so that they lie underneath them. The outer one runs from
    // 60 to 60 + 2175 = 2235 and so encloses the first row of buttons, which ends at 1770 + 375 =
    // 2145.
    frame("shpFISCAL_YEAR", {120, 60, 4770, 2175});
    frame("shpSTART_DATE", {180, 750, 2310, 900});
    frame("shpEND_DATE", {2550, 750, 2310, 900});
    lblFISCAL_YEAR_NAME = label("lblFISCAL_YEAR_NAME", {240, 120, 4530, 240});
    cboFISCAL_YEARS = box("cboFISCAL_YEARS", {240, 360, 4530, 315}, Kind::DialogName);
    lblSTART_DATE = label("lblSTART_DATE", {240, 780, 2190, 240});
    lblSTART_YMD = label("lblSTART_YMD", {240, 1020, 2190, 240});
    cboSTART_YEAR = box("cboSTART_YEAR", {240, 1260, 810, 315}, Kind::Digits);
    cboSTART_MONTH = box("cboSTART_MONTH", {1065, 1260, 690, 315}, Kind::Digits);
    cboSTART_DAY = box("cboSTART_DAY", {1770, 1260, 660, 315}, Kind::Digits);
    lblEND_DATE = label("lblEND_DATE", {2610, 780, 2190, 240});
    lblEND_YMD = label("lblEND_YMD", {2610, 1020, 2190, 240});
    cboEND_YEAR = box("cboEND_YEAR", {2610, 1260, 810, 315}, Kind::Digits);
    cboEND_MONTH = box("cboEND_MONTH", {3435, 1260, 690, 315}, Kind::Digits);
    cboEND_DAY = box("cboEND_DAY", {4140, 1260, 660, 315}, Kind::Digits);
    cmdCREATE = button("cmdCREATE", {240, 1770, 1080, 375});
    cmdEDIT = button("cmdEDIT", {1380, 1770, 1080, 375});
    cmdREMOVE = button("cmdREMOVE", {2520, 1770, 1080, 375});
    cmdCANCEL = button("cmdCANCEL", {3660, 1770, 1110, 375});
    cmdCLOSE_FISCAL_YEAR = button("cmdCLOSE_FISCAL_YEAR", {240, 2340, 2400, 375});
    cmdEXIT = button("cmdEXIT", {3360, 2340, 1410, 375});

    txtEDIT_INSTRUCTIONS = new QTextEdit(this);
    txtEDIT_INSTRUCTIONS->setObjectName(QStringLiteral("txtEDIT_INSTRUCTIONS"));
    txtEDIT_INSTRUCTIONS->setReadOnly(true);
    txtEDIT_INSTRUCTIONS->setAcceptRichText(false);
    // The text is for reading only; without focus it stays out of the tab order and shows no
    // caret.
    txtEDIT_INSTRUCTIONS->setFocusPolicy(Qt::NoFocus);
    txtEDIT_INSTRUCTIONS->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 12, true, true));
    QPalette red = txtEDIT_INSTRUCTIONS->palette();
    // A text edit paints its viewport with the Base colour, so the red has to go there and not
    // into Window.
    red.setColor(QPalette::Base, ProgramColor(kRed));
    red.setColor(QPalette::Text, ProgramColor(kWhite));
    txtEDIT_INSTRUCTIONS->setPalette(red);
    txtEDIT_INSTRUCTIONS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEDIT_INSTRUCTIONS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceTwips(txtEDIT_INSTRUCTIONS, 120, 2835, 4770, 870);
    txtEDIT_INSTRUCTIONS->hide();

    // The progress frame lies over the name box, the date boxes and the first row of buttons.
    fraCLONING_FISCAL_YEAR = new QGroupBox(this);
    fraCLONING_FISCAL_YEAR->setObjectName(QStringLiteral("fraCLONING_FISCAL_YEAR"));
    // Without this the group box would not paint its white background, and the controls it covers
    // would show through.
    fraCLONING_FISCAL_YEAR->setAutoFillBackground(true);
    QPalette white = fraCLONING_FISCAL_YEAR->palette();
    white.setColor(QPalette::Window, ProgramColor(kWhite));
    white.setColor(QPalette::WindowText, ProgramColor(kRed));
    fraCLONING_FISCAL_YEAR->setPalette(white);
    fraCLONING_FISCAL_YEAR->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8, true));
    // The same rectangle as shpFISCAL_YEAR: it ends at 2235, so the close and quit buttons at 2340
    // stay visible below it.
    PlaceTwips(fraCLONING_FISCAL_YEAR, 120, 60, 4770, 2175);
    QPalette blue = white;
    blue.setColor(QPalette::WindowText, ProgramColor(kDarkBlue));
    lblCURRENT_PROCESS = new QLabel(fraCLONING_FISCAL_YEAR);
    lblCURRENT_PROCESS->setObjectName(QStringLiteral("lblCURRENT_PROCESS"));
    lblCURRENT_PROCESS->setTextFormat(Qt::PlainText);
    lblCURRENT_PROCESS->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblCURRENT_PROCESS->setWordWrap(true);
    lblCURRENT_PROCESS->setPalette(blue);
    lblCURRENT_PROCESS->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8, true));
    PlaceTwips(lblCURRENT_PROCESS, 120, 300, 4530, 840);
    lblCLONING_FISCAL_YEAR = new QLabel(fraCLONING_FISCAL_YEAR);
    lblCLONING_FISCAL_YEAR->setObjectName(QStringLiteral("lblCLONING_FISCAL_YEAR"));
    lblCLONING_FISCAL_YEAR->setTextFormat(Qt::PlainText);
    lblCLONING_FISCAL_YEAR->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCLONING_FISCAL_YEAR->setWordWrap(true);
    lblCLONING_FISCAL_YEAR->setPalette(blue);
    lblCLONING_FISCAL_YEAR->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8, true, true));
    PlaceTwips(lblCLONING_FISCAL_YEAR, 120, 1200, 4530, 855);
    fraCLONING_FISCAL_YEAR->hide();

    // Starting state with no year chosen: only Create and Quit can be clicked. The end boxes are
    // disabled because DeriveEndDate fills them from the start year and month, and the start day
    // is preset in Form_Load.
    cmdEDIT->setEnabled(false);
    cmdREMOVE->setEnabled(false);
    cmdCANCEL->setEnabled(false);
    cmdCLOSE_FISCAL_YEAR->setEnabled(false);
    cboSTART_DAY->setEnabled(false);
    cboEND_YEAR->setEnabled(false);
    cboEND_MONTH->setEnabled(false);
    cboEND_DAY->setEnabled(false);
}

void FiscalYears::ConnectHandlers() {
    // activated is emitted when the user picks an entry, not when code changes the box, so filling
    // the list or writing a name does not run the handler.
    connect(cboFISCAL_YEARS, &QComboBox::activated, this, &FiscalYears::cboFISCAL_YEARS_Click);
    connect(cmdCREATE, &QPushButton::clicked, this, &FiscalYears::cmdCREATE_Click);
    connect(cmdEDIT, &QPushButton::clicked, this, &FiscalYears::cmdEDIT_Click);
    connect(cmdREMOVE, &QPushButton::clicked, this, &FiscalYears::cmdREMOVE_Click);
    connect(cmdCANCEL, &QPushButton::clicked, this, &FiscalYears::cmdCancel_Click);
    connect(cmdCLOSE_FISCAL_YEAR, &QPushButton::clicked, this, &FiscalYears::cmdCLOSE_FISCAL_YEAR_Click);
    connect(cmdEXIT, &QPushButton::clicked, this, &FiscalYears::cmdEXIT_Click);
}

void FiscalYears::LoadCaptions() {
    setWindowTitle(Tr2(QStringLiteral("Create, modify, remove fiscal years"),
                       QStringLiteral("Création, modification, annulation d'années fiscales")));
    lblFISCAL_YEAR_NAME->setText(
        Tr2(QStringLiteral("Fiscal year list:"), QStringLiteral("Liste des années fiscales:")));
    lblSTART_DATE->setText(Tr2(QStringLiteral("Start Date"), QStringLiteral("Date de début")));
    const QString ymd = Tr2(QStringLiteral("      Year         Month       Day"),
                            QStringLiteral("      Année        Mois        Jour"));
    lblSTART_YMD->setText(ymd);
    lblEND_DATE->setText(Tr2(QStringLiteral("End Date"), QStringLiteral("Date de fin")));
    lblEND_YMD->setText(ymd);
    cmdCREATE->setText(Tr2(QStringLiteral("Create"), QStringLiteral("Créer")));
    cmdEDIT->setText(Tr2(QStringLiteral("Edit"), QStringLiteral("Modifier")));
    cmdREMOVE->setText(Tr2(QStringLiteral("Remove"), QStringLiteral("Enlever")));
    cmdCANCEL->setText(Tr2(QStringLiteral("Cancel"), QStringLiteral("Annuler")));
    cmdCLOSE_FISCAL_YEAR->setText(Tr2(QStringLiteral("Close fiscal year"), QStringLiteral("Fermer l'année fiscale")));
    cmdEXIT->setText(Tr2(QStringLiteral("Quit"), QStringLiteral("Quitter")));
    txtEDIT_INSTRUCTIONS->setPlainText(Tr2(QStringLiteral("Process the required changes and click «Edit» again!"),
                                           QStringLiteral("Effectuez les modifications requises et cliquez «Modifier» "
                                                          "à nouveau!")));
    // setAlignment works on the paragraphs in the selection, so the text must be set and selected
    // first. Moving the cursor to the start afterwards drops the selection, which would otherwise
    // stay highlighted.
    txtEDIT_INSTRUCTIONS->selectAll();
    txtEDIT_INSTRUCTIONS->setAlignment(Qt::AlignCenter);
    txtEDIT_INSTRUCTIONS->moveCursor(QTextCursor::Start);
}

void FiscalYears::Form_Load() {
    // With no primary screen the window keeps the position it was given by default.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    QStringList years;
    const int thisYear = YearOf(Platform::TheClock().Today());
    // Ten years counted from the clock's current one: if that is 2030, the list runs from 2030 to
    // 2039. The box is editable, so another year can still be typed; CheckStartYear judges it when
    // the box is left.
    for (int y = thisYear; y < thisYear + 10; ++y) {
        years << QString::number(y);
    }
    QStringList months;
    for (int m = 1; m <= 12; ++m) {
        months << QString::number(m);
    }
    QStringList days;
    // The list goes to 31 whatever the month, as it is filled once and not narrowed afterwards.
    for (int d = 1; d <= 31; ++d) {
        days << QString::number(d);
    }
    FillList(cboSTART_YEAR, years);
    FillList(cboEND_YEAR, years);
    FillList(cboSTART_MONTH, months);
    FillList(cboEND_MONTH, months);
    FillList(cboSTART_DAY, days);
    FillList(cboEND_DAY, days);
    // The box is disabled, so this preset is the start day that ReadEntry reports until ShowDates
    // writes the day of a chosen year.
    SetBoxText(cboSTART_DAY, QStringLiteral("1"));
    // The catching variant is used here: a failed read shows a message, and the window still opens
    // with an empty list.
    ReloadFiscalYearList();
}

// Looks the database up at each call and throws when none is open, so a caller never receives a
// null. The calls here sit inside a try block, either directly or in the handler that runs the
// check.
Database& FiscalYears::Db() {
    if (!G().goDatabase) {
        throw DatabaseError(QStringLiteral("Reading the fiscal years"), 0, QStringLiteral("No database is open."));
    }
    return *G().goDatabase;
}

// Shows the notice with its own buttons, picture and time limit and returns the code of the
// answer, to be tested with IsYes.
qint16 FiscalYears::Show(const Notice& n) {
    return ShowMessageBox(Ask(n.text, n.title, n.buttons, n.picture).WithTimeOut(n.seconds)).code;
}

// For use outside a try block: it reports a failure itself and leaves the list as it was, whereas
// LoadFiscalYearList lets the exception through to its caller.
void FiscalYears::ReloadFiscalYearList() {
    try {
        LoadFiscalYearList();
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("reading the list of fiscal years"),
                                QStringLiteral("la liste des années fiscales était lue"), e);
    }
}

void FiscalYears::ShowDone(const QString& text) {
    ShowMessageBox(Inform(text,
                          Tr2(QStringLiteral("Operation successful!..."), QStringLiteral("Opération complétée!...")),
                          kPictureCongratulating)
                       .WithTimeOut(30));
}

// Takes the texts exactly as they stand, unparsed and untrimmed. The values are positional: name,
// then year, month and day of the start, then the same of the end.
Entry FiscalYears::ReadEntry() const {
    return Entry{BoxText(cboFISCAL_YEARS), BoxText(cboSTART_YEAR), BoxText(cboSTART_MONTH), BoxText(cboSTART_DAY),
                 BoxText(cboEND_YEAR),     BoxText(cboEND_MONTH),  BoxText(cboEND_DAY)};
}

QString FiscalYears::FiscalYearText() const {
    return BoxText(cboFISCAL_YEARS);
}

// Numbers are written without leading zeros, as in the lists: March is "3", not "03". The line
// through SetBoxText keeps the boxes' signals quiet.
void FiscalYears::ShowDates(qint32 startDate, qint32 endDate) {
    SetBoxText(cboSTART_YEAR, QString::number(YearOf(startDate)));
    SetBoxText(cboSTART_MONTH, QString::number(MonthOf(startDate)));
    SetBoxText(cboSTART_DAY, QString::number(DayOf(startDate)));
    SetBoxText(cboEND_YEAR, QString::number(YearOf(endDate)));
    SetBoxText(cboEND_MONTH, QString::number(MonthOf(endDate)));
    SetBoxText(cboEND_DAY, QString::number(DayOf(endDate)));
}

// ---- Escape, the window manager's close, leaving the boxes ----

bool FiscalYears::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Opening a list or another window is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Skipping the window change also matters for the notices: when a message box opens over
        // this window, the loss of focus does not start the check a second time.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == cboSTART_YEAR) {
                cboSTART_YEAR_LostFocus();
            } else if (watched == cboSTART_MONTH) {
                cboSTART_MONTH_LostFocus();
            }
        }
    }
    // The event is passed on in either case, so the box still does its own work on losing the
    // focus.
    return QDialog::eventFilter(watched, event);
}

void FiscalYears::cboSTART_YEAR_LostFocus() {
    const Verdict v = CheckStartYear(BoxText(cboSTART_YEAR));
    if (!v.passed) {
        // The notice is read without a test, so CheckStartYear has to supply one with each failed
        // verdict; Apply, by contrast, accepts a verdict without one.
        Show(*v.notice);
        // The refused year is emptied and the focus sent back, and the end date is not touched,
        // since it could only be derived from a year that passed.
        SetBoxText(cboSTART_YEAR, QString());
        cboSTART_YEAR->setFocus();
        return;
    }
    DeriveEndDate();
}

void FiscalYears::cboSTART_MONTH_LostFocus() {
    DeriveEndDate();
}

void FiscalYears::DeriveEndDate() {
    // The namespace must be spelled out: the bare name would find this member function first. An
    // empty result means no end date follows from the two texts, and the end boxes then keep what
    // they show.
    const std::optional<qint32> end = FiscalYearRules::DeriveEndDate(BoxText(cboSTART_YEAR), BoxText(cboSTART_MONTH));
    if (!end) {
        return;
    }
    SetBoxText(cboEND_YEAR, QString::number(YearOf(*end)));
    SetBoxText(cboEND_MONTH, QString::number(MonthOf(*end)));
    SetBoxText(cboEND_DAY, QString::number(DayOf(*end)));
}

// ---- The list, the choice of a year, the reset ----

void FiscalYears::LoadFiscalYearList() {
    // Lets read errors out to the caller, which reports them. The caller's message therefore names
    // what was being attempted.
    QStringList names;
    for (const StoredYear& row : ReadFiscalYears(Db())) {
        // The row under kTemplateKey is stored among the years but is not one the user can pick,
        // so it stays out of the list.
        if (row.name != kTemplateKey) {
            names << row.name;
        }
    }
    FillList(cboFISCAL_YEARS, names);
    // The flag is raised here but not lowered by an empty list. cmdCREATE_Click tests it together
    // with msPreviousFiscalYear before it looks at a preceding year.
    if (!names.isEmpty()) {
        miFiscalYearsExist = -1;
    }
}

void FiscalYears::cboFISCAL_YEARS_Click() {
    Busy busy(*this);
    const QString text = BoxText(cboFISCAL_YEARS);
    if (text.isEmpty()) {
        return;
    }
    try {
        // The rows are read again at each choice and do not come from the filled list, so dates
        // and the active state are current even if another workstation changed them.
        const std::vector<StoredYear> rows = ReadFiscalYears(Db());
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const StoredYear& r) { return r.name == text; });
        if (row == rows.end()) {
            // Another workstation removed it meanwhile: the list is brought up to date instead.
            LoadFiscalYearList();
            return;
        }
        ShowDates(row->startDate, row->endDate);
        // These keep the dates as stored. The boxes may change during an edit, and cmdEDIT_Click
        // compares the two to see which days the year would lose; removal counts its attendance
        // records between them.
        mlSelectedStartDate = row->startDate;
        mlSelectedEndDate = row->endDate;
        cmdCREATE->setEnabled(false);
        cmdCANCEL->setEnabled(true);
        // Edit, Remove and Close are open only for an active year; Cancel is available either way,
        // to leave the choice.
        cmdEDIT->setEnabled(row->active);
        cmdREMOVE->setEnabled(row->active);
        cmdCLOSE_FISCAL_YEAR->setEnabled(row->active);
        // A choice locks the boxes. Edit opens the name, the start year and the start month again,
        // and so does cmdCancel_Click after emptying them.
        for (QComboBox* b :
             {cboSTART_YEAR, cboSTART_MONTH, cboSTART_DAY, cboEND_YEAR, cboEND_MONTH, cboEND_DAY, cboFISCAL_YEARS}) {
            b->setEnabled(false);
        }
        // This is the key under which the year is stored. It stays unchanged while the user types
        // a new name, so the write can still find the old row.
        msSelectedFiscalYear = text;
        // Makes the next click on Edit the one that opens the boxes, not the one that commits.
        mbEditMode = false;
        if (!row->active) {
            ShowMessageBox(
                Tr2(QStringLiteral("The selected fiscal year has been closed! You cannot edit it or remove it."),
                    QStringLiteral("L'année fiscale sélectionnée a été fermée! Vous ne pouvez ni la modifier "
                                   "ni la retirer de votre base de données.")),
                Tr2(QStringLiteral("Warning!..."), QStringLiteral("Mise en garde!...")), 0, kPictureWarning);
            // Nothing can be done with a closed year, so the list is freed at once and another
            // year can be picked without Cancel.
            cboFISCAL_YEARS->setEnabled(true);
        }
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("reading the chosen fiscal year"),
                                QStringLiteral("l'année fiscale choisie était lue"), e);
    }
}

// Besides serving the Cancel button, this runs after each successful write, after a declined edit
// and after a failed removal. It clears msSelectedFiscalYear, msPreviousFiscalYear and the name
// box, so callers must take what they still need from these beforehand.
void FiscalYears::cmdCancel_Click() {
    for (QComboBox* b : {cboFISCAL_YEARS, cboSTART_YEAR, cboSTART_MONTH, cboEND_YEAR, cboEND_MONTH, cboEND_DAY}) {
        SetBoxText(b, QString());
    }
    cmdCREATE->setEnabled(true);
    cmdEXIT->setEnabled(true);
    cmdEDIT->setEnabled(false);
    cmdREMOVE->setEnabled(false);
    cmdCANCEL->setEnabled(false);
    cmdCLOSE_FISCAL_YEAR->setEnabled(false);
    txtEDIT_INSTRUCTIONS->hide();
    cboSTART_MONTH->setEnabled(true);
    cboSTART_YEAR->setEnabled(true);
    cboFISCAL_YEARS->setEnabled(true);
    msSelectedFiscalYear.clear();
    msPreviousFiscalYear.clear();
    mlSelectedStartDate = 0;
    mlSelectedEndDate = 0;
    miCheckPassed = 0;
    miYearCloned = 0;
    mbEditMode = false;
}

// ---- The checks ----

void FiscalYears::Apply(const Verdict& v) {
    // Turns a verdict into the flag the command handlers test after each check. A passed verdict
    // shows nothing and leaves the focus alone.
    miCheckPassed = v.passed ? -1 : 0;
    if (v.passed) {
        return;
    }
    // The focus moves before the notice is shown, so the user is back in the box concerned once
    // the notice closes. Any other focus value leaves it where it was.
    if (v.focus == Focus::FiscalYears) {
        cboFISCAL_YEARS->setFocus();
    } else if (v.focus == Focus::StartYear) {
        cboSTART_YEAR->setFocus();
    }
    if (v.notice) {
        Show(*v.notice);
    }
}

void FiscalYears::ValidateInformation() {
    const Validation v = FiscalYearRules::ValidateInformation(ReadEntry());
    // A failed validation leaves the earlier day numbers in place. Callers therefore have to stop
    // on miCheckPassed == 0 before they use mlStartDate and mlEndDate.
    if (v.verdict.passed) {
        mlStartDate = v.startDate;
        mlEndDate = v.endDate;
    }
    Apply(v.verdict);
}

// The name of the chosen year goes along so that the rule can tell the year being edited from the
// others. Like the name check below, it reads the stored rows afresh instead of reusing an earlier
// read.
void FiscalYears::IsFiscalYearOverlapping() {
    Apply(CheckOverlap(ReadFiscalYears(Db()), mlStartDate, mlEndDate, msSelectedFiscalYear, BoxText(cboFISCAL_YEARS)));
}

void FiscalYears::IsFiscalYearNameUnique() {
    Apply(CheckNameUnique(ReadFiscalYears(Db()), BoxText(cboFISCAL_YEARS), msSelectedFiscalYear));
}

// Needs only the two day numbers, not the stored rows, so it gives a meaningful answer only after
// ValidateInformation has passed.
void FiscalYears::IsThere365Days() {
    Apply(CheckSpan(mlStartDate, mlEndDate));
}

// Does two jobs: it notes the preceding year, from which CloneTables may copy, and it warns about
// a gap.
void FiscalYears::IsThereATimeGap() {
    // Emptied first, so that with no preceding year it stays empty and cmdCREATE_Click skips the
    // steps that look into that year.
    msPreviousFiscalYear.clear();
    const Neighbours n = FindNeighbours(ReadFiscalYears(Db()), mlStartDate, mlEndDate, msSelectedFiscalYear);
    if (n.preceding) {
        msPreviousFiscalYear = n.preceding->name;
    }
    if (const std::optional<Notice> warning = TimeGapWarning(n, mlStartDate, mlEndDate)) {
        // A refusal lowers miCheckPassed, but nothing here raises it: without a warning, or after
        // a Yes, the result of the check before it stands. It must therefore run after one that
        // has passed.
        if (!IsYes(Show(*warning))) {
            miCheckPassed = 0;
        }
    }
}

void FiscalYears::IsPreviousYearEmpty() {
    miDepartmentCount = miCategoryCount = miEmployeeCount = 0;
    const YearContents c = CountYearContents(Db(), msPreviousFiscalYear);
    // The members hold 16 bits. A count of 40000 is stored as 32767, where a bare cast would make
    // it -25536.
    auto clamp = [](int n) { return static_cast<qint16>(std::min(n, 32767)); };
    miDepartmentCount = clamp(c.departments);
    miEmployeeCount = clamp(c.employees);
    miCategoryCount = clamp(c.categories);
    // The decision rests on the counts as read, not on the clamped members.
    if (c.Complete()) {
        miCheckPassed = -1;
        miPreviousYearComplete = -1;
        return;
    }
    // Even when the user goes on, this 0 keeps cmdCREATE_Click from calling CloneTables, so an
    // incomplete year is not offered for copying.
    miPreviousYearComplete = 0;
    // The second question is asked only after a Yes to the first. Creation goes on only if both
    // are answered Yes; otherwise the flag is lowered below and the caller closes the window.
    if (IsYes(Show(IncompletePreviousYearWarning(BoxText(cboFISCAL_YEARS), msPreviousFiscalYear))) &&
        IsYes(Show(CreateWithoutCopyWarning()))) {
        miCheckPassed = -1;
        return;
    }
    miCheckPassed = 0;
}

// ---- Creation ----

void FiscalYears::CloneTables() {
    // Ends in one of three ways: copy collected (miYearCloned -1), creation without a copy
    // (miYearCloned 0), or creation abandoned (miCreationAbandoned -1). The caller tells them
    // apart by these flags.
    const QString typed = BoxText(cboFISCAL_YEARS);
    const QString title = Tr2(QStringLiteral("Warning!..."), QStringLiteral("Mise en garde!..."));
    const qint16 offer = Show(
        Message(title,
                Tr2(QStringLiteral(
                        "«Tolvane» is designed to help you through the process of defining a fiscal year by "
                        "automatically copying key information (Department names, Employee lists, etc.) from a "
                        "previous fiscal year into the new one.\r\n\r\nDo you want me to copy all the records from "
                        "fiscal year %1 into fiscal year %2 for you? (This would save you an enormous amount of work "
                        "and preserve data integrity from one fiscal year to the next!)"),
                    QStringLiteral(
                        "«Tolvane» est conçu pour faciliter la création d'une nouvelle année fiscale en reproduisant "
                        "l'information essentielle (liste des départements,liste des employés, etc.) contenue dans une "
                        "année fiscale donnée dans l'année fiscale qui la succède.\r\n\r\nVoulez-vous que je "
                        "reproduise toute l'information de l'année fiscale %1 dans l'année fiscale %2 pour vous? (En "
                        "plus de vous épargner énormément de travail, ce procédé vous garantie l'intégrité des données "
                        "d'une année fiscale à l'autre!)"))
                    .arg(msPreviousFiscalYear, typed),
                YesNoButtons(), kPictureInforming, 0));

    if (IsYes(offer)) {
        // Set before the copy is collected; if Collect throws, cmdCREATE_Click puts it back to 0
        // and drops mCopy.
        miYearCloned = -1;
        ShowProgressFrame(Tr2(QStringLiteral("Transferring information into new fiscal year..."),
                              QStringLiteral("Création de la nouvelle année fiscale en cours...")));
        const HourglassGuard hourglass;
        // The copy gets the trimmed name, while CreateFiscalYear receives the typed text and
        // returns the name it stored.
        mCopy = std::make_unique<FiscalYearStore::YearCopy>(msPreviousFiscalYear, typed.trimmed());
        // This gathers the rows but does not yet write the new year; mCopy holds them until
        // WriteNewFiscalYear hands them over. The callback passes each header and line to the
        // progress frame.
        mCopy->Collect(Db(), [this](const QString& header, const QString& line) {
            // With a pause set between rows each text is drawn at once, so that it can be read;
            // without one the drawing object is merely told of the change.
            SetProgressTexts(header, line, AppSettings().cloneRowPauseMs > 0);
        });
        return;
    }

    // Only No goes on, to the warning about a year made without the copy; a box closed without an
    // answer abandons the creation, so nothing is created unasked.
    if (offer == 7) {
        // The same warning as in IsPreviousYearEmpty, with its picture and time limit replaced in
        // this local copy.
        Notice warning = CreateWithoutCopyWarning();
        warning.picture = kPictureInforming;
        warning.seconds = 0;
        if (IsYes(Show(warning))) {
            miCheckPassed = -1;
            miYearCloned = 0;
            return;
        }
    }
    miCheckPassed = 0;
    miCreationAbandoned = -1;
}

void FiscalYears::cmdCREATE_Click() {
    Busy busy(*this);
    // Clears what an earlier attempt may have left, since a stopped creation keeps the window open
    // and Create can be clicked again.
    miCreationAbandoned = 0;
    miYearCloned = 0;
    mCopy.reset();
    cmdEXIT->setEnabled(false);
    // Quit is disabled for the length of the attempt, so the ways out that leave the window open
    // must go through stop() or enable it themselves.
    auto stop = [this] { cmdEXIT->setEnabled(true); };
    try {
        // The order is part of the logic: the first check sets the dates the others use, and the
        // last one relies on miCheckPassed from the one before it. The first refusal ends the run,
        // so the user sees one problem at a time.
        for (auto check :
             {&FiscalYears::ValidateInformation, &FiscalYears::IsFiscalYearOverlapping,
              &FiscalYears::IsFiscalYearNameUnique, &FiscalYears::IsThere365Days, &FiscalYears::IsThereATimeGap}) {
            (this->*check)();
            if (miCheckPassed == 0) {
                return stop();
            }
        }
        if (!msPreviousFiscalYear.isEmpty() && miFiscalYearsExist == -1) {
            IsPreviousYearEmpty();
            if (miCheckPassed == 0) {
                accept();  // the user would rather complete the preceding year first
                return;
            }
        }
        // The copy is offered only if there is a preceding year and IsPreviousYearEmpty found it
        // complete. Otherwise miYearCloned stays 0 and the plain confirmation below follows.
        if (!msPreviousFiscalYear.isEmpty() && miFiscalYearsExist == -1 && miPreviousYearComplete == -1) {
            CloneTables();
            if (miCreationAbandoned == -1) {
                miCreationAbandoned = 0;
                return stop();
            }
        }
        // After a collected copy no second question is asked, as the offer already named the new
        // year and was answered Yes. The other paths have to confirm here.
        if (miYearCloned == 0) {
            const QString typed = BoxText(cboFISCAL_YEARS);
            // arg puts the three texts in with a single pass, so a name that itself contains "%2"
            // is shown as typed.
            const qint16 answer = Show(Message(
                Tr2(QStringLiteral("Please confirm!..."), QStringLiteral("Veuillez confirmer!...")),
                Tr2(QStringLiteral("Do you wish to create the following fiscal year?\r\n\r\nFiscal year:%1\r\nStart "
                                   "date:  %2\r\nEnd date:       %3"),
                    QStringLiteral("Voulez-vous créer l'année fiscale suivante?\r\n\r\nAnnée fiscale:%1\r\nDate de "
                                   "début:  %2\r\nDate de fin:  %3"))
                    .arg(typed, LongDate(mlStartDate), LongDate(mlEndDate)),
                YesNoButtons(), kPicturePresenting, 20));
            if (!IsYes(answer)) {
                return stop();
            }
        }
    } catch (const std::exception&) {
        // A failed read on the way: nothing was written.
        miCheckPassed = 0;
        // Collect may have thrown halfway with the progress frame up, so the flag, the partial
        // copy and the frame are all taken back before the message appears.
        miYearCloned = 0;
        mCopy.reset();
        HideProgressFrame();
        ShowMessageBox(Inform(CreationErrorText(), CreationErrorTitle(), kPicturePaniquing).WithTimeOut(30));
        return stop();
    }
    // Stands outside the try block because the write reports its own failure; one error must not
    // produce two messages.
    WriteNewFiscalYear();
}

void FiscalYears::WriteNewFiscalYear() {
    const QString typed = BoxText(cboFISCAL_YEARS);
    QString stored;
    try {
        // mCopy keeps ownership and only lends the pointer. A null pointer means the year is
        // created without copied records.
        stored = FiscalYearStore::CreateFiscalYear(Db(), typed, mlStartDate, mlEndDate,
                                                   miYearCloned == -1 ? mCopy.get() : nullptr);
    } catch (const std::exception&) {
        // The copy and the year's row went in one transaction: neither is left behind. The copy is
        // forgotten, so that a new attempt asks again.
        miCheckPassed = 0;
        miYearCloned = 0;
        mCopy.reset();
        HideProgressFrame();
        ShowMessageBox(Inform(CreationErrorText(), CreationErrorTitle(), kPicturePaniquing).WithTimeOut(30));
        cmdEXIT->setEnabled(true);
        return;
    }

    // The text has to be built here, while the name of the preceding year is still set:
    // cmdCancel_Click below clears it. An empty name stands for a year made without a copy.
    const QString text = NewFiscalYearText(miYearCloned == -1 ? msPreviousFiscalYear : QString(), typed,
                                           G().giActiveFiscalYearExists == 0);
    ShowDone(text);

    ProgramState& g = G();
    // Both ends count as inside, so a selected date equal to mlEndDate makes the new year the
    // current one. It becomes current under the name as stored, not as typed.
    if (mlStartDate <= g.glSelectedDate && g.glSelectedDate <= mlEndDate) {
        g.gsFiscalYear = stored;
        g.glFiscalYearStartDate = mlStartDate;
        g.glFiscalYearEndDate = mlEndDate;
        g.giFiscalYearActive = -1;
        mbShownYearChanged = true;
    } else {
        // The selected date lies outside the new year, so the current year stays as it is and the
        // new name is only left for the rest of the program to pick up.
        g.gsNewFiscalYear = stored;
    }

    cmdCancel_Click();
    msPreviousFiscalYear.clear();
    // cmdCancel_Click does not touch this flag, miPreviousYearComplete or the copy, so they are
    // reset separately.
    miFiscalYearsExist = 0;
    miPreviousYearComplete = 0;
    miYearCloned = 0;
    mCopy.reset();
    accept();
}

// ---- Editing ----

void FiscalYears::cmdEDIT_Click() {
    // Edit takes two clicks. The first opens the boxes and shows the instructions; the second
    // checks the entry and commits it. mbEditMode tells them apart.
    Busy busy(*this);
    if (!mbEditMode) {
        mbEditMode = true;
        // Remove works on the stored year, so it is shut off while the boxes may show something
        // else.
        cmdREMOVE->setEnabled(false);
        cboSTART_MONTH->setEnabled(true);
        cboSTART_YEAR->setEnabled(true);
        cboFISCAL_YEARS->setEnabled(true);
        txtEDIT_INSTRUCTIONS->show();
        return;
    }
    try {
        ValidateInformation();
        // A refused check returns with edit mode still on, so the user can correct the entry and
        // click Edit again.
        if (miCheckPassed == 0) {
            return;
        }
        // Only a year that loses days at either end can leave records outside it. A stored year of
        // days 100 to 464 moved to 131 to 495 starts later, so days 100 to 130 must be looked at;
        // its end moves outwards and needs no look.
        if (mlSelectedStartDate < mlStartDate || mlEndDate < mlSelectedEndDate) {
            WillItAffectAttendanceRecords();
            if (miCheckPassed == 0) {
                return;
            }
        }
        IsFiscalYearOverlapping();
        if (miCheckPassed == 0) {
            return;
        }
        IsFiscalYearNameUnique();
        if (miCheckPassed == 0) {
            return;
        }
        IsThere365Days();
        if (miCheckPassed == 0) {
            return;
        }
        const qint16 answer = Show(Message(
            Tr2(QStringLiteral("Please confirm!..."), QStringLiteral("Veuillez confirmer!...")),
            Tr2(QStringLiteral("Commit changes?\r\n\r\nFiscal year:%1\r\nStart date:  %2\r\nEnd date:       %3"),
                QStringLiteral(
                    "Voulez-vous modifier cette année fiscale comme suit?\r\n\r\nAnnée fiscale:%1\r\nDate de "
                    "début:  %2\r\nDate de fin:  %3"))
                .arg(BoxText(cboFISCAL_YEARS), LongDate(mlStartDate), LongDate(mlEndDate)),
            YesNoButtons(), kPicturePresenting, 30));
        // Unlike a refused check, a declined confirmation drops the whole edit and resets the
        // form, typed changes included.
        if (!IsYes(answer)) {
            miCheckPassed = 0;
            cmdCancel_Click();
            return;
        }
    } catch (const std::exception&) {
        // A failed read, a failed count of records included, refuses the change.
        miCheckPassed = 0;
        ShowMessageBox(Inform(CreationErrorText(), CreationErrorTitle(), kPicturePaniquing).WithTimeOut(30));
        return;
    }
    CommitEdit();
}

// Lowers miCheckPassed if records are found and otherwise leaves it as ValidateInformation set it.
// A read error goes up to cmdEDIT_Click, which refuses the change.
void FiscalYears::WillItAffectAttendanceRecords() {
    const QString title =
        Tr2(QStringLiteral("Unable to proceed!..."), QStringLiteral("Cette opération ne peut être effectuée!..."));
    if (mlSelectedStartDate < mlStartDate) {
        // The new first day still belongs to the year, so the count stops one day before it: from
        // 100 to 130 when the start moves from 100 to 131.
        const int n = FiscalYearStore::CountRecordsBetween(Db(), mlSelectedStartDate, mlStartDate - 1);
        if (n > 0) {
            ShowMessageBox(
                Inform(Tr2(QStringLiteral(
                               "You cannot change the start date for fiscal year %1 because there are currently %2 "
                               "attendance records in your database between %3 and %4!"),
                           QStringLiteral(
                               "Vous ne pouvez pas changer la date de commencement de l'année fiscale %1 car il y a "
                               "présentement %2 entrées d'absentéisme dans votre base de données entre le %3 et le "
                               "%4!"))
                           .arg(msSelectedFiscalYear, QString::number(n), ShortDate(mlSelectedStartDate),
                                ShortDate(mlStartDate)),
                       title, kPictureWarning)
                    .WithTimeOut(30));
            miCheckPassed = 0;
            // One obstacle is enough; returning here spares the user a second message about the
            // end date.
            return;
        }
    }
    if (mlEndDate < mlSelectedEndDate) {
        // The mirror case: the new last day stays in the year, so counting begins on the day after
        // it.
        const int n = FiscalYearStore::CountRecordsBetween(Db(), mlEndDate + 1, mlSelectedEndDate);
        if (n > 0) {
            ShowMessageBox(
                Inform(Tr2(QStringLiteral(
                               "You cannot change the end date for fiscal year %1 because there are currently %2 "
                               "attendance records in your database between %3 and %4!"),
                           QStringLiteral(
                               "Vous ne pouvez pas changer la date de fin de l'année fiscale %1 car il y a "
                               "présentement %2 entrées d'absentéisme dans votre base de données entre le %3 et le "
                               "%4!"))
                           .arg(msSelectedFiscalYear, QString::number(n), ShortDate(mlEndDate),
                                ShortDate(mlSelectedEndDate)),
                       title, kPictureWarning)
                    .WithTimeOut(30));
            miCheckPassed = 0;
        }
    }
}

void FiscalYears::CommitEdit() {
    const QString typed = BoxText(cboFISCAL_YEARS);
    try {
        // The row is found by the old name and receives the typed name and the new dates, which is
        // why msSelectedFiscalYear must not follow the name box.
        FiscalYearStore::EditFiscalYear(Db(), msSelectedFiscalYear, typed, mlStartDate, mlEndDate);
    } catch (const std::exception&) {
        // The form stays in edit mode with the entry intact, so the user can try again.
        miCheckPassed = 0;
        ShowMessageBox(Inform(CreationErrorText(), CreationErrorTitle(), kPicturePaniquing).WithTimeOut(30));
        return;
    }
    ProgramState& g = G();
    // Compared before cmdCancel_Click clears the chosen name. The test for an empty name keeps "no
    // current year" from counting as a match.
    const bool wasShown = !g.gsFiscalYear.isEmpty() && g.gsFiscalYear == msSelectedFiscalYear;
    if (wasShown) {
        g.gsFiscalYear = typed;
        g.glFiscalYearStartDate = mlStartDate;
        g.glFiscalYearEndDate = mlEndDate;
        g.giFiscalYearActive = -1;
    }
    // Also raised when another year was the current one but the edited dates now cover the
    // selected date.
    if (wasShown || (mlStartDate <= g.glSelectedDate && g.glSelectedDate <= mlEndDate)) {
        mbShownYearChanged = true;
    }
    ShowDone(Tr2(QStringLiteral("The revised fiscal year has been updated in your database!"),
                 QStringLiteral("Les modifications à cette année fiscale ont été mises à jour!")));
    // The reload comes before the reset: FillList keeps the text in the name box, and
    // cmdCancel_Click then empties it.
    ReloadFiscalYearList();
    cmdCancel_Click();
}

// ---- Removal ----

void FiscalYears::RefuseRemoval(int count, const QString& english, const QString& french) {
    // Shared end of the four removal checks: a count of zero passes, anything else is put into the
    // %1 of the text and refuses. Both languages' texts therefore need that placeholder.
    if (count == 0) {
        miCheckPassed = -1;
        return;
    }
    ShowMessageBox(Inform(Tr2(english, french).arg(count),
                          Tr2(QStringLiteral("Unable to proceed!..."), QStringLiteral("Opération refusée!...")),
                          kPicturePaniquing)
                       .WithTimeOut(30));
    miCheckPassed = 0;
}

// Attendance records are looked up by the stored dates of the year; the three checks below go by
// its name instead.
void FiscalYears::LookForAttendanceRecords() {
    RefuseRemoval(FiscalYearStore::CountRecordsBetween(Db(), mlSelectedStartDate, mlSelectedEndDate),
                  QStringLiteral("You CANNOT remove this fiscal year because there are %1 attendance records currently "
                                 "in your database under that fiscal year!"),
                  QStringLiteral("Vous ne pouvez pas retirer cette année fiscale de votre base de données car il y a "
                                 "présentement %1 entrées d'absentéisme dans votre base de données durant cette année "
                                 "fiscale!"));
}

void FiscalYears::LookForDepartments() {
    RefuseRemoval(
        FiscalYearStore::CountActiveDepartments(Db(), msSelectedFiscalYear),
        QStringLiteral("You CANNOT remove this fiscal year because there are %1 departments currently defined "
                       "in your database under it!"),
        QStringLiteral("Vous ne pouvez pas retirer cette année fiscale de votre base de données car il y a "
                       "présentement %1 départements dans votre base de données définis sous cette année "
                       "fiscale!"));
}

void FiscalYears::LookForEmployees() {
    RefuseRemoval(
        FiscalYearStore::CountActiveEmployees(Db(), msSelectedFiscalYear),
        QStringLiteral("You CANNOT remove this fiscal year because there are %1 employees currently defined in "
                       "your database under it!"),
        QStringLiteral("Vous ne pouvez pas retirer cette année fiscale de votre base de données car il y a "
                       "présentement %1 employés dans votre base de données définis sous cette année "
                       "fiscale!"));
}

void FiscalYears::LookForCategories() {
    RefuseRemoval(FiscalYearStore::CountCategories(Db(), msSelectedFiscalYear),
                  QStringLiteral("You CANNOT remove this fiscal year because there are %1 categories of attendance "
                                 "currently defined in your database under it!"),
                  QStringLiteral("Vous ne pouvez pas retirer cette année fiscale de votre base de données car il y a "
                                 "présentement %1 catégories d'absentéisme dans votre base de données définies sous "
                                 "cette année fiscale!"));
}

void FiscalYears::cmdREMOVE_Click() {
    Busy busy(*this);
    // Prepared up front because both the checks and the removal itself report a failure with these
    // texts.
    const QString errorTitle =
        Tr2(QStringLiteral("An error has occurred!..."), QStringLiteral("Une erreur est survenue!..."));
    const QString errorText =
        Tr2(QStringLiteral("The selected fiscal year could not be removed! Please try again!"),
            QStringLiteral("L'année fiscale sélectionnée n'a pu être enlevée de votre base de données! Essayez de "
                           "nouveau!"));
    try {
        // The first check that finds something ends the run, so the user gets one reason at a
        // time. Each sets miCheckPassed itself, so no earlier value can carry over.
        for (auto check : {&FiscalYears::LookForAttendanceRecords, &FiscalYears::LookForDepartments,
                           &FiscalYears::LookForEmployees, &FiscalYears::LookForCategories}) {
            (this->*check)();
            if (miCheckPassed == 0) {
                return;
            }
        }
    } catch (const std::exception&) {
        // A count that cannot be made never counts as "nothing there".
        miCheckPassed = 0;
        ShowMessageBox(Inform(errorText, errorTitle, kPicturePaniquing).WithTimeOut(30));
        return;
    }
    const qint16 answer =
        ShowMessageBox(
            Ask(Tr2(QStringLiteral(
                        "Do you really want to remove the following fiscal year?\r\n\r\nFiscal year:   %1\r\nStart "
                        "date:     %2\r\nEnd date:        %3"),
                    QStringLiteral(
                        "Voulez-vous vraiment enlever cette année fiscale?\r\n\r\nAnnée fiscale:   %1\r\nDate de "
                        "début:   %2\r\nDate de fin:         %3"))
                    .arg(msSelectedFiscalYear, LongDate(mlSelectedStartDate), LongDate(mlSelectedEndDate)),
                Tr2(QStringLiteral("Please confirm!..."), QStringLiteral("Veuillez confirmer!...")), YesNoButtons(),
                kPictureWarning)
                .WithTimeOut(30))
            .code;
    // Without a Yes nothing changes: the year stays chosen and its commands stay enabled.
    if (!IsYes(answer)) {
        return;
    }
    try {
        FiscalYearStore::RemoveFiscalYear(Db(), msSelectedFiscalYear);
    } catch (const std::exception&) {
        ShowMessageBox(Inform(errorText, errorTitle, kPicturePaniquing).WithTimeOut(30));
        // After a failed removal the form is reset, so a new attempt begins with choosing the year
        // again.
        cmdCancel_Click();
        return;
    }
    ProgramState& g = G();
    // If the removed year was the current one, the program is left with no current year: empty
    // name, zero dates, not active. This must happen before the reset below clears the chosen
    // name.
    if (!g.gsFiscalYear.isEmpty() && g.gsFiscalYear == msSelectedFiscalYear) {
        g.gsFiscalYear.clear();
        g.glFiscalYearStartDate = 0;
        g.glFiscalYearEndDate = 0;
        g.giFiscalYearActive = 0;
        mbShownYearChanged = true;
    }
    ShowDone(Tr2(QStringLiteral("The selected fiscal year has been removed!"),
                 QStringLiteral("L'année fiscale sélectionnée a été enlevée!")));
    ReloadFiscalYearList();
    cmdCancel_Click();
}

// ---- Leaving and closing ----

void FiscalYears::cmdEXIT_Click() {
    // Leaves at once if an open year exists. Without one the user has to confirm, because the
    // program cannot be used in that state.
    Busy busy(*this);
    try {
        if (FiscalYearStore::OpenFiscalYearExists(Db())) {
            accept();
            return;
        }
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("looking for an open fiscal year"),
                                QStringLiteral("une année fiscale ouverte était recherchée"), e);
        // If the question cannot be answered, the window stays open instead of assuming either
        // result.
        return;
    }
    const qint16 answer =
        ShowMessageBox(
            Ask(Tr2(QStringLiteral(
                        "There is no fiscal year currently defined in your database! As a result you WILL NOT be able "
                        "to begin using «Tolvane»\r\n\r\nExit anyway?"),
                    QStringLiteral(
                        "Il n'y a présentement aucune année fiscale définie dans votre base de données! Vous ne "
                        "pourrez par conséquent pas commencer à utiliser «Tolvane» \r\n\r\nVoulez-vous tout de même "
                        "quitter?")),
                Tr2(QStringLiteral("Warning!..."), QStringLiteral("Mise en garde!...")), YesNoButtons(),
                kPictureWarning)
                .WithTimeOut(20))
            .code;
    // Yes both closes the window and sets the program-wide flag for ending the program; any other
    // answer leaves the window open so that a year can be created.
    if (IsYes(answer)) {
        G().giExitProgram = -1;
        accept();
    }
}

void FiscalYears::cmdCLOSE_FISCAL_YEAR_Click() {
    Busy busy(*this);
    try {
        // The closing itself is done elsewhere and receives this window to work on.
        mServices.YearEndClosingDoor().cmdCLOSE_FISCAL_YEAR_Click(*this);
    } catch (const std::exception& e) {
        ErrorTexts::ShowFailure(QStringLiteral("closing the fiscal year"),
                                QStringLiteral("l'année fiscale était fermée"), e);
        // The failure may come at any point of the closing, so the buttons are put back to the
        // state for a chosen year, whatever it was by then.
        RestoreChosenYearCommands();
    }
}

// Switches the six buttons alike, with no regard to whether a year is chosen.
// RestoreChosenYearCommands sets the finer state, in which Create is off.
void FiscalYears::SetCommandsEnabled(bool enabled) {
    for (QPushButton* b : {cmdCREATE, cmdCANCEL, cmdREMOVE, cmdCLOSE_FISCAL_YEAR, cmdEDIT, cmdEXIT}) {
        b->setEnabled(enabled);
    }
}

void FiscalYears::ShowProgressFrame(const QString& caption) {
    mProgressDrawing.Rest();
    fraCLONING_FISCAL_YEAR->setTitle(caption);
    // Both labels are emptied before the frame appears, so texts of an earlier run do not flash
    // up.
    lblCURRENT_PROCESS->clear();
    lblCLONING_FISCAL_YEAR->clear();
    fraCLONING_FISCAL_YEAR->show();
    // Puts the frame above its siblings, so that it really covers the boxes and buttons it shares
    // the area with.
    fraCLONING_FISCAL_YEAR->raise();
}

// The texts are kept in members, so that DrawProgressTexts can run apart from this call and shows
// the latest ones.
void FiscalYears::SetProgressTexts(const QString& currentProcess, const QString& currentRow, bool paused) {
    msCurrentProcess = currentProcess;
    msCurrentRow = currentRow;
    if (paused) {
        mProgressDrawing.DrawNow();
    } else {
        mProgressDrawing.Changed();
    }
}

void FiscalYears::DrawProgressTexts() {
    lblCURRENT_PROCESS->setText(Lines(msCurrentProcess));
    lblCLONING_FISCAL_YEAR->setText(Lines(msCurrentRow));
    // repaint() paints at once instead of queuing the work for the event loop, to which the click
    // handler does not return until the copy is collected.
    fraCLONING_FISCAL_YEAR->repaint();
}

void FiscalYears::HideProgressFrame() {
    mProgressDrawing.Rest();
    fraCLONING_FISCAL_YEAR->hide();
}

// Meant for a chosen year that is still active: it enables Edit, Remove and Close without looking
// at the stored state. Leaving edit mode makes the next click on Edit start over with opening the
// boxes.
void FiscalYears::RestoreChosenYearCommands() {
    mbEditMode = false;
    txtEDIT_INSTRUCTIONS->hide();
    cmdCREATE->setEnabled(false);
    for (QPushButton* b : {cmdCANCEL, cmdREMOVE, cmdCLOSE_FISCAL_YEAR, cmdEDIT, cmdEXIT}) {
        b->setEnabled(true);
    }
}
