#pragma once

// Text measured with the output device's font metrics, in report units. Widths of
// whole texts are exact; the estimate (a sum of cached character advances) only
// decides whether a fixed-width item needs cutting at its box, so it errs wide.

#include <QFontMetricsF>
#include <QStringView>
#include <memory>
#include <vector>

#include "report/page.h"
#include "report/units.h"

class QPaintDevice;

namespace report {

class TextMetrics {
public:
    TextMetrics(FontTable& fonts, QPaintDevice* device);

    double width(int font, QStringView text);
    double estimatedWidth(int font, QStringView text);
    Mm lineHeight(int font);
    Mm ascent(int font);

private:
    struct Entry {
        std::unique_ptr<QFontMetricsF> metrics;
        double dpiX = 0;  // of the device when the metrics were taken
        Mm lineHeight = 0;
        Mm ascent = 0;
        std::vector<float> advances;  // cached advances of the first code units, -1 unknown
        float widest = 0;
    };
    Entry& entry(int font);

    FontTable& fonts_;
    QPaintDevice* device_;
    std::vector<Entry> entries_;
};

}  // namespace report
