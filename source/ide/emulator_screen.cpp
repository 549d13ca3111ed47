/*
 * Draws the emulated PC's display and turns the host's keys and mouse into input for the program.
 * The show_ methods store what they are given and ask for a repaint; paintEvent later draws from
 * that state: the picture, then the mouse pointer, then the focus frame. The last accepted text or
 * graphics frame decides which kind is drawn. Painting and mouse scaling both work from cell_,
 * measured once in the constructor, so they agree on the screen's size.
 */
#include "ide/emulator_screen.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <array>

#include "ide/dos_glyph.h"
#include "ide/emulator_keys.h"

namespace {
constexpr std::array<std::uint32_t, 16> palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
}  // namespace

std::uint32_t text_colour(int index)
{
    // Only the low four bits count, so no index leaves the table: 16 gives black again, -1 gives
    // white.
    return palette[static_cast<size_t>(index & 15)];
}

EmulatorScreen::EmulatorScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName("picScreen");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font_.setPixelSize(16);
    font_.setStyleHint(QFont::TypeWriter);
    const QFontMetrics m(font_);
    cell_ = QSize(std::max(8, m.horizontalAdvance('M')), std::max(16, m.height()));
    // sizeHint() multiplies cell_, so the font must be measured first: cells of 8x16 make a screen
    // of 640x400.
    setMinimumSize(sizeHint());  // the whole screen always shows
    setMouseTracking(true);
    blink_ = new QTimer(this);
    blink_->setInterval(270);  // about the rate of the VGA cursor
    connect(blink_, &QTimer::timeout, this, [this] {
        blink_on_ = !blink_on_;
        update();
    });
    blink_->start();
}

QSize EmulatorScreen::sizeHint() const
{
    return {cell_.width() * kTextColumns, cell_.height() * kTextRows};
}

void EmulatorScreen::show_text(const TextScreen& screen, const Cursor& cursor)
{
    // Compared before the new state overwrites the old. graphics_ is part of the test because
    // unchanged text must still be drawn when it replaces a picture.
    const bool same = !graphics_ && screen.cells == text_.cells && screen.colours == text_.colours &&
                      screen.blink == text_.blink && cursor.row == cursor_.row &&
                      cursor.column == cursor_.column && cursor.visible == cursor_.visible;
    graphics_ = false;
    text_ = screen;
    cursor_ = cursor;
    if (!same) update();
}

void EmulatorScreen::show_graphics(const GraphicsFrame& frame)
{
    // The copy below reads 320 x 200 = 64 000 pixels; a shorter frame is dropped whole and the
    // screen stays as it was.
    if (frame.pixels.size() < size_t(kGraphicsWidth * kGraphicsHeight)) return;
    if (picture_.isNull()) picture_ = QImage(kGraphicsWidth, kGraphicsHeight, QImage::Format_Indexed8);
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i) table[i] = 0xFF000000u | frame.palette[size_t(i)];
    picture_.setColorTable(table);
    for (int y = 0; y < kGraphicsHeight; ++y)
        std::copy_n(frame.pixels.data() + y * kGraphicsWidth, kGraphicsWidth, picture_.scanLine(y));
    graphics_ = true;
    update();
}

const QPixmap& EmulatorScreen::glyph(std::uint8_t character, std::uint32_t foreground, std::uint32_t background)
{
    // The character sits above bit 48, the foreground in bits 24 to 47 and the background below,
    // so colours must fit 24 bits. 0x41 in 0xAAAAAA on 0x0000AA gives 0x0041AAAAAA0000AA.
    const quint64 key = quint64(character) << 48 | quint64(foreground) << 24 | background;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return *it;
    QPixmap pm(cell_);
    pm.fill(QColor::fromRgb(background));
    QPainter p(&pm);
    p.setFont(font_);
    p.setPen(QColor::fromRgb(foreground));
    p.drawText(QRect(QPoint(0, 0), cell_), Qt::AlignCenter, QString(dos_glyph(character)));
    p.end();
    return *glyphs_.insert(key, pm);
}

void EmulatorScreen::show_mouse_pointer(const MousePointer& pointer)
{
    const bool same = pointer.visible == pointer_.visible && (!pointer.visible || (pointer.x == pointer_.x && pointer.y == pointer_.y));
    pointer_ = pointer;
    if (!same) update();
}

