#pragma once

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <utility>

#include "support/StandInCalendar.h"

// The main window as the report commands see it: a real widget to enable and disable, the captions
// of the menu items a test gives, and every call noted.
class ReportingMainWindow : public StandInCalendar {
public:
    explicit ReportingMainWindow(QHash<QString, QString> menuCaptions = {}) : captions(std::move(menuCaptions)) {}

    QMainWindow window;
    QStringList calls;
    QHash<QString, QString> captions;

    void SetBusyPointer(bool busy) override { calls << (busy ? "hourglass" : "normal pointer"); }
    void ShowProgress(const QString& text) override { calls << "progress " + text; }
    void HideProgress() override { calls << "progress hidden"; }
    void SetMainWindowEnabled(bool enabled) override {
        window.setEnabled(enabled);
        calls << (enabled ? "enabled" : "disabled");
    }
    QString MenuCaption(const QString& name) const override { return captions.value(name); }
    QWidget* DialogParent() override { return &window; }
};
