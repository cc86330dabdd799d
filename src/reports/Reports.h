#pragma once

#include "ui/ModalWindow.h"

#include "reports/ReportGrid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ReportTableModel;

// The report window: the title and sub-title (which the user may edit), the report's grid, the
// suggested paper orientation and the Export, Print and Exit buttons. It owns the report's model: a
// generator fills Grid() while the window is loaded and hidden, then shows it through ShowModal(),
// which fills the view once from the model. Printing and the export read the model, the title and
// sub-title as the user left them included.
//
// It has no close box: Escape and the window manager's close run Exit, which unloads the window.
class Reports : public ModalWindow {
    Q_OBJECT
public:
    // The window opens at the main window's top-left corner; without one it stays where Qt puts it.
    explicit Reports(QWidget* mainWindow = nullptr);
    ~Reports() override;

    ReportGrid& Grid() { return mGrid; }
    const ReportGrid& Grid() const { return mGrid; }

    // -1 suggests portrait paper, 0 landscape. The generator sets it before showing the window; it
    // drives the orientation picture, and the model's `portrait` follows it when the window shows.
    qint16 miPortrait = 0;

    // Fills the view from the model, sizes the orientation picture and shows the window modally;
    // returns once Exit has unloaded it.
    int ShowModal();
    // Shows the model as it is now: the title boxes, the rows, their heights and merged cells, the
    // column widths and the header row (one model reset). ShowModal does it.
    void RefreshFromGrid();
    // Exit has closed the window: the next report loads a fresh one.
    bool IsUnloaded() const { return mbUnloaded; }

    // Handlers.
    void Form_Activate();
    void cmdEXIT_Click();
    // Printing and the export of the report come later; the buttons do nothing until then.
    void cmdPrintReport_Click();
    void cmdExportResults_Click();

    // Controls.
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtSubTitle = nullptr;
    QLabel* imgCustomizeTitles = nullptr;
    QLabel* lblCustomizeTitles = nullptr;
    QTableView* flxgrdReport = nullptr;
    QLabel* lblSuggestedPaperOrientation = nullptr;
    QLabel* imgPrintSettings = nullptr;
    QLabel* imgOrientation = nullptr;
    QPushButton* cmdExportResults = nullptr;
    QPushButton* cmdPrintReport = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void ExitRequested() override { cmdEXIT_Click(); }

private:
    void BuildControls();
    void ConnectHandlers();
    void LoadCaptions();
    void Form_Load();
    void txtTitle_Change(const QString& text);
    void txtSubTitle_Change(const QString& text);

    QWidget* mMainWindow = nullptr;
    ReportGrid mGrid;
    ReportTableModel* mModel = nullptr;
    bool mbUnloaded = false;
};
