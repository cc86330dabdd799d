// The selection of department, employee and category on the main window: the three boxes, their
// handlers, the category icons and the icon outline. The rules are SelectionController's; this file
// binds it to the window's combo boxes, menus and views.

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "calendar/Calendar.h"
#include "calendar/SelectionController.h"
#include "calendar/TypedNameCheck.h"
#include "core/ProgramState.h"
#include "organisation/OrganisationMenu.h"
#include "records/AttendanceRecordChecks.h"
#include "records/PickedDateChecks.h"
#include "ui/ClickLabel.h"
#include "ui/ComboBoxAdapter.h"
#include "ui/OutlineShape.h"
#include "ui/WindowsToolkit.h"
#include "views/ZoomedViews.h"

namespace {

// Leaving the department or category box runs its typed-name check. Opening the box's list, a menu
// or another window is not leaving it.
class LeaveBoxWatcher : public QObject {
public:
    // The watcher is a child of the box it is made for, so Qt deletes it together with that box
    // and no other owner is needed.
    LeaveBoxWatcher(QObject* parent, std::function<void()> check) : QObject(parent), mCheck(std::move(check)) {}
    // The check runs before the event is passed on. The base class filter returns false, so the
    // watched widget still receives its own focus event afterwards.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Tabbing away or clicking another control carries a different reason and runs the
            // check. Without these exclusions, dropping the list down would already look up a
            // half-typed name.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::MenuBarFocusReason) {
                mCheck();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> mCheck;
};

}  // namespace

// The selection's parts and the hosts through which they reach the window; the hosts, nested here,
// share the parts' access to the window's own steps.
struct SelectionParts {
    // Turns the controller's requests into calls on the window. It holds the window by reference,
    // so the window must outlive it.
    class CalendarSelectionHost : public SelectionHost {
    public:
        explicit CalendarSelectionHost(Calendar& w) : w(w) {}
        Cursor& SelectionCursor() override { return Services().datTolvane(); }
        void UpdateMenuProperties() override { Services().UpdateMenuProperties(); }
        void RedrawView() override { w.RedrawSelectionView(); }
        void SetEntitlementsMenuEnabled(bool enabled) override {
            // A menu item that cannot be found is passed over, so the request then has no effect.
            if (QAction* item = w.MenuAction(QStringLiteral("mnuFileUpdateEmployeeEntitlements"))) {
                item->setEnabled(enabled);
            }
        }
        // Busy requests nest: each true adds a guard and each false drops the latest. After true,
        // true, false one guard is still held; a false with none held does nothing. Guards left
        // over go when the host is destroyed.
        void SetBusy(bool busy) override {
            if (busy) {
                mHourglasses.push_back(std::make_unique<HourglassGuard>());
            } else if (!mHourglasses.empty()) {
                mHourglasses.pop_back();
            }
        }
        // An empty name and a name that matches no icon have the same result: the outline is
        // hidden.
        void PlaceIconOutline(const QString& iconName) override {
            QWidget* icon = iconName.isEmpty() ? nullptr : w.findChild<ClickLabel*>(iconName);
            auto* outline = w.findChild<OutlineShape*>(QStringLiteral("shpOUTLINE_IMAGE"));
            if (icon == nullptr) {
                outline->hide();
                return;
            }
            // A widget's position is relative to its parent, so the outline lands on the icon only
            // while both have the same parent.
            outline->move(icon->pos());
            outline->show();
            // Raising puts the outline above its siblings; otherwise the icon could cover it.
            outline->raise();
        }
        void HideDateZoom() override { Services().HideDateZoom(); }
        void ReportError(const QString& operationEnglish, const QString& operationFrench, int code,
                         const QString& description) override {
            w.ShowErrorMessage(operationEnglish, operationFrench, code, description);
        }

    private:
        // Views the window as its MainWindowServices base, so that names are looked up and access
        // is checked in that class and not in Calendar.
        MainWindowServices& Services() { return w; }

