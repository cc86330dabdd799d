/*
 * Lets the administrator enter an employee's annual entitlement and the balance carried from the
 * year before, either for one category given by the caller or by paging through the monitored
 * categories. Loading fills the boxes and sets the Accept caption, which also serves as the create
 * or edit mode. Typing raises a flag, leaving a box turns it into a recalculated total and an
 * unsaved-change mark, and moving on or exiting asks about that mark first. SaveRecord reports
 * failure through miNotSaved, which its callers must test and reset. The qint16 flags use -1 for
 * true and 0 for false.
 */
#include "categories/EmployeeCategories.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "security/SecurityRights.h"
#include "ui/WindowsToolkit.h"

using namespace EntitlementRules;

namespace {

// The window's client area, in twips.
constexpr int kWidth = 8115;
// A twip is 1/1440 of an inch, so at 96 dots per inch 15 twips make a pixel and the 8115 by 5640
// area comes to 541 by 376 pixels.
constexpr int kHeight = 5640;

// Grey of the window, red, dark blue, blue, white and light yellow (&H00BBGGRR).
constexpr quint32 kGrey = 0x00C0C0C0;
constexpr quint32 kRed = 0x000000FF;
constexpr quint32 kDarkBlue = 0x00C00000;
constexpr quint32 kBlue = 0x00FF0000;
constexpr quint32 kWhite = 0x00FFFFFF;
// The lowest byte is red: here blue is C0 and green and red are both FF, which gives a pale
// yellow. Read as ordinary RRGGBB it would be a light cyan.
constexpr quint32 kLightYellow = 0x00C0FFFF;

const QString kSansSerif = QStringLiteral("MS Sans Serif");

// In tab order where a control takes the focus.
constexpr ControlRow kControls[] = {
    {"Shape1", ControlKind::Frame, 45, 45, 8025, 5190, -1, nullptr, nullptr},
    {"shpENTITLEMENT", ControlKind::Frame, 135, 2205, 3885, 2265, -1, nullptr, nullptr},
    {"shpCARRIED_FORWARD", ControlKind::Frame, 4095, 2205, 3885, 2265, -1, nullptr, nullptr},
    {"lblFISCAL_YEAR", ControlKind::Label, 90, 45, 7935, 465, -1, nullptr, nullptr},
    {"lblDEPARTMENT", ControlKind::Label, 90, 585, 1770, 240, -1, "Department", "Département"},
    {"lblFAMILY_NAME", ControlKind::Label, 90, 900, 1770, 240, -1, "Family name:", "Nom de famille:"},
    {"lblFIRST_NAME", ControlKind::Label, 90, 1215, 1770, 240, -1, "First name:", "Prénom:"},
    {"lblEMPLOYEE_ID", ControlKind::Label, 90, 1530, 1770, 240, -1, "Employee ID:", "No d'identification:"},
    {"lblCATEGORY", ControlKind::Label, 90, 1845, 1770, 240, -1, "Category:", "Catégorie:"},
    {"txtDEPARTMENT", ControlKind::TextBox, 1890, 585, 2580, 285, -1, nullptr, nullptr},
    {"txtFAMILY_NAME", ControlKind::TextBox, 1890, 900, 2580, 285, -1, nullptr, nullptr},
    {"txtFIRST_NAME", ControlKind::TextBox, 1890, 1215, 2580, 285, -1, nullptr, nullptr},
    {"txtEMPLOYEE_ID", ControlKind::TextBox, 1890, 1530, 2580, 285, -1, nullptr, nullptr},
    {"txtCATEGORY", ControlKind::TextBox, 1890, 1845, 2580, 285, -1, nullptr, nullptr},
    {"lblANNUAL_ENTITLEMENT", ControlKind::Label, 180, 2250, 3795, 1770, -1, nullptr, nullptr},
    {"txtENTITLEMENT_IN_DAYS", ControlKind::TextBox, 360, 4050, 420, 330, 0, nullptr, nullptr},
    {"txtENTITLEMENT_IN_HOURS", ControlKind::TextBox, 1575, 4050, 420, 330, 1, nullptr, nullptr},
    {"txtENTITLEMENT_IN_MINUTES", ControlKind::TextBox, 2790, 4050, 420, 330, 2, nullptr, nullptr},
    {"lblENTITLEMENT_IN_DAYS", ControlKind::Label, 810, 4095, 735, 330, -1, "Days", "Jours"},
    {"lblENTITLEMENT_IN_HOURS", ControlKind::Label, 2025, 4095, 735, 330, -1, "Hours", "Heures"},
    {"lblENTITLEMENT_IN_MINUTES", ControlKind::Label, 3240, 4095, 735, 330, -1, "Minutes", "Minutes"},
    {"shpENTITLEMENT_IN_DAYS", ControlKind::Frame, 360, 4050, 420, 330, -1, nullptr, nullptr},
    {"lblBALANCE_OF_ENTITLEMENT", ControlKind::Label, 4185, 2250, 3705, 1365, -1, nullptr, nullptr},
    {"txtBALANCE_IN_DAYS", ControlKind::TextBox, 4275, 3645, 420, 330, 3, nullptr, nullptr},
    {"txtBALANCE_IN_HOURS", ControlKind::TextBox, 5490, 3645, 420, 330, 4, nullptr, nullptr},
    {"txtBALANCE_IN_MINUTES", ControlKind::TextBox, 6705, 3645, 420, 330, 5, nullptr, nullptr},
    {"lblBALANCE_IN_DAYS", ControlKind::Label, 4725, 3690, 735, 330, -1, "Days", "Jours"},
    {"lblBALANCE_IN_HOURS", ControlKind::Label, 5940, 3690, 735, 330, -1, "Hours", "Heures"},
    {"lblBALANCE_IN_MINUTES", ControlKind::Label, 7155, 3690, 735, 330, -1, "Minutes", "Minutes"},
    {"shpBALANCE_IN_DAYS", ControlKind::Frame, 4275, 3645, 420, 330, -1, nullptr, nullptr},
    // The owed boxes take the room up to their labels, which the style's indicator needs whole; the
    // labels start 60 twips later than drawn, so that the indicator does not touch their text.
    {"chkOWED_TO_EMPLOYEE", ControlKind::CheckBox, 4185, 4140, 225, 225, 6, nullptr, nullptr},
    {"lblOWED_TO_EMPLOYEE", ControlKind::Label, 4470, 4005, 1575, 420, -1, "Time owed TO employee",
     "Temps dû À l'employé"},
    {"chkOWED_BY_EMPLOYEE", ControlKind::CheckBox, 6075, 4230, 225, 225, 7, nullptr, nullptr},
    {"lblOWED_BY_EMPLOYEE", ControlKind::Label, 6360, 4005, 1575, 420, -1, "Time owed BY employee",
     "Temps dû PAR l'employé"},
    {"lblTOTAL_ENTITLEMENT", ControlKind::Label, 135, 4500, 5505, 330, -1, nullptr, nullptr},
    {"txtTOTAL_ENTITLEMENT", ControlKind::TextBox, 5760, 4500, 2220, 300, -1, nullptr, nullptr},
    {"cmdPREVIOUS_CATEGORY", ControlKind::Button, 135, 4860, 2355, 285, 8, "« Previous category",
     "« Catégorie précédente"},
    {"cmdACCEPT", ControlKind::Button, 2565, 4860, 1050, 285, 9, nullptr, nullptr},
    {"cmdNO_ENTITLEMENT", ControlKind::Button, 3690, 4860, 2040, 285, 10, "No annual entitlement",
     "Aucun temps alloué"},
    {"cmdNEXT_CATEGORY", ControlKind::Button, 5805, 4860, 2175, 285, 11, "Next category »", "Catégorie suivante »"},
    {"cmdEXIT", ControlKind::Button, 2745, 5310, 1725, 285, 12, "Exit", "Quitter"},
    {"lblNEED_HELP", ControlKind::Label, 6120, 5265, 1950, 330, -1, "Need help?", "Besoin d'aide?"},
};

// The labels the callers that ask for a missing entitlement paint white on the red window.
const char* const kPaintedLabels[] = {"lblANNUAL_ENTITLEMENT",
                                      "lblCATEGORY",
                                      "lblDEPARTMENT",
                                      "lblEMPLOYEE_ID",
                                      "lblENTITLEMENT_IN_DAYS",
                                      "lblENTITLEMENT_IN_HOURS",
                                      "lblENTITLEMENT_IN_MINUTES",
                                      "lblFAMILY_NAME",
                                      "lblFIRST_NAME",
                                      "lblFISCAL_YEAR",
                                      "lblTOTAL_ENTITLEMENT"};

// Changes one role in a copy of the widget's palette and sets the copy back, so the other colours
// stay. A Window colour shows on a child widget just when that child fills its own background.
void SetColour(QWidget* w, QPalette::ColorRole role, quint32 colour) {
    QPalette p = w->palette();
    p.setColor(role, ProgramColor(colour));
    w->setPalette(p);
}

// One straight line between two points given in twips, drawn in its bounding box; mouse events go
// through to what lies under it.
class LineShape : public QWidget {
public:
    // Keeps the end points relative to the widget's own corner, because painting uses local
    // coordinates. Line1 runs from (4275, 4005) to (5085, 3555): the box starts at (4275, 3555)
    // and the line goes from (0, 450) to (810, 0), in twips before conversion.
    LineShape(QWidget* parent, const char* name, int x1, int y1, int x2, int y2) : QWidget(parent) {
        setObjectName(QString::fromLatin1(name));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const int left = std::min(x1, x2);
        const int top = std::min(y1, y2);
        // The extra twip covers the end point itself and keeps the box of a level or upright line
        // from having no extent.
        PlaceTwips(this, left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
        mFrom = QPoint(Px(x1 - left), Px(y1 - top));
        mTo = QPoint(Px(x2 - left), Px(y2 - top));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ProgramColor(kBlue), 4));
        p.drawLine(mFrom, mTo);
    }

private:
    QPoint mFrom, mTo;
};

}  // namespace

