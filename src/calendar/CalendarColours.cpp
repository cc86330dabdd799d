// The main window's colours: the background and the text colour of its labels, kept in the
// database's Configuration row so that every workstation on the same file shows the same.

#include <QLabel>
#include <optional>

#include "calendar/Calendar.h"
#include "core/ConfigurationStore.h"
#include "core/Cursor.h"
#include "core/LanguageRules.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"
#include "ui/WindowsToolkit.h"
#include "views/ZoomedViews.h"

namespace {

constexpr quint32 kSystemWindowText = 0x80000008;

void SetTextColour(QLabel* label, quint32 colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ProgramColor(colour));
    label->setPalette(pal);
}

}  // namespace

// Runs at the main window's load and after another database is connected, when the stored look of
// the window applies afresh: Qt's own dialogs then take the stored language too.
void Calendar::SetColors() {
    LanguageRules::UseQtTranslationFor(G().gsLanguage);
    if (!G().goDatabase) {
        return;
    }
    const ConfigurationStore::Colours stored =
        ConfigurationStore::ReadColours(datTolvane(), LanguageRules::kDefaultBackground, LanguageRules::kDefaultText);
    mlBackColor = stored.background;
    mlTextColor = stored.text;
    PaintColors();
}

void Calendar::PaintColors() {
    QWidget* area = centralWidget();
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, ProgramColor(mlBackColor));
    area->setPalette(pal);

    for (QLabel* label : {lblCATEGORY, lblDEPARTMENT, lblEMPLOYEES, lblANNUAL_TOTAL}) {
        SetTextColour(label, mlTextColor);
    }
    for (const auto& headers : lblWeekday) {
        for (QLabel* header : headers) {
            SetTextColour(header, mlTextColor);
        }
    }
    for (QLabel* title : lblMONTH) {
        SetTextColour(title, mlTextColor);
    }
    Zoom().PaintTextColour(mlTextColor);
}

// A failed store puts back the colours that are stored, so the window never shows what the next
// start will not; the failure goes on to the handler's error message.
void Calendar::SaveColors(quint32 storedBack, quint32 storedText) {
    try {
        ConfigurationStore::WriteColours(datTolvane(), {mlBackColor, mlTextColor});
    } catch (...) {
        mlBackColor = storedBack;
        mlTextColor = storedText;
        PaintColors();
        throw;
    }
}

// A cancelled dialog, like the colour already shown, changes and stores nothing.
void Calendar::mnuViewChangeBackcolor_Click() {
    const quint32 storedBack = mlBackColor;
    const quint32 storedText = mlTextColor;
    const std::optional<quint32> chosen = Platform::TheCommonDialog().ShowColor(mlBackColor);
    if (!chosen || *chosen == mlBackColor) {
        return;
    }
    mlBackColor = *chosen;
    QWidget* area = centralWidget();
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, ProgramColor(mlBackColor));
    area->setPalette(pal);
    SaveColors(storedBack, storedText);
}

void Calendar::mnuViewChangeTextColor_Click() {
    const quint32 storedBack = mlBackColor;
    const quint32 storedText = mlTextColor;
    const std::optional<quint32> chosen = Platform::TheCommonDialog().ShowColor(mlTextColor);
    if (!chosen || *chosen == mlTextColor) {
        return;
    }
    mlTextColor = *chosen;
    SetTextColour(lblDEPARTMENT, mlTextColor);
    SaveColors(storedBack, storedText);
    SetColors();
}

// The zoomed views' labels keep their colour, and the weekday headers show the system's text
// colour until the next SetColors paints them with the stored one.
void Calendar::mnuViewRestoreDefaults_Click() {
    const quint32 storedBack = mlBackColor;
    const quint32 storedText = mlTextColor;
    mlBackColor = LanguageRules::kDefaultBackground;
    mlTextColor = LanguageRules::kDefaultText;
    QWidget* area = centralWidget();
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, ProgramColor(mlBackColor));
    area->setPalette(pal);
    for (QLabel* label : {lblCATEGORY, lblDEPARTMENT, lblEMPLOYEES, lblANNUAL_TOTAL}) {
        SetTextColour(label, mlTextColor);
    }
    for (int block = 0; block < 12; ++block) {
        for (const auto& headers : lblWeekday) {
            SetTextColour(headers[static_cast<size_t>(block)], kSystemWindowText);
        }
        SetTextColour(lblMONTH[static_cast<size_t>(block)], mlTextColor);
    }
    SaveColors(storedBack, storedText);
}
