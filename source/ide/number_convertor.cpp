/*
 * Keeps one value in step across hexadecimal, decimal, octal, binary and character boxes. Typing
 * in a box runs box_changed(), which turns the text into a number, writes it to the hexadecimal
 * box and calls Update_from_Hex() to refresh the rest. Typing in the hexadecimal box goes straight
 * to that refresh. setText() emits textChanged at once, so updating_ stops these writes from
 * starting another round, and editing_ protects the text of the box in use. Both are lowered at
 * the end of each refresh.
 */
#include "ide/number_convertor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "emulator/cp437.h"
#include "ide/fixed_font.h"
#include "numbers/convertor_values.h"
#include "numbers/literals.h"
#include "settings/language_qt.h"
#include "settings/window_placement_qt.h"

namespace {

// A character box shows the glyph the DOS screen shows for an 8-bit code; code 0 shows as an
// empty box, and a character the DOS set lacks counts as 0.
QString char_of_code(uint8_t code)
{
    const char32_t ch = cp437_to_unicode(code);
    return ch ? QString::fromUcs4(&ch, 1) : QString();
}

// toUcs4() joins surrogate pairs, so the first element is a whole character.
uint8_t code_of_box(const QLineEdit* box)
{
    const QList<uint> chars = box->text().toUcs4();
    return chars.isEmpty() ? 0 : unicode_to_cp437(chars.first()).value_or(0);
}

}  // namespace

NumberConvertor::NumberConvertor(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      ctx_(ctx)
{
    setObjectName("frmHexCalculator");
    build_controls();
    if (parent) setWindowIcon(parent->window()->windowIcon());
    if (Load_from_Lang_File(*this, ctx_.translations)) return;
    adjustSize();
    // The window is sized before it is centred, and a stored position is loaded last so that it
    // can replace the centred one.
    centre_over_owner(*this);
    if (ctx_.settings) load_window_position(*ctx_.settings, *this);
    lower_flags();
}

NumberConvertor::~NumberConvertor()
{
    // A window that was closed has already saved its placement in closeEvent(), so only one that
    // is still visible is saved here.
    if (isVisible() && ctx_.settings) save_window_placement(*ctx_.settings, *this);
}

QString NumberConvertor::tr_text(const char* english) const
{
    return cMT(ctx_.translations, QString::fromLatin1(english));
}

QLineEdit* NumberConvertor::make_box(const char* name, int max_length)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(max_length);
    box->setFont(fixed_font());
    // Sends each box's focus and key events through eventFilter(), which filters typing and
    // selects the text on entry.
    box->installEventFilter(this);
    return box;
}

