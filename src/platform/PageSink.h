#pragma once

#include <QString>

#include "core/ProgramError.h"

// A font as printing asks for it: plain values, so the page layout needs no widget library.
struct PageFont {
    QString name = QStringLiteral("Arial");
    double size = 8;  // points
    bool bold = false;
    bool italic = false;

    bool operator==(const PageFont&) const = default;
};

// A failure of the printer or of the file printed into: its code and text, shown like the export's.
class PageSinkError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// Where a printout goes, in twips, with a current position as a printer keeps one: x to the right
// and y downwards from the top left corner of the printable area. The real sink paints on a
// printer; the test double records what is drawn, so pages are checked without a printer.
//
// Drawing lines and rectangles leaves the current position where it was. Any operation may throw
// PageSinkError; the caller then calls Abort.
class PageSink {
public:
    virtual ~PageSink() = default;

    // The paper in the chosen orientation, in twips.
    virtual double PaperWidth() const = 0;
    virtual double PaperHeight() const = 0;

    virtual void SetFont(const PageFont& font) = 0;
    const PageFont& Font() const { return mFont; }
    // Measures in the font in effect.
    virtual double TextWidth(const QString& text) = 0;
    virtual double TextHeight(const QString& text) = 0;

    double currentX = 0;
    double currentY = 0;

    // Prints at the current position. Without ending the line, x moves past the text; ending it puts
    // x back at 0 and y one line of the current font lower. An empty text ending the line is an
    // empty line.
    void Print(const QString& text, bool endLine);
    void EndLine() { Print(QString(), true); }

    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    virtual void Rectangle(double x1, double y1, double x2, double y2) = 0;
    // Ends the page being drawn; whatever is drawn next goes on a fresh page. The position goes back
    // to (0, 0).
    void EndPage();
    // Ends the print job after the last EndPage (a page begun since then is ended too).
    virtual void Finish() = 0;
    // Gives up the job: nothing of it is kept.
    virtual void Abort() = 0;
    // The window stays alive during a long print: pending events run here.
    virtual void LetEventsRun() {}

protected:
    // Draws a non-empty text with its left edge at x and its top at y.
    virtual void DrawText(double x, double y, const QString& text) = 0;
    virtual void EndPageNow() = 0;
    void KeepFont(const PageFont& font) { mFont = font; }

private:
    PageFont mFont;
};
