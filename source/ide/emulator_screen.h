#pragma once
// The emulated display: the 80x25 text screen in the DOS character set with its 16 colours,
// blinking cursor and blinking characters, or the 320x200 mode 13h picture, scaled. While the
// program runs, the keys pressed here go to it.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>

#include "emulator/mouse.h"
#include "emulator/screen.h"

class QTimer;

class EmulatorScreen : public QWidget {
    Q_OBJECT
public:
    explicit EmulatorScreen(QWidget* parent = nullptr);

    void show_text(const TextScreen& screen, const Cursor& cursor);
    void show_graphics(const GraphicsFrame& frame);
    // The program's mouse pointer (INT 33h), drawn over the picture while it shows it.
    void show_mouse_pointer(const MousePointer& pointer);
    // While set, keys the PC keyboard has go to the program even when they are shortcuts.
    void set_capturing_keys(bool on) { capturing_ = on; }
    const TextScreen& text() const { return text_; }
    bool graphics_shown() const { return graphics_; }
    QSize sizeHint() const override;

signals:
    void key_typed(std::uint16_t scan_and_character);
    // The host's mouse over the screen, in the driver's virtual coordinates (640x200), and
    // its buttons (bit 0 left, 1 right, 2 middle).
    void mouse_changed(int x, int y, std::uint8_t buttons);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void paint_text(QPainter& p);
    void paint_mouse_pointer(QPainter& p);
    void report_mouse(QMouseEvent* e);
    const QPixmap& glyph(std::uint8_t character, std::uint32_t foreground, std::uint32_t background);

    QFont font_;
    QSize cell_;
    TextScreen text_;
    Cursor cursor_;
    QImage picture_;
    bool graphics_ = false;
    bool capturing_ = false;
    bool blink_on_ = true;
    QHash<quint64, QPixmap> glyphs_;  // by character and the two colours
    MousePointer pointer_;
    QTimer* blink_ = nullptr;
};

// The 16 colours of the text modes, as 0xRRGGBB.
std::uint32_t text_colour(int index);