void NumberConvertor::build_controls()
{
    setWindowTitle(tr_text("Number Convertor"));

    opt16bit_ = new QRadioButton(tr_text("16 bit"), this);
    opt16bit_->setObjectName("opt16bit");
    opt8bit_ = new QRadioButton(tr_text("8 bit"), this);
    opt8bit_->setObjectName("opt8bit");
    opt16bit_->setChecked(true);
    connect(opt16bit_, &QRadioButton::clicked, this, [this] { mode_clicked(); });
    connect(opt8bit_, &QRadioButton::clicked, this, [this] { mode_clicked(); });

    hex16_box_ = make_box("txtHEX_16bit", 4);
    hex8_box_ = make_box("txtHEX_8bit", 2);
    // The starting texts are set before textChanged is connected, so they do not trigger a refresh
    // while other boxes are still missing. The loop below keeps the same order.
    hex16_box_->setText("0");
    hex8_box_->setText("0");
    for (QLineEdit* hex : {hex16_box_, hex8_box_})
        connect(hex, &QLineEdit::textChanged, this, [this] { hex_changed(); });

    // The rows must follow the order of enum Box, because the index is cast to Box when a box
    // changes. The lengths fit the longest 16-bit values: -32768 needs 6 characters, 65535 needs
    // 5, octal 177777 needs 6 and binary needs 16.
    static const struct {
        const char* name;
        int max_length;
        const char* text;
    } kBoxes[BoxCount] = {
        {"txtDecSigned", 6, "0"}, {"txtDecUnsigned", 5, "0"}, {"txtASCII_H", 1, ""},
        {"txtASCII_L", 1, ""},    {"txtOCT", 6, "0"},         {"txtBIN", 16, "0000000000000000"},
    };
    for (int i = 0; i < BoxCount; ++i) {
        boxes_[i] = make_box(kBoxes[i].name, kBoxes[i].max_length);
        boxes_[i]->setText(kBoxes[i].text);
        connect(boxes_[i], &QLineEdit::textChanged, this, [this, i] { box_changed(Box(i)); });
    }

    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(tr_text(caption), this);
        l->setObjectName(name);
        return l;
    };
    auto* grid = new QGridLayout(this);
    auto* modes = new QHBoxLayout;
    modes->addWidget(opt16bit_);
    modes->addWidget(opt8bit_);
    grid->addLayout(modes, 0, 0, 1, 5);
    grid->addWidget(label("lblHEX", "HEX:"), 1, 0);
    // Both hexadecimal boxes share one place; the mode decides which one shows.
    grid->addWidget(hex16_box_, 1, 1);
    grid->addWidget(hex8_box_, 1, 1);
    grid->addWidget(label("lblDEC", "DEC:"), 2, 0);
    grid->addWidget(label("lblSigned", "Signed"), 2, 1);
    grid->addWidget(boxes_[DecSigned], 2, 2);
    grid->addWidget(label("lblUnsigned", "Unsigned"), 2, 3);
    grid->addWidget(boxes_[DecUnsigned], 2, 4);
    grid->addWidget(label("lblASCII", "ASCII Char:"), 3, 0);
    grid->addWidget(boxes_[AsciiH], 3, 1);
    grid->addWidget(boxes_[AsciiL], 3, 2);
    grid->addWidget(label("lblOCT", "OCT:"), 4, 0);
    grid->addWidget(boxes_[Oct], 4, 1, 1, 2);
    grid->addWidget(label("lblBIN", "BIN:"), 5, 0);
    grid->addWidget(boxes_[Bin], 5, 1, 1, 4);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
    // Hides the 8-bit hexadecimal box before the window is first shown, as 16 bit is checked by
    // default.
    apply_mode();
}