void EmulatorScreen::report_mouse(QMouseEvent* e)
{
    const QSize screen = sizeHint();
    // From widget pixels to the driver's 640x200: on a screen 800 pixels wide, x = 400 becomes
    // 320. The clamp is needed because the widget can be larger than the screen, and a drag goes
    // on reporting positions outside it.
    const int x = std::clamp(int(e->position().x() * kMouseWidth / screen.width()), 0, kMouseWidth - 1);
    const int y = std::clamp(int(e->position().y() * kMouseHeight / screen.height()), 0, kMouseHeight - 1);
    const Qt::MouseButtons b = e->buttons();
    emit mouse_changed(x, y,
                       std::uint8_t((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                    (b & Qt::MiddleButton ? 4 : 0)));
}

void EmulatorScreen::mouseMoveEvent(QMouseEvent* e)
{
    report_mouse(e);
}

void EmulatorScreen::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    report_mouse(e);
}

void EmulatorScreen::mouseReleaseEvent(QMouseEvent* e)
{
    report_mouse(e);
}

void EmulatorScreen::paint_mouse_pointer(QPainter& p)
{
    if (!pointer_.visible) return;
    const QSize screen = sizeHint();
    if (graphics_) {
        // An arrow with its tip on the pointer's pixel.
        const QPointF tip(pointer_.x * screen.width() / double(kMouseWidth),
                          pointer_.y * screen.height() / double(kMouseHeight));
        const double s = screen.height() / double(kMouseHeight);
        const QPointF arrow[] = {tip, tip + QPointF(0, 10 * s), tip + QPointF(3 * s, 7 * s), tip + QPointF(7 * s, 7 * s)};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow, 4);
        return;
    }
    // Text modes: the cell under the pointer in inverted colours.
    const int w = cell_.width(), h = cell_.height();
    // A cell covers 8x8 units of the virtual 640x200, whatever its real size: x = 100, y = 50 is
    // column 12, row 6.
    const QRect cell(pointer_.x / 8 * w, pointer_.y / 8 * h, w, h);
    // XOR with white inverts what is already painted (0x0000AA turns into 0xFFFF55), so the text
    // must be drawn before the pointer.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(cell, Qt::white);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void EmulatorScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (graphics_) {
        // Square pixels would make the 320x200 picture too flat: it fills the screen as a monitor did.
        p.drawImage(QRect(QPoint(0, 0), sizeHint()).intersected(rect()), picture_);
    } else {
        paint_text(p);
    }
    paint_mouse_pointer(p);
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void EmulatorScreen::paint_text(QPainter& p)
{
    // One ready-made cell per character and colour pair: a repaint of the whole screen is
    // 2 000 small copies.
    const int w = cell_.width(), h = cell_.height();
    for (int row = 0; row < kTextRows; ++row)
        for (int col = 0; col < kTextColumns; ++col) {
            const TextCell& c = text_.at(row, col);
            // Bit 7 blinks the character, or with blinking off brightens the background.
            const bool hidden = text_.blink && (c.attribute & 0x80) && !blink_on_;
            // Attribute 0x9E with blinking on is colour 14 on background 1, its character replaced
            // by a space in the dark phase; with blinking off the background is 9 and the
            // character stays.
            const int background = text_.blink ? (c.attribute >> 4) & 7 : c.attribute >> 4;
            p.drawPixmap(col * w, row * h,
                         glyph(hidden ? ' ' : c.character, text_.colours[c.attribute & 15],
                               text_.colours[size_t(background)]));
        }
    if (cursor_.visible && blink_on_ && cursor_.row >= 0 && cursor_.row < kTextRows && cursor_.column >= 0 &&
        cursor_.column < kTextColumns) {
        // The cursor takes the scan lines of its shape, out of the 8 of a character cell.
        const int first = std::min<int>(cursor_.start_line & 7, cursor_.end_line & 7);
        const int last = std::max<int>(cursor_.start_line & 7, cursor_.end_line & 7);
        const int top = cursor_.row * h + first * h / 8, height = std::max(2, (last - first + 1) * h / 8);
        // The cursor takes the character's colour, but colour 0 is replaced by 7.
        const int fg = text_.at(cursor_.row, cursor_.column).attribute & 15;
        p.fillRect(QRect(cursor_.column * w, top, w, height), QColor::fromRgb(text_.colours[size_t(fg ? fg : 7)]));
    }
}

bool EmulatorScreen::event(QEvent* e)
{
    // Tab belongs to the program, not to the focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // Called directly, since QWidget::event would use Tab to move the focus before
            // keyPressEvent saw it.
            keyPressEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride && capturing_) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Accepting the override makes Qt deliver the key as an ordinary press instead of firing
        // the shortcut. Keys pc_key has no code for keep their shortcuts.
        if (pc_key(k->key(), k->modifiers(), k->text())) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void EmulatorScreen::keyPressEvent(QKeyEvent* e)
{
    if (auto key = pc_key(e->key(), e->modifiers(), e->text())) emit key_typed(*key);
    else QWidget::keyPressEvent(e);
}
