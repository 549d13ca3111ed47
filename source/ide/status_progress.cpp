#include "ide/status_progress.h"

#include <QPainter>

double twips_to_pixels(double twips, double dpi) { return twips * dpi / 1440.0; }
double pixels_to_twips(double pixels, double dpi) { return pixels * 1440.0 / dpi; }

StatusProgress::StatusProgress(QWidget* parent) : QWidget(parent)
{
    setObjectName("picProgressHolder");
    setMinimumHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

float StatusProgress::width_twips() const
{
    return static_cast<float>(pixels_to_twips(width(), logicalDpiX()));
}

float StatusProgress::height_twips() const
{
    return static_cast<float>(pixels_to_twips(height(), logicalDpiY()));
}

void StatusProgress::show_EMPTY_progress_bar()
{
    x_ = kEdge;
    update();
}

void StatusProgress::updatePROGRESS(float fStep)
{
    x_ += fStep;
    update();
}

void StatusProgress::show_FULL_progress_bar()
{
    x_ = usable_width();
    updatePROGRESS(0);
}

void StatusProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (x_ <= kEdge) return;
    const double left = twips_to_pixels(kEdge, logicalDpiX());
    const double top = twips_to_pixels(kEdge, logicalDpiY());
    const double right = twips_to_pixels(x_, logicalDpiX());
    const double bottom = twips_to_pixels(bottom_edge(), logicalDpiY());
    p.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), QColor(0, 0, 255));
}