void NumberConvertor::DoShowMe()
{
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

bool NumberConvertor::eight_bit() const
{
    return opt8bit_->isChecked();
}

void NumberConvertor::apply_mode()
{
    hex8_box_->setVisible(eight_bit());
    hex16_box_->setVisible(!eight_bit());
    boxes_[AsciiH]->setVisible(!eight_bit());
}

// The two hexadecimal boxes keep separate texts. After a switch the other boxes are refreshed from
// the one that has just become visible, not from the one that was hidden.
void NumberConvertor::mode_clicked()
{
    apply_mode();
    Update_from_Hex();
}

void NumberConvertor::set_text_unless_typing(Box box, const QString& text)
{
    // Skipping equal text matters because setText() would move the cursor to the end and drop the
    // selection.
    if (!editing_[box] && boxes_[box]->text() != text) boxes_[box]->setText(text);
}

void NumberConvertor::lower_flags()
{
    updating_ = false;
    for (bool& flag : editing_) flag = false;
}

void NumberConvertor::Update_from_Hex()
{
    updating_ = true;
    const QLineEdit* hex = eight_bit() ? hex8_box_ : hex16_box_;
    const ConvertorTexts t = convertor_texts(to_cp1252(hex->text()), eight_bit());
    set_text_unless_typing(DecSigned, QString::fromStdString(t.dec_signed));
    set_text_unless_typing(DecUnsigned, QString::fromStdString(t.dec_unsigned));
    set_text_unless_typing(Oct, QString::fromStdString(t.oct));
    set_text_unless_typing(Bin, QString::fromStdString(t.bin));
    if (eight_bit()) {
        // The high character box is hidden in 8-bit mode, so only the low one is written.
        set_text_unless_typing(AsciiL, char_of_code(t.char_low));
    } else if (!editing_[AsciiH] && !editing_[AsciiL]) {
        set_text_unless_typing(AsciiH, char_of_code(t.char_high));
        set_text_unless_typing(AsciiL, char_of_code(t.char_low));
    }
    lower_flags();
}

// The result is a signed 16-bit number, so bit patterns from 32768 up come back negative. In
// 16-bit mode the character boxes are read as a pair: A in the high box and B in the low box
// supply the codes 0x41 and 0x42. In 8-bit mode only the low box counts.
int16_t NumberConvertor::typed_value(Box box) const
{
    const std::string text = to_cp1252(boxes_[box]->text());
    switch (box) {
    case DecSigned:
    case DecUnsigned: return value_of_decimal_box(text);
    case Oct: return value_of_octal_box(text);
    case Bin: return value_of_binary_box(text);
    default:
        if (eight_bit()) return code_of_box(boxes_[AsciiL]);
        return bytes_to_word(code_of_box(boxes_[AsciiL]), code_of_box(boxes_[AsciiH]));
    }
}

void NumberConvertor::box_changed(Box box)
{
    if (updating_) return;
    updating_ = true;
    // Marks the box before any other is written, so the refresh leaves the user's unfinished text
    // alone.
    editing_[box] = true;
    const int16_t v = typed_value(box);
    // Accepts both readings of a byte, signed from -128 and unsigned up to 255. In 8-bit mode 200
    // and -100 therefore stay there, while 300 and -129 switch to 16 bit.
    if (v >= 256 || v < -128) {
        // A value beyond a byte needs the 16-bit mode. The box being typed in keeps its
        // text: the synchronisation below still knows it is being typed in.
        if (eight_bit()) {
            // setChecked() does not emit clicked(), so mode_clicked() does not run and the visible
            // boxes must be switched explicitly.
            opt16bit_->setChecked(true);
            apply_mode();
        }
        hex16_box_->setText(QString::fromStdString(word_hex(v)));
    } else if (!eight_bit()) {
        hex16_box_->setText(QString::fromStdString(word_hex(v)));
    } else {
        hex8_box_->setText(QString::fromStdString(get_low_byte_hex(word_hex(v))));
    }
    Update_from_Hex();
    updating_ = false;
}

void NumberConvertor::hex_changed()
{
    // No editing flag is needed here, since Update_from_Hex() reads the hexadecimal box but does
    // not write it.
    if (!updating_) Update_from_Hex();
}

// Expects the character already in upper case, so one range covers both cases of a letter. The
// signed box lets a minus through and the unsigned one refuses it; the character boxes accept
// everything.
bool NumberConvertor::refuses_key(QObject* box, QChar upper) const
{
    const bool letter = upper >= 'A' && upper <= 'Z';
    if (box == hex16_box_ || box == hex8_box_) return upper >= 'G' && upper <= 'Z';
    if (box == boxes_[DecSigned]) return letter;
    if (box == boxes_[DecUnsigned]) return letter || upper == '-';
    if (box == boxes_[Oct]) return letter || upper == '8' || upper == '9';
    if (box == boxes_[Bin]) return letter || (upper >= '2' && upper <= '9');
    return false;
}

bool NumberConvertor::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Selecting is put off until the event loop runs again, because the mouse press that gave
        // the focus would otherwise clear the selection.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // No box is marked as being typed in at this point, so Enter also rewrites the text of the
        // box the user has just edited.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Update_from_Hex();
            return true;
        }
        const QString text = key->text();
        // Keys such as the arrows carry no text and pass through to the box.
        if (text.size() == 1 && refuses_key(box, text[0].toUpper())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NumberConvertor::closeEvent(QCloseEvent* event)
{
    if (ctx_.settings) save_window_placement(*ctx_.settings, *this);
    QWidget::closeEvent(event);
}
