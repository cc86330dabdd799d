#include "help_update/HelpMenu.h"

#include <QPalette>
#include <QWidget>

#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "help_update/HelpTopics.h"
#include "platform/UrlOpener.h"

namespace {

// Red on the roles that paint a combo box's field, whichever way the style draws it (an editable
// box paints its line edit with Base, a closed list with Button).
void PaintRed(QWidget* box) {
    QPalette red = box->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
        red.setColor(QPalette::All, role, QColor(255, 0, 0));
    }
    box->setPalette(red);
}

// Puts a widget's palette back as it was: its own one if it had one, otherwise the inherited one
// again, so that a later change of the window's colours still reaches it.
class PaletteRestorer {
public:
    explicit PaletteRestorer(QWidget* box)
        : mBox(box),
          mOwn(box != nullptr && box->testAttribute(Qt::WA_SetPalette)),
          mSaved(box != nullptr ? box->palette() : QPalette()) {}
    ~PaletteRestorer() {
        if (mBox == nullptr) {
            return;
        }
        if (mOwn) {
            mBox->setPalette(mSaved);
        } else {
            mBox->setPalette(QPalette());
            mBox->setAttribute(Qt::WA_SetPalette, false);
        }
    }
    PaletteRestorer(const PaletteRestorer&) = delete;
    PaletteRestorer& operator=(const PaletteRestorer&) = delete;

private:
    QWidget* mBox;
    bool mOwn;
    QPalette mSaved;
};

void ShowTopicOf(MainWindowServices& services, const char* menuItem) {
    if (const HelpTopic* topic = FindHelpTopic(QLatin1String(menuItem))) {
        ShowHelpTopic(services, *topic);
    }
}

}  // namespace

void ShowHelpTopic(MainWindowServices& services, const HelpTopic& topic) {
    ProgramState& g = G();
    const bool english = IsEnglish();

    QWidget* painted =
        topic.paintedBox != nullptr ? services.SelectionBoxWidget(QLatin1String(topic.paintedBox)) : nullptr;
    const PaletteRestorer restorer(painted);
    if (painted != nullptr) {
        PaintRed(painted);
    }

    // The help layout: the scroll bar and the outline, the taller box below the main window's top.
    MessageRequest request = Inform(ReadHelpText(g.goDatabase.get(), QLatin1String(topic.column), english),
                                    HelpTitle(english), kPictureInforming)
                                 .WithScrollBar()
                                 .WithHelpLayout();
    if (topic.holidayIcon) {
        request.WithPicture(services.IconPath(QStringLiteral("imgUPDATE_HOLIDAYS")));
    }
    ShowMessageBox(request);
}

void mnuHelpOverview_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpOverview");
}
void mnuHelpHowDoIUpdateFiscalYears_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIUpdateFiscalYears");
}
void mnuHelpHowDoIUpdateDepartments_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIUpdateDepartments");
}
void mnuHelpHowDoIUpdateEmployees_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIUpdateEmployees");
}
void mnuHelpHowDoIUpdateCategories_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIUpdateCategories");
}
void mnuHelpHowDoIUpdateEntitlements_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIUpdateEntitlements");
}
void mnuHelpHowDoIUpdateHolidays_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIUpdateHolidays");
}
void mnuHelpHowDoICreateRecords_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoICreateRecords");
}
void mnuHelpHowDoIModifyRecords_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIModifyRecords");
}
void mnuHelpHowDoIRemoveRecords_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIRemoveRecords");
}
void mnuHelpHowDoIBackup_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIBackup");
}
void mnuHelpHowDoIAdditionalDatabase_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIAdditionalDatabase");
}
void mnuHelpHowDoIArchiveRecords_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIArchiveRecords");
}
void mnuHelpHowDoIRelocateDatabase_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIRelocateDatabase");
}
void mnuHelpHowDoIOtherDatabase_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIOtherDatabase");
}
void mnuHelpHowDoINetwork_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoINetwork");
}
void mnuHelpHowDoIReports_Click(MainWindowServices& services, QWidget*) {
    ShowTopicOf(services, "mnuHelpHowDoIReports");
}

void mnuHelpContactUs_Click(MainWindowServices&, QWidget*) {
    const bool english = IsEnglish();
    const QString address = AppSettings().supportAddress;
    // The same message whether no mail program takes the address or the one that took it gives up
    // before its window opens (that one is told later, in the language then in force).
    const auto showFailure = [] {
        const bool inForce = IsEnglish();
        ShowMessageBox(SupportMailFailureText(inForce), SupportMailFailureTitle(inForce), 0, kPictureWarning);
    };
    // The address is a setting: one that could add recipients or fields never reaches the opener.
    if (IsPlainMailAddress(address) && Platform::TheUrlOpener().Open(SupportMailUrl(address, english), showFailure)) {
        return;
    }
    showFailure();
}
