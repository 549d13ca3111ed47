/*
 * Draws the margin symbols in code: each public function passes a lambda with its shape to symbol,
 * which supplies the canvas and an antialiasing painter.
 */
#include "platform/marker_symbols_qt.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

constexpr int marker_size = 12;

QImage symbol(const std::function<void(QPainter&)>& draw)
{
    QImage image(marker_size, marker_size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this the area around the shape would show
    // whatever was in memory.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

}  // namespace

QImage breakpoint_symbol()
{
    return symbol([](QPainter& p) {
        p.setPen(QPen(QColor(100, 0, 0), 1));
        p.setBrush(QColor(220, 30, 30));
        // The half-pixel inset keeps the 1-wide outline inside the image: centred on 0.5 and 11.5,
        // it covers 0 to 1 and 11 to 12.
        p.drawEllipse(QRectF(0.5, 0.5, marker_size - 1, marker_size - 1));
    });
}

QImage execution_symbol()
{
    return symbol([](QPainter& p) {
        QPainterPath arrow;
        const double m = marker_size;
        // With m at 12 the shaft spans y 3.6 to 8.4, and the head runs from x 6 to its tip at
        // (11.5, 6).
        arrow.moveTo(0.5, m * 0.3);
        arrow.lineTo(m * 0.5, m * 0.3);
        arrow.lineTo(m * 0.5, 0.5);
        arrow.lineTo(m - 0.5, m / 2);
        arrow.lineTo(m * 0.5, m - 0.5);
        arrow.lineTo(m * 0.5, m * 0.7);
        arrow.lineTo(0.5, m * 0.7);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(90, 70, 0), 1));
        p.setBrush(QColor(255, 215, 0));
        p.drawPath(arrow);
    });
}

QImage error_symbol()
{
    return symbol([](QPainter& p) {
        QPainterPath triangle;
        triangle.moveTo(marker_size / 2.0, 0.5);
        triangle.lineTo(marker_size - 0.5, marker_size - 0.5);
        triangle.lineTo(0.5, marker_size - 0.5);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(120, 50, 0), 1));
        p.setBrush(QColor(255, 120, 0));
        p.drawPath(triangle);
        p.setPen(QPen(Qt::black, 1.6));
        // The stroke of the exclamation mark runs from y 3.5 to 7.5, with its dot below at 9.5.
        p.drawLine(QPointF(marker_size / 2.0, 3.5), QPointF(marker_size / 2.0, marker_size - 4.5));
        p.drawPoint(QPointF(marker_size / 2.0, marker_size - 2.5));
    });
}