// The order matters: handlers and captions need the controls, and Form_Load needs all of them.
// Filling the boxes after the handlers are connected does not count as typing, since setText emits
// no textEdited and setChecked emits no clicked.
EmployeeCategories::EmployeeCategories(MainWindowServices& services, const EntitlementRequest& request, QWidget* parent)
    : ModalWindow(parent),
      mServices(services),
      mRequest(request),
      mWho{request.department, request.familyName, request.firstName, request.employeeId} {
    BuildControls();
    ConnectHandlers();
    LoadCaptions();
    Form_Load();
}

// Builds the window in its neutral state: day boxes, their patches and the crossing lines are
// hidden, and the paging buttons are disabled. Form_Load then shows or enables what the request
// calls for.
void EmployeeCategories::BuildControls() {
    setObjectName(QStringLiteral("EmployeeCategories"));
    // A fixed dialog frame without minimise, maximise or close box: it is left through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(kWidth), Px(kHeight));
    setAutoFillBackground(true);
    SetColour(this, QPalette::Window, kGrey);
    setFont(ProgramFont(kSansSerif, 8));

    mControls = BuildFromTable(this, kControls);
    // The pointers are looked up by the names in kControls, so a control renamed in the table must
    // be renamed here as well. The other labels and frames are fetched by name where they are
    // needed.
    txtCATEGORY = mControls.Get<QLineEdit>("txtCATEGORY");
    txtENTITLEMENT_IN_DAYS = mControls.Get<QLineEdit>("txtENTITLEMENT_IN_DAYS");
    txtENTITLEMENT_IN_HOURS = mControls.Get<QLineEdit>("txtENTITLEMENT_IN_HOURS");
    txtENTITLEMENT_IN_MINUTES = mControls.Get<QLineEdit>("txtENTITLEMENT_IN_MINUTES");
    txtBALANCE_IN_DAYS = mControls.Get<QLineEdit>("txtBALANCE_IN_DAYS");
    txtBALANCE_IN_HOURS = mControls.Get<QLineEdit>("txtBALANCE_IN_HOURS");
    txtBALANCE_IN_MINUTES = mControls.Get<QLineEdit>("txtBALANCE_IN_MINUTES");
    chkOWED_TO_EMPLOYEE = mControls.Get<QCheckBox>("chkOWED_TO_EMPLOYEE");
    chkOWED_BY_EMPLOYEE = mControls.Get<QCheckBox>("chkOWED_BY_EMPLOYEE");
    txtTOTAL_ENTITLEMENT = mControls.Get<QLineEdit>("txtTOTAL_ENTITLEMENT");
    cmdPREVIOUS_CATEGORY = mControls.Get<QPushButton>("cmdPREVIOUS_CATEGORY");
    cmdACCEPT = mControls.Get<QPushButton>("cmdACCEPT");
    cmdNO_ENTITLEMENT = mControls.Get<QPushButton>("cmdNO_ENTITLEMENT");
    cmdNEXT_CATEGORY = mControls.Get<QPushButton>("cmdNEXT_CATEGORY");
    cmdEXIT = mControls.Get<QPushButton>("cmdEXIT");
    // This list defines what counts as an amount box: the digit filter, the typing flag, the leave
    // step, the clearing and the zero entry all run over it.
    mAmountBoxes = {txtENTITLEMENT_IN_DAYS, txtENTITLEMENT_IN_HOURS, txtENTITLEMENT_IN_MINUTES,
                    txtBALANCE_IN_DAYS,     txtBALANCE_IN_HOURS,     txtBALANCE_IN_MINUTES};

    // A frame paints its Window colour just when it fills its background. The same holds for the
    // white patches below.
    auto* carried = mControls.Get<QFrame>("shpCARRIED_FORWARD");
    carried->setAutoFillBackground(true);
    SetColour(carried, QPalette::Window, kLightYellow);
    // Each patch has the same place and size as a day box and stands in for it when the employee
    // has no fixed working day.
    for (const char* name : {"shpENTITLEMENT_IN_DAYS", "shpBALANCE_IN_DAYS"}) {
        auto* patch = mControls.Get<QFrame>(name);
        patch->setAutoFillBackground(true);
        SetColour(patch, QPalette::Window, kWhite);
        patch->hide();
    }
    // Created after the patches, so they are stacked above them and stay visible. The window owns
    // them as their parent, and they are found again by object name, which is why no pointer is
    // kept.
    new LineShape(this, "Line1", 4275, 4005, 5085, 3555);
    new LineShape(this, "Line2", 4185, 3465, 5130, 4005);
    new LineShape(this, "Line3", 225, 3870, 1170, 4410);
    new LineShape(this, "Line4", 315, 4410, 1125, 3960);
    for (const char* name : {"Line1", "Line2", "Line3", "Line4"}) {
        findChild<QWidget*>(QString::fromLatin1(name))->hide();
    }

    auto* year = mControls.Get<QLabel>("lblFISCAL_YEAR");
    year->setFont(ProgramFont(QStringLiteral("Times New Roman"), 20.25, true, true));
    SetColour(year, QPalette::WindowText, kDarkBlue);
    const QFont bold = ProgramFont(kSansSerif, 8.25, true);
    for (const char* name :
         {"lblDEPARTMENT", "lblFAMILY_NAME", "lblFIRST_NAME", "lblEMPLOYEE_ID", "lblCATEGORY", "lblANNUAL_ENTITLEMENT",
          "lblENTITLEMENT_IN_DAYS", "lblENTITLEMENT_IN_HOURS", "lblENTITLEMENT_IN_MINUTES", "lblBALANCE_OF_ENTITLEMENT",
          "lblBALANCE_IN_DAYS", "lblBALANCE_IN_HOURS", "lblBALANCE_IN_MINUTES"}) {
        auto* l = mControls.Get<QLabel>(name);
        l->setFont(bold);
        l->setWordWrap(true);
        SetColour(l, QPalette::WindowText, kRed);
    }
    for (const char* name : {"lblANNUAL_ENTITLEMENT", "lblBALANCE_OF_ENTITLEMENT"}) {
        mControls.Get<QLabel>(name)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    for (const char* name : {"lblOWED_TO_EMPLOYEE", "lblOWED_BY_EMPLOYEE"}) {
        auto* l = mControls.Get<QLabel>(name);
        l->setFont(ProgramFont(kSansSerif, 8.25, true, true));
        l->setWordWrap(true);
        SetColour(l, QPalette::WindowText, kRed);
    }
    auto* total = mControls.Get<QLabel>("lblTOTAL_ENTITLEMENT");
    total->setFont(ProgramFont(kSansSerif, 9.75, true, true));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetColour(total, QPalette::WindowText, kRed);
    txtTOTAL_ENTITLEMENT->setFont(ProgramFont(kSansSerif, 9.75, true, true));
    SetColour(txtTOTAL_ENTITLEMENT, QPalette::Text, kRed);
    // The total is calculated from the amount boxes, so it takes neither typing nor focus.
    txtTOTAL_ENTITLEMENT->setReadOnly(true);
    txtTOTAL_ENTITLEMENT->setFocusPolicy(Qt::NoFocus);

    // Runs in step with the names in the loop below: 35 characters for the department and the two
    // names, 20 for the ID. The limit also cuts text set by the program, but that affects the
    // display alone, because saving identifies the employee by mWho.
    const int maxLengths[] = {35, 35, 35, 20};
    int i = 0;
    for (const char* name : {"txtDEPARTMENT", "txtFAMILY_NAME", "txtFIRST_NAME", "txtEMPLOYEE_ID"}) {
        auto* box = mControls.Get<QLineEdit>(name);
        box->setMaxLength(maxLengths[i++]);
        box->setReadOnly(true);
    }
    txtCATEGORY->setReadOnly(true);
    txtCATEGORY->setAlignment(Qt::AlignCenter);
    txtCATEGORY->setFont(ProgramFont(kSansSerif, 9.75, true));
    SetColour(txtCATEGORY, QPalette::Text, kRed);

    for (QLineEdit* box : mAmountBoxes) {
        ApplyKeyFilter(box, KeyFilterValidator::Kind::Digits);
        // Days take at most 3 digits, up to 999. Hours and minutes take 4, up to 9999, so an
        // amount may be typed wholly in minutes.
        box->setMaxLength(box == txtENTITLEMENT_IN_DAYS || box == txtBALANCE_IN_DAYS ? 3 : 4);
        // The filter sees the box losing the focus, which is when AmountBox_LostFocus has to run.
        box->installEventFilter(this);
    }
    txtENTITLEMENT_IN_DAYS->hide();
    txtBALANCE_IN_DAYS->hide();

    for (QPushButton* b : {cmdPREVIOUS_CATEGORY, cmdACCEPT, cmdNO_ENTITLEMENT, cmdNEXT_CATEGORY, cmdEXIT}) {
        b->setFont(ProgramFont(kSansSerif, 8.25, true));
    }
    // Both stay off until the list of categories is known. Form_Load enables Next when there is
    // more than one, and Previous waits for the first move.
    cmdPREVIOUS_CATEGORY->setEnabled(false);
    cmdNEXT_CATEGORY->setEnabled(false);
    mControls.Get<QLabel>("lblNEED_HELP")->hide();
}

void EmployeeCategories::ConnectHandlers() {
    connect(cmdACCEPT, &QPushButton::clicked, this, &EmployeeCategories::cmdAccept_Click);
    connect(cmdNO_ENTITLEMENT, &QPushButton::clicked, this, &EmployeeCategories::cmdNO_ENTITLEMENT_Click);
    connect(cmdNEXT_CATEGORY, &QPushButton::clicked, this, &EmployeeCategories::cmdNEXT_CATEGORY_Click);
    connect(cmdPREVIOUS_CATEGORY, &QPushButton::clicked, this, &EmployeeCategories::cmdPREVIOUS_CATEGORY_Click);
    connect(cmdEXIT, &QPushButton::clicked, this, &EmployeeCategories::cmdEXIT_Click);
    // The clicked signal comes from the user alone, unlike toggled, so setting the other box from
    // code does not call the handler a second time. The box that was clicked goes first and its
    // counterpart second.
    connect(chkOWED_TO_EMPLOYEE, &QCheckBox::clicked, this,
            [this] { chkOWED_Click(chkOWED_TO_EMPLOYEE, chkOWED_BY_EMPLOYEE); });
    connect(chkOWED_BY_EMPLOYEE, &QCheckBox::clicked, this,
            [this] { chkOWED_Click(chkOWED_BY_EMPLOYEE, chkOWED_TO_EMPLOYEE); });
    // A key that passes the filter, or a paste, counts as typing.
    for (QLineEdit* box : mAmountBoxes) {
        // The signal textEdited is not emitted by setText or clear, so loading, clearing or
        // zeroing the boxes leaves the flag alone. The flag is just a note that the total is out
        // of date; the leave step acts on it.
        connect(box, &QLineEdit::textEdited, this, [this] { miKeyPressed = -1; });
    }
}

// Sets the fixed texts once in the language in force. The Accept button has no caption in the
// table, because LoadExistingEntitlement chooses it for each category.
void EmployeeCategories::LoadCaptions() {
    setWindowTitle(Tr2(QStringLiteral("Create, modify, remove, employee entitlements"),
                       QString::fromUtf8("Création, modification, annulation du temps alloué aux employés")));
    ApplyCaptions(mControls, kControls, IsEnglish());
    const QString year = G().gsFiscalYear;
    mControls.Get<QLabel>("lblFISCAL_YEAR")
        ->setText(Tr2(QStringLiteral("Fiscal year: "), QString::fromUtf8("Année fiscale: ")) + year);
    // Both names go into a single arg call, which replaces the two places in one pass. With two
    // chained calls, a first name containing %2 would have part of the second name put into it.
    mControls.Get<QLabel>("lblANNUAL_ENTITLEMENT")
        ->setText(Tr2(QStringLiteral("ANNUAL ENTITLEMENT:\n\nSpecify the amount of time %1 %2 is entitled to for "
                                     "the above category of attendance."),
                      QString::fromUtf8("TEMPS ALLOUÉ ANNUELLEMENT:\n\nSpécifiez la totalité du temps auquel %1 %2 "
                                        "a droit annuellement pour la catégorie ci-haut mentionnée."))
                      .arg(mRequest.firstName, mRequest.familyName));
    mControls.Get<QLabel>("lblBALANCE_OF_ENTITLEMENT")
        ->setText(Tr2(QStringLiteral("BALANCE FROM PREVIOUS FISCAL YEAR:\n\nThis is optional. If the employee had "
                                     "some time left or owed time at the end of the previous fiscal year, you may "
                                     "indicate it here."),
                      QString::fromUtf8("BALANCE RÉSIDUELLE DE L'ANNÉE FISCALE PRÉCÉDENTE:\n\nFacultatif. Si "
                                        "l'employé a terminé l'année fiscale précédente avec un surplus ou un "
                                        "déficit de temps, vous pouvez l'indiquer ici.")));
    mControls.Get<QLabel>("lblTOTAL_ENTITLEMENT")
        ->setText(Tr2(QStringLiteral("Total entitlement, fiscal year %1:"),
                      QString::fromUtf8("Total alloué pour l'année fiscale %1:"))
                      .arg(year));
}

// Decides between the two ways of working. A category in the request fixes the window to it and
// hides the paging buttons; an empty one loads the monitored categories and starts at the first.
void EmployeeCategories::Form_Load() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // The hours of a working day turn days into hours. At 0 the day boxes stay hidden and empty,
    // and the amounts are entered in hours and minutes.
    if (mRequest.hoursPerWorkingDay != 0) {
        txtENTITLEMENT_IN_DAYS->show();
        txtBALANCE_IN_DAYS->show();
    } else {
        // Irregular hours: no working day to count in, the day boxes are crossed out.
        for (const char* name : {"shpENTITLEMENT_IN_DAYS", "shpBALANCE_IN_DAYS", "Line1", "Line2", "Line3", "Line4"}) {
            findChild<QWidget*>(QString::fromLatin1(name))->show();
        }
    }
    mControls.Get<QLineEdit>("txtDEPARTMENT")->setText(mRequest.department);
    mControls.Get<QLineEdit>("txtFAMILY_NAME")->setText(mRequest.familyName);
    mControls.Get<QLineEdit>("txtFIRST_NAME")->setText(mRequest.firstName);
    mControls.Get<QLineEdit>("txtEMPLOYEE_ID")->setText(mRequest.employeeId);
    if (!mRequest.category.isEmpty()) {
        txtCATEGORY->setText(mRequest.category);
        cmdPREVIOUS_CATEGORY->hide();
        cmdNEXT_CATEGORY->hide();
    } else {
        // LoadCategories has already told the user why. A constructor has no return value, so
        // mbShouldShow carries the answer that there is nothing to show.
        if (!LoadCategories()) {
            mbShouldShow = false;
            return;
        }
        // The first element exists here, because LoadCategories answers false for an empty list.
        txtCATEGORY->setText(msMonitoredCategories.front().shownName);
        cmdNEXT_CATEGORY->setEnabled(msMonitoredCategories.size() > 1);
    }
    // Runs once the category is settled, since the lookup goes through ShownCategoryName.
    LoadExistingEntitlement();
    if (mRequest.paintRed) {
        PaintRed();
    }
}

