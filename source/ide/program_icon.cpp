/*
 * Draws the program icon in code, once for each pixel size, and gathers the pictures in one QIcon.
 */
#include "ide/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The design of tarnwick.svg on a 64-unit square, scaled to `size` pixels.
QPixmap chip(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content, so the corners must be cleared.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates, pen widths and the font size are in 64ths of the icon: at 16
    // pixels the 3-unit pen is 0.75 pixels wide.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x3a, 0x80));
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 8, 8);
    const QColor light(0xc8, 0xd4, 0xf0);
    p.setPen(QPen(light, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(12, 12, 40, 40), 3, 3);
    for (int x : {20, 32, 44}) {
        p.drawLine(QLineF(x, 4, x, 12));
        p.drawLine(QLineF(x, 52, x, 60));
    }
    QFont font("monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(12, 12, 40, 40), Qt::AlignCenter, "86");
    return pixmap;
}

}  // namespace

QIcon program_icon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(chip(size));
    return icon;
}
