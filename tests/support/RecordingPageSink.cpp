/*
 * Keeps each text, line and rectangle in the order drawn, together with the font in effect at that
 * moment. Drawing goes through Current(), which opens a page when the first item lands on it, and
 * EndPageNow() closes that page. The queries hand out pointers into `pages`, so read them once
 * drawing is over: a later item can move the stored ones.
 */
#include "support/RecordingPageSink.h"

#include <algorithm>

// With the default rule, "Total" at 12 pt is 5 * 100 * 12 / 8 = 750 twips wide and 25 * 12 = 300
// twips high.
RecordingPageSink::RecordingPageSink(double paperWidth, double paperHeight)
    : mPaperWidth(paperWidth),
      mPaperHeight(paperHeight),
      mWidth([](const PageFont& font, const QString& text) { return text.size() * 100.0 * font.size / 8.0; }),
      mHeight([](const PageFont& font, const QString&) { return 25.0 * font.size; }) {}

void RecordingPageSink::SetMeasurers(Measurer width, Measurer height) {
    mWidth = std::move(width);
    mHeight = std::move(height);
}

// `pages` holds as many entries as `endedPages`, or one more while a page is open.
std::vector<DrawnItem>& RecordingPageSink::Current() {
    if (static_cast<int>(pages.size()) == endedPages) {
        pages.emplace_back();
    }
    return pages.back();
}

void RecordingPageSink::DrawText(double x, double y, const QString& text) {
    Current().push_back(DrawnItem{DrawnItem::Kind::Text, x, y, x, y, text, Font()});
}

void RecordingPageSink::Line(double x1, double y1, double x2, double y2) {
    Current().push_back(DrawnItem{DrawnItem::Kind::Line, x1, y1, x2, y2, QString(), Font()});
}

void RecordingPageSink::Rectangle(double x1, double y1, double x2, double y2) {
    Current().push_back(DrawnItem{DrawnItem::Kind::Rectangle, x1, y1, x2, y2, QString(), Font()});
}

void RecordingPageSink::EndPageNow() {
    // Opens a page if nothing was drawn, so a blank page still counts and keeps its index.
    Current();
    ++endedPages;
}

std::vector<const DrawnItem*> RecordingPageSink::Items(int page, DrawnItem::Kind kind) const {
    std::vector<const DrawnItem*> items;
    if (page < static_cast<int>(pages.size())) {
        for (const DrawnItem& item : pages[page]) {
            if (item.kind == kind) {
                items.push_back(&item);
            }
        }
    }
    return items;
}

std::vector<const DrawnItem*> RecordingPageSink::Texts(int page) const {
    auto texts = Items(page, DrawnItem::Kind::Text);
    // Texts at the very same position stay in drawing order, so the result is the same on every
    // run.
    std::stable_sort(texts.begin(), texts.end(), [](const DrawnItem* a, const DrawnItem* b) {
        return a->y1 != b->y1 ? a->y1 < b->y1 : a->x1 < b->x1;
    });
    return texts;
}

const DrawnItem* RecordingPageSink::FindText(int page, const QString& text) const {
    for (const DrawnItem* item : Items(page, DrawnItem::Kind::Text)) {
        if (item->text == text) {
            return item;
        }
    }
    return nullptr;
}
