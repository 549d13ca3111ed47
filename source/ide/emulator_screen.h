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

#include "emulator/screen.h"

class QTimer;

class EmulatorScreen : public QWidget {
    Q_OBJECT
public:
    explicit EmulatorScreen(QWidget* parent = nullptr);

    void show_text(const TextScreen& screen, const Cursor& cursor);
    void show_graphics(const GraphicsFrame& frame);
    // While set, keys the PC keyboard has go to the program even when they are shortcuts.
    void set_capturing_keys(bool on) { capturing_ = on; }
    const TextScreen& text() const { return text_; }
    bool graphics_shown() const { return graphics_; }
    QSize sizeHint() const override;

signals:
    void key_typed(std::uint16_t scan_and_character);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void paint_text(QPainter& p);
    // A character cell: foreground in the low nibble of colours, background in bits 4-6.
    const QPixmap& glyph(std::uint8_t character, std::uint8_t colours);

    QFont font_;
    QSize cell_;
    TextScreen text_;
    Cursor cursor_;
    QImage picture_;
    bool graphics_ = false;
    bool capturing_ = false;
    bool blink_on_ = true;
    QHash<int, QPixmap> glyphs_;  // by character * 256 + colours
    QTimer* blink_ = nullptr;
};

// The 16 colours of the text modes, as 0xRRGGBB.
std::uint32_t text_colour(int index);