// The listed labels are red or dark blue by default and would be lost on the red window. The texts
// of the carried balance are not in the list, as they lie on the light yellow frame and stay
// readable in red.
void EmployeeCategories::PaintRed() {
    SetColour(this, QPalette::Window, kRed);
    for (const char* name : kPaintedLabels) {
        SetColour(mControls.Get<QLabel>(name), QPalette::WindowText, kWhite);
    }
}

// Turns a missing database into a DatabaseError, so the handlers around the reads and the save
// cover that case as well and no caller has to test the pointer.
Database& EmployeeCategories::Db() {
    if (!G().goDatabase) {
        throw DatabaseError(QStringLiteral("Reading the entitlements"), 0, QStringLiteral("No database is open."));
    }
    return *G().goDatabase;
}

// Returns the answer code of the box. It may be neither Yes nor No, so callers that ask a question
// compare with the exact answer they need.
qint16 EmployeeCategories::Show(const Notice& notice) {
    return ShowMessageBox(Ask(notice.text, notice.title, notice.buttons, notice.picture).WithTimeOut(notice.seconds))
        .code;
}

// Without a fixed category the list is indexed with no range test. The list must have been loaded
// and miShownCategory must lie inside it.
QString EmployeeCategories::ShownCategoryName() const {
    return mRequest.category.isEmpty() ? msMonitoredCategories[miShownCategory].shownName : mRequest.category;
}

