// The selection of department, employee and category on the main window: the three boxes, their
// handlers, the category icons and the icon outline. The rules are SelectionController's; this file
// binds it to the window's combo boxes, menus and views.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <vector>

#include "calendar/AttendanceRecordChecks.h"
#include "calendar/Calendar.h"
#include "calendar/SelectionController.h"
#include "calendar/ZoomedViews.h"
#include "core/ProgramState.h"
#include "ui/ClickLabel.h"
#include "ui/ComboBoxAdapter.h"
#include "ui/OutlineShape.h"
#include "ui/WindowsToolkit.h"

namespace {

class CalendarSelectionHost : public SelectionHost {
public:
    explicit CalendarSelectionHost(Calendar& w) : w(w) {}
    Cursor& SelectionCursor() override { return w.datTolvane(); }
    void UpdateMenuProperties() override { w.UpdateMenuProperties(); }
    void RedrawView() override { w.RedrawSelectionView(); }
    void SetEntitlementsMenuEnabled(bool enabled) override {
        if (QAction* item = w.MenuAction(QStringLiteral("mnuFileUpdateEmployeeEntitlements"))) {
            item->setEnabled(enabled);
        }
    }
    void SetBusy(bool busy) override {
        if (busy) {
            mHourglasses.push_back(std::make_unique<HourglassGuard>());
        } else if (!mHourglasses.empty()) {
            mHourglasses.pop_back();
        }
    }
    void PlaceIconOutline(const QString& iconName) override {
        QWidget* icon = iconName.isEmpty() ? nullptr : w.findChild<ClickLabel*>(iconName);
        if (icon == nullptr) {
            w.shpOUTLINE_IMAGE->hide();
            return;
        }
        w.shpOUTLINE_IMAGE->move(icon->pos());
        w.shpOUTLINE_IMAGE->show();
        w.shpOUTLINE_IMAGE->raise();
    }
    void HideDateZoom() override { w.HideDateZoom(); }
    void ReportError(const QString& operationEnglish, const QString& operationFrench, int code,
                     const QString& description) override {
        w.ShowErrorMessage(operationEnglish, operationFrench, code, description);
    }

private:
    Calendar& w;
    std::vector<std::unique_ptr<HourglassGuard>> mHourglasses;
};

}  // namespace

struct SelectionParts {
    explicit SelectionParts(Calendar& w)
        : host(w),
          departments(w.cboDEPARTMENTS),
          employees(w.cboEMPLOYEES),
          categories(w.cboCATEGORIES),
          controller(host, w.v, departments, employees, categories),
          zoom(std::make_unique<ZoomedViews>()),
          checks(std::make_unique<AttendanceRecordChecks>()) {}
    CalendarSelectionHost host;
    ComboBoxAdapter departments;
    ComboBoxAdapter employees;
    ComboBoxAdapter categories;
    SelectionController controller;
    std::unique_ptr<ZoomedViews> zoom;
    std::unique_ptr<AttendanceRecordChecks> checks;
};

void Calendar::ConnectSelectionBoxes() {
    if (mSelectionParts) {
        return;
    }
    mSelectionParts = std::make_shared<SelectionParts>(*this);
    for (ComboBoxAdapter* box :
         {&mSelectionParts->departments, &mSelectionParts->employees, &mSelectionParts->categories}) {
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
}

SelectionController& Calendar::Selection() {
    ConnectSelectionBoxes();
    return mSelectionParts->controller;
}

SelectionBox& Calendar::DepartmentsBox() {
    ConnectSelectionBoxes();
    return mSelectionParts->departments;
}

SelectionBox& Calendar::EmployeesBox() {
    ConnectSelectionBoxes();
    return mSelectionParts->employees;
}

SelectionBox& Calendar::CategoriesBox() {
    ConnectSelectionBoxes();
    return mSelectionParts->categories;
}

void Calendar::SetZoomedViews(std::unique_ptr<ZoomedViews> views) {
    ConnectSelectionBoxes();
    mSelectionParts->zoom = views ? std::move(views) : std::make_unique<ZoomedViews>();
}

ZoomedViews& Calendar::Zoom() {
    ConnectSelectionBoxes();
    return *mSelectionParts->zoom;
}

void Calendar::SetRecordChecks(std::unique_ptr<AttendanceRecordChecks> checks) {
    ConnectSelectionBoxes();
    mSelectionParts->checks = checks ? std::move(checks) : std::make_unique<AttendanceRecordChecks>();
}

AttendanceRecordChecks& Calendar::RecordChecks() {
    ConnectSelectionBoxes();
    return *mSelectionParts->checks;
}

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

void Calendar::RedrawSelectionView() {
    if (v.mlZoomFirstDate != 0) {
        if (Zoom().WeekViewShown()) {
            Zoom().LoadWeeklyAttendanceRecords();
        } else {
            Zoom().LoadMonthlyAttendanceRecords();
        }
        return;
    }
    LoadAttendanceRecords();
}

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

void Calendar::Icon_MouseMove(const QString& iconName) {
    Selection().Icon_MouseMove(iconName);
}

void Calendar::HighlightSelectedIcon() {
    Selection().HighlightSelectedIcon();
}