        Calendar& w;
        std::vector<std::unique_ptr<HourglassGuard>> mHourglasses;
    };

    class CalendarTypedNameHost : public TypedNameHost {
    public:
        explicit CalendarTypedNameHost(Calendar& w) : w(w) {}
        void RunDepartmentsItem() override { mnuFileUpdateDepartments_Click(w, &w); }
        void RunCategoriesItem() override { mnuFileUpdateCategories_Click(w, &w); }
        void UpdateMenuProperties() override { static_cast<MainWindowServices&>(w).UpdateMenuProperties(); }
        void ReportError(const QString& operationEnglish, const QString& operationFrench, int code,
                         const QString& description) override {
            w.ShowErrorMessage(operationEnglish, operationFrench, code, description);
        }

    private:
        Calendar& w;
    };

    // Members are built in the order of their declaration below, not in the order of this list.
    // The host and the three adapters must stay declared before the controller, and typedHost
    // before typed, because each is handed over as a finished object.
    explicit SelectionParts(Calendar& w)
        : host(w),
          departments(w.cboDEPARTMENTS),
          employees(w.cboEMPLOYEES),
          categories(w.cboCATEGORIES),
          controller(host, w.v, departments, employees, categories),
          zoom(std::make_unique<ZoomedViews>()),
          checks(std::make_unique<AttendanceRecordChecks>()),
          typedHost(w),
          typed(typedHost, w.v, departments, categories) {}
    CalendarSelectionHost host;
    ComboBoxAdapter departments;
    ComboBoxAdapter employees;
    ComboBoxAdapter categories;
    SelectionController controller;
    // This pointer and checks are never left null: both start with a default object, and their
    // setters replace a null argument with a new default. That is why they are dereferenced
    // without a test.
    std::unique_ptr<ZoomedViews> zoom;
    std::unique_ptr<AttendanceRecordChecks> checks;
    CalendarTypedNameHost typedHost;
    TypedNameCheck typed;
};

// Builds the parts and wires the boxes on first use. The accessors below call it each time, and
// the early return keeps the signals from being connected twice, which would run each handler
// twice for one click.
void Calendar::ConnectSelectionBoxes() {
    if (mSelectionParts) {
        return;
    }
    // The parts are stored before any signal is connected, because the focus handlers reach the
    // typed-name check through this member.
    mSelectionParts = std::make_shared<SelectionParts>(*this);
    for (ComboBoxAdapter* box :
         {&mSelectionParts->departments, &mSelectionParts->employees, &mSelectionParts->categories}) {
        // The lambdas below keep the raw adapter pointer, so the parts must stay alive and in
        // place while the connections exist. Replacing the zoomed views or the record checks does
        // not move the adapters.
        QComboBox* combo = box->Box();
        // Choosing a row: Qt has put its text in the box already.
        connect(combo, &QComboBox::activated, this, [this, box](int) {
            if (v.miExitAllProcedures == -1) {
                return;
            }
            Trapped(QStringLiteral("changing the selection"), QString::fromUtf8("le programme changeait la sélection"),
                    [box] { box->RunClick(); });
        });
        // Typing: only the user's edits, never the program's own texts.
        if (QLineEdit* edit = combo->lineEdit()) {
            connect(edit, &QLineEdit::textEdited, this, [this, box](const QString&) {
                if (v.miExitAllProcedures == -1) {
                    return;
                }
                Trapped(QStringLiteral("changing the selection"),
                        QString::fromUtf8("le programme changeait la sélection"), [box] { box->RunChange(); });
            });
        }
    }
    // Typed names: no completion (it would turn a new name into an existing one); the name filter, the
    // hash allowed, on typed and pasted text alike.
    for (QComboBox* combo : {cboDEPARTMENTS, cboCATEGORIES}) {
        // The employee box is not in this loop, so its completer and its typing are left as they
        // were.
        combo->setCompleter(nullptr);
        if (QLineEdit* edit = combo->lineEdit()) {
            ApplyKeyFilter(edit, KeyFilterValidator::Kind::Name);
        }
    }
    // Takes the handler as a member pointer so that one lambda serves both boxes. The same watcher
    // is installed on the box and on its edit field, so focus lost by either one is noticed.
    auto watch = [this](QComboBox* combo, void (Calendar::*check)()) {
        auto* watcher = new LeaveBoxWatcher(combo, [this, check] { (this->*check)(); });
        combo->installEventFilter(watcher);
        if (QLineEdit* edit = combo->lineEdit()) {
            edit->installEventFilter(watcher);
        }
    };
    // The employee box gets no watcher, since the typed-name check is built on the departments and
    // categories boxes alone.
    watch(cboDEPARTMENTS, &Calendar::cboDEPARTMENTS_LostFocus);
    watch(cboCATEGORIES, &Calendar::cboCATEGORIES_LostFocus);
}