// The caption is the stored mode: "Create" and "Créer" both begin with "Cr", while "Edit" and
// "Modifier" do not. A new wording for the button must keep this difference, or saves would run in
// the wrong mode.
bool EmployeeCategories::IsCreateMode() const {
    return cmdACCEPT->text().startsWith(QStringLiteral("Cr"));
}

// Answers true just when at least one category is there to show. A failed reading and an empty
// list each show their own message first, so the caller need not add one.
bool EmployeeCategories::LoadCategories() {
    msMonitoredCategories.clear();
    miShownCategory = 0;
    try {
        msMonitoredCategories = EntitlementStore::ReadMonitoredCategories(Db(), G().gsFiscalYear);
    } catch (const DatabaseError&) {
        msMonitoredCategories.clear();
        Show(CategoryRules::ReadFailed(QStringLiteral("The reading of the monitored categories"),
                                       QString::fromUtf8("La lecture des catégories à contrôler")));
        return false;
    }
    if (msMonitoredCategories.empty()) {
        Show(NoMonitoredCategory());
        return false;
    }
    return true;
}

// Fills the boxes from the stored row and sets the Create or Edit mode. When no row is found the
// boxes are not touched, so they must be empty beforehand, as they are in a new window or after
// ClearEntry.
void EmployeeCategories::LoadExistingEntitlement() {
    std::optional<EntitlementStore::StoredRow> row;
    try {
        row = EntitlementStore::FindRow(Db(), G().gsFiscalYear, mWho, ShownCategoryName());
    } catch (const DatabaseError&) {
        Show(CategoryRules::ReadFailed(QStringLiteral("The reading of the employee's entitlement"),
                                       QString::fromUtf8("La lecture du temps alloué à l'employé")));
        // A save then looks the row up by its key and modifies it when it is there after all.
        cmdACCEPT->setText(Tr2(QStringLiteral("Create"), QString::fromUtf8("Créer")));
        return;
    }
    if (!row) {
        cmdACCEPT->setText(Tr2(QStringLiteral("Create"), QString::fromUtf8("Créer")));
        return;
    }
    cmdACCEPT->setText(Tr2(QStringLiteral("Edit"), QStringLiteral("Modifier")));
    const Amounts annual = SplitHours(row->annual, mRequest.hoursPerWorkingDay);
    txtENTITLEMENT_IN_DAYS->setText(annual.days);
    txtENTITLEMENT_IN_HOURS->setText(annual.hours);
    txtENTITLEMENT_IN_MINUTES->setText(annual.minutes);
    // A carried balance of 0 leaves the three balance boxes empty and both owed boxes unmarked.
    if (row->carried != 0) {
        {
            // While the flag is -1, chkOWED_Click returns at once, so marks set from stored data
            // can neither flip each other nor count as a change. The inner block ends the flag
            // before the amounts are filled in.
            const ScopedFlag<qint16> setting(miSettingOwedBoxes, -1, 0);
            // The sign picks the box: -3.5 hours marks time owed by the employee, 3.5 marks time
            // owed to the employee.
            chkOWED_BY_EMPLOYEE->setChecked(row->carried < 0);
            chkOWED_TO_EMPLOYEE->setChecked(row->carried >= 0);
        }
        const Amounts balance = SplitHours(row->carried, mRequest.hoursPerWorkingDay);
        txtBALANCE_IN_DAYS->setText(balance.days);
        txtBALANCE_IN_HOURS->setText(balance.hours);
        txtBALANCE_IN_MINUTES->setText(balance.minutes);
    }
    CalculateTotalTime();
}

