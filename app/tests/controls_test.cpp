#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPixmap>

#include "app/panel.h"
#include "app/rx_label.h"
#include "app/system_colors.h"
#include "app/window_font.h"

using namespace Qt::StringLiterals;

namespace {

QImage render(QWidget& w) { return w.grab().toImage(); }

TEST(WindowFont, ElevenPixelSansAndItsBoldFace) {
    const QFont regular = app::windowFont();
    EXPECT_EQ(regular.pixelSize(), 11);
    EXPECT_FALSE(regular.bold());
    EXPECT_FALSE(regular.family().isEmpty());
    const QFont bold = app::boldWindowFont();
    EXPECT_EQ(bold.pixelSize(), 11);
    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(bold.family(), regular.family());
}

TEST(RxLabel, OpaqueBoldCaptionSizedToItsTextWithTheShadowUpLeft) {
    app::RxLabel label(u"Step 1"_s);
    // Distinct colours, so each drawing pass can be told apart.
    label.setColor(Qt::white);
    label.setShadowColor(Qt::red);
    label.setFontColor(Qt::blue);
    EXPECT_TRUE(label.font().bold());
    QFont crisp = label.font();  // whole pixels only, so the passes can be counted
    crisp.setStyleStrategy(QFont::NoAntialias);
    label.setFont(crisp);
    const QFontMetrics metrics(label.font());
    EXPECT_EQ(label.size(),
              QSize(metrics.horizontalAdvance(u"Step 1"_s) + 1, metrics.height() + 1));

    const QImage image = render(label);
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
    // Where the text is drawn, the shadow pass sits one pixel up and to the left of it.
    int textPixels = 0;
    int shadowPixels = 0;
    int shadowedUpLeft = 0;
    for (int y = 1; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            const QColor upLeft = image.pixelColor(x - 1, y - 1);
            if (upLeft == QColor(Qt::red)) ++shadowPixels;
            if (image.pixelColor(x, y) != QColor(Qt::blue)) continue;
            ++textPixels;
            if (upLeft == QColor(Qt::red) || upLeft == QColor(Qt::blue)) ++shadowedUpLeft;
        }
    }
    EXPECT_GT(textPixels, 20);
    EXPECT_GT(shadowPixels, 0);
    EXPECT_EQ(shadowedUpLeft, textPixels);

    label.setText(u"Step 10"_s);
    EXPECT_EQ(label.width(), metrics.horizontalAdvance(u"Step 10"_s) + 1);
}

TEST(RxLabel, DefaultColoursAreTheStepCaptionsSystemColours) {
    const app::RxLabel label(u"Step 3"_s);
    EXPECT_EQ(label.color(), app::systemColor(app::cl3DLight));
    EXPECT_EQ(label.fontColor(), app::systemColor(app::clActiveCaption));
    EXPECT_EQ(label.shadowColor(), app::systemColor(app::clBtnHighlight));
    EXPECT_EQ(label.shadowSize(), 1);
}

// The outer panel: raised outer bevel, a border of 3, lowered inner bevel, all of width 1.
TEST(Panel, RaisedOuterBevelBorderThenLoweredInnerBevel) {
    app::Panel panel;
    panel.setBevelInner(app::Panel::bvLowered);
    panel.setBorderWidth(3);
    panel.setColor(Qt::gray);
    panel.resize(40, 30);
    EXPECT_EQ(panel.frameWidth(), 5);
    EXPECT_EQ(panel.contentsRect(), QRect(5, 5, 30, 20));

    const QImage image = render(panel);
    const QColor light = app::systemColor(app::clBtnHighlight);
    const QColor shadow = app::systemColor(app::clBtnShadow);
    ASSERT_NE(light, shadow);
    struct Pixel {
        const char* why;
        QPoint at;
        QColor colour;
    };
    const Pixel pixels[] = {
        {"outer bevel, top left", {0, 0}, light},
        {"outer bevel, top edge", {20, 0}, light},
        {"outer bevel, top right corner goes with the bottom right", {39, 0}, shadow},
        {"outer bevel, bottom left corner likewise", {0, 29}, shadow},
        {"outer bevel, bottom right", {39, 29}, shadow},
        {"border", {2, 2}, Qt::gray},
        {"inner bevel, lowered: top left shaded", {4, 4}, shadow},
        {"inner bevel, left edge", {4, 15}, shadow},
        {"inner bevel, bottom right lit", {35, 25}, light},
        {"face", {20, 15}, Qt::gray},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(p.why);
        EXPECT_EQ(image.pixelColor(p.at).rgb(), p.colour.rgb());
    }
}

TEST(Panel, ChildrenStandAtTheirOwnPositions) {
    app::Panel panel;
    panel.setBorderWidth(1);
    QWidget child(&panel);
    child.move(8, 8);
    EXPECT_EQ(child.pos(), QPoint(8, 8));
    EXPECT_EQ(child.mapTo(&panel, QPoint(0, 0)), QPoint(8, 8));
}

}  // namespace
