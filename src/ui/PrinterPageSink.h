#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include "platform/PageSink.h"

class QPrinter;

// The page sink on a printer, or on a PDF file when the printer prints to one. Positions arrive in
// twips from the top left corner of the printable area and are painted at the printer's resolution;
// texts are measured with the printer's own font metrics. A PDF is written under a temporary name
// beside the chosen file, readable by its owner only, and renamed over it by Finish with the
// permissions a file the user creates there gets, so a failed or abandoned print leaves neither a
// partial file nor a damaged old one, and nobody reads a print before it is whole; a chosen name that
// is a device, a pipe or a folder is refused as a failed print, and nothing is written into it or
// renamed over it.
class PrinterPageSink : public PageSink {
public:
    // Opens the job. Throws PageSinkError when the printer or the file cannot be opened.
    explicit PrinterPageSink(QPrinter& printer);
    ~PrinterPageSink() override;
    PrinterPageSink(const PrinterPageSink&) = delete;
    PrinterPageSink& operator=(const PrinterPageSink&) = delete;

    double PaperWidth() const override { return mPaperWidth; }
    double PaperHeight() const override { return mPaperHeight; }
    void SetFont(const PageFont& font) override;
    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Rectangle(double x1, double y1, double x2, double y2) override;
    void Finish() override;
    void Abort() override;
    void LetEventsRun() override;

    // The codes a failure carries: the printer's, and a file's that cannot be written.
    static constexpr int kPrinterError = 482;
    static constexpr int kFileAccessError = 75;

protected:
    void DrawText(double x, double y, const QString& text) override;
    void EndPageNow() override;

private:
    void BeginDrawing();
    void CheckPrinter();
    double Device(double twips) const { return twips * mScale; }
    void Close(bool keep);

    QPrinter& mPrinter;
    QPainter mPainter;
    QFont mQFont;
    QFontMetricsF mMetrics{QFont()};  // of mQFont on the printer
    double mScale = 1;                // device pixels per twip
    double mPaperWidth = 0;
    double mPaperHeight = 0;
    bool mPageEnded = false;
    bool mOpen = false;
    QString mTarget;     // the PDF file chosen; empty when printing on a printer
    QString mTemporary;  // where the PDF is written until Finish
};
