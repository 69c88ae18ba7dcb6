#include "report/text_metrics.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <cmath>

namespace report {

namespace {
constexpr int kCachedCodeUnits = 0x3000;
}

TextMetrics::TextMetrics(FontTable& fonts, QPaintDevice* device) : fonts_(fonts), device_(device) {}

TextMetrics::Entry& TextMetrics::entry(int font) {
    if (font >= static_cast<int>(entries_.size())) entries_.resize(font + 1);
    Entry& e = entries_[font];
    if (!e.metrics) {
        const QFont deviceFont = FontTable::deviceFont(fonts_.spec(font));
        // The metrics and the resolution they are scaled by are taken together.
        double dpiY = kScreenPixelsPerInch;
        if (device_) {
            e.metrics = std::make_unique<QFontMetricsF>(deviceFont, device_);
            e.dpiX = device_->logicalDpiX();
            dpiY = device_->logicalDpiY();
        } else {
            e.metrics = std::make_unique<QFontMetricsF>(deviceFont);
            const QScreen* screen = QGuiApplication::primaryScreen();
            e.dpiX = screen ? screen->logicalDotsPerInchX() : kScreenPixelsPerInch;
            dpiY = screen ? screen->logicalDotsPerInchY() : kScreenPixelsPerInch;
        }
        e.lineHeight = static_cast<Mm>(std::ceil(fromDevice(e.metrics->height(), dpiY)));
        e.ascent = static_cast<Mm>(std::lround(fromDevice(e.metrics->ascent(), dpiY)));
        e.widest = static_cast<float>(fromDevice(e.metrics->maxWidth(), e.dpiX));
    }
    return e;
}

double TextMetrics::width(int font, QStringView text) {
    if (text.isEmpty()) return 0;
    Entry& e = entry(font);
    const QString raw = QString::fromRawData(text.data(), text.size());
    return fromDevice(e.metrics->horizontalAdvance(raw), e.dpiX);
}

double TextMetrics::estimatedWidth(int font, QStringView text) {
    Entry& e = entry(font);
    if (e.advances.empty()) e.advances.assign(kCachedCodeUnits, -1.0f);
    double sum = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= kCachedCodeUnits) {
            sum += e.widest;
            continue;
        }
        float& advance = e.advances[u];
        if (advance < 0)
            advance = static_cast<float>(fromDevice(e.metrics->horizontalAdvance(c), e.dpiX));
        sum += advance;
    }
    return sum;
}

Mm TextMetrics::lineHeight(int font) { return entry(font).lineHeight; }

Mm TextMetrics::ascent(int font) { return entry(font).ascent; }

}  // namespace report