// Takes the texts as they stand, empty ones included. Turning them into hours is left to TotalText
// and Compute, so the shown total and the saved values start from the same entry.
Entry EmployeeCategories::ReadEntry() const {
    Entry e;
    e.entitlement = {txtENTITLEMENT_IN_DAYS->text(), txtENTITLEMENT_IN_HOURS->text(),
                     txtENTITLEMENT_IN_MINUTES->text()};
    e.balance = {txtBALANCE_IN_DAYS->text(), txtBALANCE_IN_HOURS->text(), txtBALANCE_IN_MINUTES->text()};
    e.owedTo = chkOWED_TO_EMPLOYEE->isChecked();
    e.owedBy = chkOWED_BY_EMPLOYEE->isChecked();
    return e;
}

// Updates the display and nothing else; marking the entry as changed is up to the caller, since
// loading a stored row also comes through here.
void EmployeeCategories::CalculateTotalTime() {
    txtTOTAL_ENTITLEMENT->setText(TotalText(ReadEntry(), mRequest.hoursPerWorkingDay));
}

// Runs when an amount box loses the focus and again before the button handlers that save or move
// on. The pending typing flag is used up here, so passing through a box without typing neither
// recalculates nor marks a change, and a second run does no harm.
void EmployeeCategories::AmountBox_LostFocus() {
    const bool allEmpty =
        std::all_of(mAmountBoxes.begin(), mAmountBoxes.end(), [](const QLineEdit* b) { return b->text().isEmpty(); });
    if (allEmpty) {
        txtTOTAL_ENTITLEMENT->clear();
    }
    // Also reached when the user has just emptied the last box: deleting counts as typing, so the
    // total is worked out again and the change is marked for saving.
    if (miKeyPressed == -1) {
        CalculateTotalTime();
        miEntitlementChanged = -1;
        miKeyPressed = 0;
    }
}

