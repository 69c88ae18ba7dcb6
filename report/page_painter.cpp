#include "report/page_painter.h"

#include <QPainter>

#include "report/page.h"

namespace report {

void paintPage(const Page& page, QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    int currentFont = -1;
    QRgb currentPen = 0;
    bool penSet = false;
    for (const PageOp& op : page.ops) {
        switch (op.kind) {
            case PageOp::Kind::Fill:
                painter.fillRect(QRectF(op.x, op.y, op.w, op.h), QColor::fromRgba(op.color));
                break;
            case PageOp::Kind::Frame: {
                // The pen lies inside the rectangle, as the box is measured.
                const double half = op.extra / 2.0;
                painter.setPen(QPen(QColor::fromRgba(op.color), op.extra, Qt::SolidLine,
                                    Qt::SquareCap, Qt::MiterJoin));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(QRectF(op.x + half, op.y + half, op.w - op.extra,
                                        op.h - op.extra));
                penSet = false;
                break;
            }
            case PageOp::Kind::Text:
            case PageOp::Kind::ClippedText: {
                if (op.font != currentFont && page.fonts) {
                    painter.setFont(page.fonts->paintFont(op.font));
                    currentFont = op.font;
                }
                if (!penSet || currentPen != op.color) {
                    painter.setPen(QColor::fromRgba(op.color));
                    currentPen = op.color;
                    penSet = true;
                }
                const QString text = QString::fromRawData(
                    page.chars.constData() + op.textOffset, op.textLength);
                if (op.kind == PageOp::Kind::ClippedText) {
                    painter.save();
                    painter.setClipRect(QRectF(op.x, op.y, op.w, op.h), Qt::IntersectClip);
                    painter.drawText(QPointF(op.x, op.extra), text);
                    painter.restore();
                } else {
                    painter.drawText(QPointF(op.x, op.extra), text);
                }
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace report
