#pragma once
// picProgressHolder: the white area along the top of the status window with the blue progress
// bar. Positions are kept in twips (1/1440 inch) and converted with the screen's DPI.
#include <QWidget>

class StatusProgress : public QWidget {
    Q_OBJECT
public:
    explicit StatusProgress(QWidget* parent = nullptr);

    static constexpr float kEdge = 50;  // left and top edge of the bar

    float usable_width() const { return width_twips() - 100; }
    float right_edge() const { return x_; }
    float bottom_edge() const { return height_twips() - 100; }

    void show_EMPTY_progress_bar();
    void updatePROGRESS(float fStep);
    void show_FULL_progress_bar();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    float width_twips() const;
    float height_twips() const;
    float x_ = kEdge;
};