// A button can be triggered from the keyboard while the cursor is still in a box or before the
// leave step has run. Without this call the last digits typed would not yet count as a change, and
// SaveFirst would let them go without asking.
void EmployeeCategories::RunFocusedLeaveStep() {
    QWidget* focused = QApplication::focusWidget();
    if (std::find(mAmountBoxes.begin(), mAmountBoxes.end(), focused) != mAmountBoxes.end() || miKeyPressed == -1) {
        AmountBox_LostFocus();
    }
}

// Does its work on the side and passes the event on, so the box still handles its own loss of
// focus.
bool EmployeeCategories::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        std::find(mAmountBoxes.begin(), mAmountBoxes.end(), watched) != mAmountBoxes.end()) {
        AmountBox_LostFocus();
    }
    return ModalWindow::eventFilter(watched, event);
}

// The clicked box already has its new state, and the other takes the opposite. After a click
// exactly one is marked: removing the mark from "owed to" puts it on "owed by". Having neither
// marked comes from loading or ClearEntry, not from a click.
void EmployeeCategories::chkOWED_Click(QCheckBox* clicked, QCheckBox* other) {
    if (miSettingOwedBoxes == -1) {
        return;
    }
    other->setChecked(!clicked->isChecked());
    CalculateTotalTime();
    miEntitlementChanged = -1;
}

