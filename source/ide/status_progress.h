#pragma once
// picProgressHolder: the white area along the top of the status window with the blue progress
// bar. The compilation steps the bar in units of a fixed scale; painting maps the scale onto
// the width the area has now (less 50 twips at each side), so the bar keeps its place when
// the window is resized during or after a compilation.
#include <QWidget>

class StatusProgress : public QWidget {
    Q_OBJECT
public:
    explicit StatusProgress(QWidget* parent = nullptr);

    static constexpr float kEdge = 50;       // left and top edge of the bar, in twips
    static constexpr float kScale = 100000;  // the whole bar in steps' units

    float usable_width() const { return kScale; }
    float right_edge() const { return static_cast<float>(x_); }
    float bottom_edge() const { return height_twips() - 100; }
    // Where the bar ends on the screen, in pixels.
    int right_edge_pixels() const;

    void show_empty_progress_bar();
    void updatePROGRESS(float fStep);
    void show_full_progress_bar();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    float width_twips() const;
    float height_twips() const;
    double x_ = kEdge;
};
