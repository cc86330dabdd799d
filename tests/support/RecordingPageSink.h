#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/PageSink.h"

// One thing drawn on a page: a text with its top-left corner and font, a line or a rectangle.
struct DrawnItem {
    enum class Kind { Text, Line, Rectangle };
    Kind kind = Kind::Text;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    QString text;
    PageFont font;
};

// A page sink that keeps what is drawn, page by page. By default it measures with a fixed rule
// (100 twips a character at 8 pt, in proportion to the size; a line is 25 twips a point), so that
// every position of a layout can be worked out by hand; a real measurer may be given instead.
class RecordingPageSink : public PageSink {
public:
    using Measurer = std::function<double(const PageFont&, const QString&)>;

    RecordingPageSink(double paperWidth, double paperHeight);
    void SetMeasurers(Measurer width, Measurer height);

    double PaperWidth() const override { return mPaperWidth; }
    double PaperHeight() const override { return mPaperHeight; }
    void SetFont(const PageFont& font) override { KeepFont(font); }
    double TextWidth(const QString& text) override { return mWidth(Font(), text); }
    double TextHeight(const QString& text) override { return mHeight(Font(), text); }
    void Line(double x1, double y1, double x2, double y2) override;
    void Rectangle(double x1, double y1, double x2, double y2) override;
    void Finish() override { finished = true; }
    void Abort() override { aborted = true; }

    // Pages ended so far, then the one being drawn (empty when none was begun).
    std::vector<std::vector<DrawnItem>> pages;
    int endedPages = 0;
    bool finished = false;
    bool aborted = false;

    // The texts of page `page` (0-based) from top to bottom, left to right.
    std::vector<const DrawnItem*> Texts(int page) const;
    // The first text on `page` equal to `text`; nullptr when none.
    const DrawnItem* FindText(int page, const QString& text) const;
    std::vector<const DrawnItem*> Items(int page, DrawnItem::Kind kind) const;

protected:
    void DrawText(double x, double y, const QString& text) override;
    void EndPageNow() override;

private:
    std::vector<DrawnItem>& Current();

    double mPaperWidth;
    double mPaperHeight;
    Measurer mWidth;
    Measurer mHeight;
};
