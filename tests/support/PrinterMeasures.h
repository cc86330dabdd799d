#pragma once

#include <QFontMetricsF>
#include <QPrinter>
#include <QString>
#include <map>
#include <tuple>

#include "platform/PageSink.h"
#include "ui/WindowsToolkit.h"

// Text measures in twips as a PDF printer gives them, one set of metrics per font, as the printer
// sink keeps one for the font in effect. For layouts on the recording sink with the real measures.
class PrinterMeasures {
public:
    PrinterMeasures() { mPrinter.setOutputFormat(QPrinter::PdfFormat); }
    double Width(const PageFont& font, const QString& text) {
        return Metrics(font).horizontalAdvance(text) * 1440.0 / mPrinter.resolution();
    }
    double Height(const PageFont& font) { return Metrics(font).height() * 1440.0 / mPrinter.resolution(); }

private:
    const QFontMetricsF& Metrics(const PageFont& f) {
        const auto key = std::make_tuple(f.name, f.size, f.bold, f.italic);
        auto found = mMetrics.find(key);
        if (found == mMetrics.end()) {
            found =
                mMetrics.emplace(key, QFontMetricsF(ProgramFont(f.name, f.size, f.bold, f.italic), &mPrinter)).first;
        }
        return found->second;
    }
    QPrinter mPrinter{QPrinter::HighResolution};
    std::map<std::tuple<QString, double, bool, bool>, QFontMetricsF> mMetrics;
};