// Uses mSelectionParts without a test: the watcher that calls this is installed only after the
// parts exist. A call from elsewhere needs ConnectSelectionBoxes first.
void Calendar::cboDEPARTMENTS_LostFocus() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    Trapped(QStringLiteral("looking up the department typed"), QString::fromUtf8("le département tapé était recherché"),
            [this] { mSelectionParts->typed.cboDEPARTMENTS_LostFocus(); });
}

void Calendar::cboCATEGORIES_LostFocus() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    Trapped(QStringLiteral("looking up the category typed"), QString::fromUtf8("la catégorie tapée était recherchée"),
            [this] { mSelectionParts->typed.cboCATEGORIES_LostFocus(); });
}

// In an editable box this is the text as typed, which need not match any row of the list.
QString Calendar::DepartmentBoxText() const {
    return cboDEPARTMENTS->currentText();
}

QString Calendar::CategoryBoxText() const {
    return cboCATEGORIES->currentText();
}

int Calendar::DepartmentListCount() const {
    return cboDEPARTMENTS->count();
}

void Calendar::DisableEmployeeCommands() {
    if (QAction* item = MenuAction(QStringLiteral("mnuFileUpdateEmployeeEntitlements"))) {
        item->setEnabled(false);
    }
    cmdCREATE_RECORDS->setEnabled(false);
}

// The way to the controller for the rest of the window. Going through the connection step means
// that a loader may be called before anything else has built the parts.
SelectionController& Calendar::Selection() {
    ConnectSelectionBoxes();
    return mSelectionParts->controller;
}

SelectionBox& Calendar::CategoriesBox() {
    ConnectSelectionBoxes();
    return mSelectionParts->categories;
}

// Takes ownership, and a null argument puts the default views back. The former views are destroyed
// here, so a reference obtained earlier from Zoom() must not be used afterwards.
void Calendar::SetZoomedViews(std::unique_ptr<ZoomedViews> views) {
    ConnectSelectionBoxes();
    mSelectionParts->zoom = views ? std::move(views) : std::make_unique<ZoomedViews>();
}

// A const caller cannot build the parts, so until they exist it gets one shared default object
// instead.
const ZoomedViews& Calendar::Zoom() const {
    static const ZoomedViews none;
    return mSelectionParts ? *mSelectionParts->zoom : none;
}

void Calendar::LoadZoomOnMonthImages() {
    Zoom().LoadZoomOnMonthImages();
}

// Being const, this uses the const Zoom(), so asking for the bounds never builds the parts or
// connects the boxes.
ZoomedMonthBounds Calendar::ZoomedMonth() const {
    return Zoom().ZoomedMonth();
}

ZoomedViews& Calendar::Zoom() {
    ConnectSelectionBoxes();
    return *mSelectionParts->zoom;
}