// Runs the checks from cheapest to last: user, open year, entry, confirmation, then the write.
// Each way out without a written row sets miNotSaved to -1. A success does not reset it, so a
// caller has to put it back to 0 after reading it.
void EmployeeCategories::SaveRecord() {
    // Only the administrator writes entitlements, and only into an open year.
    if (IsOrdinaryUser()) {
        RefuseRestrictedUser(mServices);
        miNotSaved = -1;
        return;
    }
    // Tests the state held in memory, which spares the user a confirmation that could lead
    // nowhere. The store can still answer YearClosed below if the year was closed in the meantime.
    if (G().giFiscalYearActive == 0) {
        Show(CategoryRules::YearClosed(G().gsFiscalYear));
        miNotSaved = -1;
        return;
    }
    const Entry entry = ReadEntry();
    const Computed values = Compute(entry, mRequest.hoursPerWorkingDay);
    const QString category = txtCATEGORY->text();
    // The check is told whether the save comes from the button for no entitlement, as the entry
    // then consists of zeros on purpose.
    const SaveCheck check =
        CheckSave(entry, values, miNoEntitlement == -1, mRequest.firstName, mRequest.familyName, category);
    if (check.refused) {
        Show(check.notice);
        miNotSaved = -1;
        return;
    }
    // Kept before the write, so the value means something just after a successful save. The
    // callers copy it into mResult after they have tested miNotSaved.
    msngTotalEntitlement = values.total;
    const bool create = IsCreateMode();
    // The button for no entitlement has asked its own question already, so the confirmation is
    // skipped for it. Otherwise anything but Yes, including a box closed without an answer, leaves
    // the row unwritten.
    if (miNoEntitlement != -1 && Show(Confirm(ConfirmationText(create, mRequest.firstName, mRequest.familyName,
                                                               category, entry, values.carried))) != kAnswerCodeYes) {
        miNotSaved = -1;
        return;
    }
    EntitlementStore::SaveResult result;
    try {
        result = EntitlementStore::SaveEntitlement(Db(), G().gsFiscalYear, mWho, ShownCategoryName(), create, values);
    } catch (const DatabaseError&) {
        // A database failure is shown with the message that fits the attempt: the row could not be
        // added, or the row to modify was not found.
        result = create ? EntitlementStore::SaveResult::SourceGone : EntitlementStore::SaveResult::RowGone;
    }
    switch (result) {
        case EntitlementStore::SaveResult::Written:
            // Clears the mark so that moving on or exiting does not ask again about a saved entry.
            // This is the one case that returns; the others break out to the failure mark below
            // the switch.
            miEntitlementChanged = 0;
            return;
        case EntitlementStore::SaveResult::YearClosed:
            Show(CategoryRules::YearClosed(G().gsFiscalYear));
            break;
        case EntitlementStore::SaveResult::RowGone:
            Show(RowNotFound());
            break;
        case EntitlementStore::SaveResult::SourceGone:
            Show(AddFailed());
            break;
    }
    miNotSaved = -1;
}

