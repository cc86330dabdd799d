#pragma once

#include "ui/ModalWindow.h"

#include <memory>

#include "reports/ReportGrid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ReportPrinter;
class ReportTableModel;

// The report window: the title and sub-title (which the user may edit), the report's grid, the
// suggested paper orientation and the Export, Print and Exit buttons. It shows a finished grid that
// a report run hands over (ShowGrid): everything it shows comes from that model, the titles, the
// hint and the orientation included, and the user's edits of the titles go back into it, so that
// printing and the export read the model alone.
//
// It has no close box: Escape and the window manager's close run Exit, which unloads the window.
class Reports : public ModalWindow {
    Q_OBJECT
public:
    // The window opens at the main window's top-left corner; without one it stays where Qt puts it.
    explicit Reports(QWidget* mainWindow = nullptr);
    ~Reports() override;

    // Takes the finished grid and shows it: the title boxes, the hint, the rows, their heights and
    // merged cells, the column widths, the header row and the orientation picture.
    void ShowGrid(ReportGrid grid);
    // Shows the window modally; returns once Exit has unloaded it.
    int ShowModal();

protected:
    void ExitRequested() override { cmdEXIT_Click(); }

private:
    // The tests' read-only view of the window, and the benchmark's refill of its view
    // (tests/support/ReportsProbe.h).
    friend class ReportsProbe;
    friend void RefreshFromGridForBench(Reports& window);

    // Shows the model as it is now (one model reset). ShowGrid does it.
    void RefreshFromGrid();

    // Handlers.
    void Form_Activate();
    void cmdEXIT_Click();
    // Prints the report as it is at the click, titles included, on the printer chosen in the dialog.
    void cmdPrintReport_Click();
    // Saves the report as tab-separated text (a name ending in .txt) or fixed-width text (any other
    // name), after asking for the file and, for an existing one, whether to replace it.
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

    void BuildControls();
    void ConnectHandlers();
    void LoadCaptions();
    void Form_Load();
    void txtTitle_Change(const QString& text);
    void txtSubTitle_Change(const QString& text);
    void SetCommandsEnabled(bool enabled);

    QWidget* mMainWindow = nullptr;
    ReportGrid mGrid;
    ReportTableModel* mModel = nullptr;
    std::unique_ptr<ReportPrinter> mPrinter;
    bool mbUnloaded = false;   // Exit has closed the window
    QString msExportFileName;  // the file chosen by the last export
};
