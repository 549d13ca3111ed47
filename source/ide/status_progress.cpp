/*
 * Draws a bar whose position x_ is kept in scale units, not pixels. The methods that move it
 * change x_ and request a repaint; paintEvent then converts x_ with the current size.
 */
#include "ide/status_progress.h"

#include <QPainter>
#include <algorithm>

#include "settings/window_placement_qt.h"

StatusProgress::StatusProgress(QWidget* parent) : QWidget(parent)
{
    setObjectName("picProgressHolder");
    setMinimumHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

float StatusProgress::width_twips() const
{
    return static_cast<float>(pixels_to_twips(width(), *this));
}

float StatusProgress::height_twips() const
{
    return static_cast<float>(pixels_to_twips(height(), *this));
}

void StatusProgress::show_empty_progress_bar()
{
    x_ = kEdge;
    update();
}

void StatusProgress::updatePROGRESS(float fStep)
{
    x_ += fStep;
    update();
}

void StatusProgress::show_full_progress_bar()
{
    x_ = usable_width();
    updatePROGRESS(0);
}

int StatusProgress::right_edge_pixels() const
{
    const double usable_twips = width_twips() - 100;
    // With a width of 10100 twips, x_ = 50025 gives 0.5 and an end at 50 + 0.5 * 9950 = 5025
    // twips. The clamp keeps steps that add up past the scale inside the area.
    const double fraction = std::clamp((x_ - kEdge) / (kScale - kEdge), 0.0, 1.0);
    return twips_to_pixels(static_cast<int>(kEdge + fraction * (usable_twips - kEdge)), *this);
}

void StatusProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // QRect includes both corner points, so an empty bar would otherwise show as a thin line.
    if (x_ <= kEdge) return;
    const int edge = twips_to_pixels(static_cast<int>(kEdge), *this);
    const int right = right_edge_pixels();
    const int bottom = twips_to_pixels(static_cast<int>(bottom_edge()), *this);
    p.fillRect(QRect(QPoint(edge, edge), QPoint(right, bottom)), QColor(0, 0, 255));
}