// Answers whether the caller may leave the present entry. True means nothing was changed, the
// change was saved, or the user let it go; after No the change mark remains until the caller
// clears the entry.
bool EmployeeCategories::SaveFirst() {
    if (miEntitlementChanged != -1) {
        return true;
    }
    // Yes saves and No lets the change go; a box closed without a button does neither, and the
    // entry stays on screen as it was.
    const qint16 answer = Show(EntitlementRules::SaveFirst());
    if (answer != kAnswerCodeYes && answer != kAnswerCodeNo) {
        return false;
    }
    if (answer == kAnswerCodeYes) {
        SaveRecord();
        // The save was refused or failed and the user has seen why. The flag is reset for the next
        // attempt, and false keeps the entry on screen.
        if (miNotSaved == -1) {
            miNotSaved = 0;
            return false;
        }
        miEntitlementChanged = 0;
        mResult = {true, msngTotalEntitlement};
    }
    return true;
}

// Empties the boxes and puts both owed marks off, then drops the typing and change flags, so that
// the next category starts without a trace of this one.
void EmployeeCategories::ClearEntry() {
    {
        const ScopedFlag<qint16> setting(miSettingOwedBoxes, -1, 0);
        chkOWED_TO_EMPLOYEE->setChecked(false);
        chkOWED_BY_EMPLOYEE->setChecked(false);
    }
    for (QLineEdit* box : mAmountBoxes) {
        box->clear();
    }
    txtTOTAL_ENTITLEMENT->clear();
    miEntitlementChanged = 0;
    miKeyPressed = 0;
}

// The position must lie inside the list; the callers test that. Clearing comes before loading,
// because a category without a row would otherwise show the amounts of the one before, and the
// position is set before loading because the lookup uses it.
void EmployeeCategories::MoveTo(int position) {
    ClearEntry();
    miShownCategory = position;
    LoadExistingEntitlement();
    txtCATEGORY->setText(msMonitoredCategories[miShownCategory].shownName);
    // With three categories, position 2 gives 2 + 1 < 3, which is false, so Next goes off while
    // Previous stays on. At position 0 it is the other way round.
    cmdNEXT_CATEGORY->setEnabled(miShownCategory + 1 < static_cast<int>(msMonitoredCategories.size()));
    cmdPREVIOUS_CATEGORY->setEnabled(miShownCategory > 0);
}

void EmployeeCategories::cmdNEXT_CATEGORY_Click() {
    const Busy busy(*this);
    RunFocusedLeaveStep();
    // The question about unsaved changes comes first, and the range test covers a call on the last
    // category. The size is cast to int so that both sides of the comparison are signed.
    if (!SaveFirst() || miShownCategory + 1 >= static_cast<int>(msMonitoredCategories.size())) {
        return;
    }
    MoveTo(miShownCategory + 1);
}

// Mirrors the step forward: finish the box being typed in, settle unsaved changes, then move
// unless the first category is showing.
void EmployeeCategories::cmdPREVIOUS_CATEGORY_Click() {
    const Busy busy(*this);
    RunFocusedLeaveStep();
    if (!SaveFirst() || miShownCategory == 0) {
        return;
    }
    MoveTo(miShownCategory - 1);
}

// Saves whether or not something was changed. With a fixed category a successful save hands the
// total to the caller and closes the window; when paging, the window stays open on the same
// category.
void EmployeeCategories::cmdAccept_Click() {
    const Busy busy(*this);
    RunFocusedLeaveStep();
    SaveRecord();
    if (miNotSaved == -1) {
        miNotSaved = 0;
        return;
    }
    if (!mRequest.category.isEmpty()) {
        mResult = {true, msngTotalEntitlement};
        Close();
    }
}

void EmployeeCategories::cmdNO_ENTITLEMENT_Click() {
    const Busy busy(*this);
    if (Show(ConfirmNoEntitlement(mRequest.firstName, mRequest.familyName, txtCATEGORY->text())) != kAnswerCodeYes) {
        return;
    }
    // SaveRecord reads the boxes, so the zeros must be in place before it runs. They remain on
    // screen if the save is then refused. The day boxes are set as well, even when they are
    // hidden.
    for (QLineEdit* box : mAmountBoxes) {
        box->setText(QStringLiteral("0"));
    }
    // Drops typing that was still pending, as the zeros have replaced it and leaving a box must
    // not mark a new change.
    miKeyPressed = 0;
    {
        // The flag holds for this one save and falls back to 0 at the end of the block, also if an
        // exception passes through, so a later ordinary save asks for confirmation again.
        const ScopedFlag<qint16> noEntitlement(miNoEntitlement, -1, 0);
        SaveRecord();
    }
    if (miNotSaved == -1) {
        miNotSaved = 0;
        return;
    }
    if (!mRequest.category.isEmpty()) {
        mResult = {true, msngTotalEntitlement};
        Close();
    }
}

// Leaves the window open when the question is left unanswered or the save does not succeed.
// Otherwise the entry and its flags are cleared before closing, so nothing is left pending.
void EmployeeCategories::cmdEXIT_Click() {
    const Busy busy(*this);
    RunFocusedLeaveStep();
    if (!SaveFirst()) {
        return;
    }
    ClearEntry();
    miShownCategory = 0;
    Close();
}