// Ownership works as in SetZoomedViews: the old checks are destroyed, and null brings back the
// default ones.
void Calendar::SetRecordChecks(std::unique_ptr<AttendanceRecordChecks> checks) {
    ConnectSelectionBoxes();
    mSelectionParts->checks = checks ? std::move(checks) : std::make_unique<AttendanceRecordChecks>();
}

AttendanceRecordChecks& Calendar::RecordChecks() {
    ConnectSelectionBoxes();
    return *mSelectionParts->checks;
}

// The weekday flags are passed by address with Sunday first, so index 0 is Sunday and index 6 is
// Saturday. Changing the order would apply a flag to the wrong day.
PickedDateState Calendar::PickState() {
    return {mGrid,
            v.miClickedCell,
            {&v.miWorksSunday, &v.miWorksMonday, &v.miWorksTuesday, &v.miWorksWednesday, &v.miWorksThursday,
             &v.miWorksFriday, &v.miWorksSaturday},
            v.miStopProcess,
            v.miGroupWarningShown};
}

// The loaders forward without testing miExitAllProcedures, unlike the click handlers below, so a
// caller that must respect the flag has to test it.
void Calendar::LoadDepartments() {
    Selection().LoadDepartments();
}
void Calendar::LoadEmployees() {
    Selection().LoadEmployees();
}
void Calendar::LoadCategories() {
    Selection().LoadCategories();
}
void Calendar::LoadEmployeeInfo() {
    Selection().LoadEmployeeInfo();
}

// Calls the controller directly, without the Trapped wrapper used for the box's own signal, so an
// exception raised on the way reaches the caller.
void Calendar::cboDEPARTMENTS_Click() {
    if (v.miExitAllProcedures != -1) {
        Selection().cboDEPARTMENTS_Click();
    }
}

void Calendar::cboEMPLOYEES_Change() {
    if (v.miExitAllProcedures != -1) {
        Selection().cboEMPLOYEES_Change();
    }
}

void Calendar::cboEMPLOYEES_Click() {
    if (v.miExitAllProcedures != -1) {
        Selection().cboEMPLOYEES_Click();
    }
}

void Calendar::cboCATEGORIES_Click() {
    if (v.miExitAllProcedures != -1) {
        Selection().cboCATEGORIES_Click();
    }
}

// A first zoom date other than 0 means that a month or one of its weeks is shown. Only that view
// is reloaded then; the year's records are loaded only when nothing is zoomed.
void Calendar::RedrawSelectionView() {
    if (mlZoomFirstDate() != 0) {
        if (Zoom().WeekViewShown()) {
            Zoom().LoadWeeklyAttendanceRecords();
        } else {
            Zoom().LoadMonthlyAttendanceRecords();
        }
        return;
    }
    LoadAttendanceRecords();
}

// The category name is read from the program state at the moment of the click, so a changed name
// is followed without reconnecting the icon.
void Calendar::imgVACATION_Click() {
    if (v.miExitAllProcedures != -1) {
        Selection().ChooseIconCategory(G().gsVacation);
    }
}

void Calendar::imgSICK_Click() {
    if (v.miExitAllProcedures != -1) {
        Selection().ChooseIconCategory(G().gsSick);
    }
}

void Calendar::imgDOCTOR_Click() {
    if (v.miExitAllProcedures != -1) {
        Selection().ChooseIconCategory(G().gsDoctorAppointments);
    }
}

void Calendar::imgPERSONAL_TIME_Click() {
    if (v.miExitAllProcedures != -1) {
        Selection().ChooseIconCategory(G().gsPersonalTime);
    }
}

// Pointer moves and the highlight below are passed on even while miExitAllProcedures is set,
// unlike the icon clicks.
void Calendar::Icon_MouseMove(const QString& iconName) {
    Selection().Icon_MouseMove(iconName);
}

void Calendar::HighlightSelectedIcon() {
    Selection().HighlightSelectedIcon();
}
