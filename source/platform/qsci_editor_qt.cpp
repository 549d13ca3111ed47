/*
 * Drives a QScintilla widget as an assembler source editor and holds the settings the widget
 * cannot report back itself. Text crosses the std::string interface as CP1252 and is UTF-8 inside
 * the widget. Colours, styles and font are kept in members and pushed to the lexer and margins by
 * apply_colours, so a setter changes the member first and applies it afterwards. Key presses reach
 * the event filter before the widget, which is where repeat counts and hot keys are handled.
 * Failed searches and jumps are reported through command_failed with a command number and a code.
 */
#include "platform/qsci_editor_qt.h"

#include <Qsci/qscimacro.h>
#include <Qsci/qsciscintilla.h>
#include <QColor>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>

#include "platform/asm_lexer_qt.h"
#include "platform/text_encoding.h"

namespace {

using Sci = QsciScintilla;

QColor from_rgb(int v)
{
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}
// Red sits in the lowest byte, the order from_rgb takes apart again: rgb(255, 170, 0) is 255 + 170
// * 256 = 43775.
constexpr int rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// Defaults of the colour slots; -1 backgrounds follow the window colour. One slot pair a line.
// clang-format off
constexpr std::array<int, QsciEditor::colour_slot_count> default_colours = {
    rgb(255, 255, 255), rgb(170, 170, 170), rgb(255, 255, 255), rgb(0, 110, 220),  // window, margin, bookmark
    rgb(0, 0, 0), -1,        // text
    rgb(128, 0, 128), -1,    // numbers
    rgb(0, 0, 255), -1,      // instructions
    rgb(0, 100, 200), -1,    // operators
    rgb(128, 0, 0), -1,      // PROC/MACRO
    rgb(0, 128, 0), -1,      // comments
    rgb(160, 80, 0), -1,     // strings
    0, 0,                    // unused pair
    rgb(0, 0, 100), -1,      // directives
    rgb(150, 0, 150), -1,    // segment registers
    rgb(200, 0, 0), -1,      // registers
    rgb(160, 160, 160), rgb(230, 230, 230),  // line numbers
};
// clang-format on

// The dark scheme: every slot above on a dark ground, in the same order.
// clang-format off
constexpr std::array<int, QsciEditor::colour_slot_count> dark_colours = {
    rgb(30, 30, 30), rgb(50, 50, 50), rgb(30, 30, 30), rgb(90, 160, 255),  // window, margin, bookmark
    rgb(220, 220, 220), -1,   // text
    rgb(181, 206, 168), -1,   // numbers
    rgb(86, 156, 214), -1,    // instructions
    rgb(200, 200, 200), -1,   // operators
    rgb(197, 134, 192), -1,   // PROC/MACRO
    rgb(106, 153, 85), -1,    // comments
    rgb(206, 145, 120), -1,   // strings
    0, 0,                     // unused pair
    rgb(220, 220, 170), -1,   // directives
    rgb(78, 201, 176), -1,    // segment registers
    rgb(156, 220, 254), -1,   // registers
    rgb(133, 133, 133), rgb(40, 40, 40),  // line numbers
};
// clang-format on

const char* const hotkey_header = "TWHK1\n";

// The cast comes first because isalnum is undefined for negative values, which a plain char can
// hold for the bytes of a UTF-8 sequence.
bool is_word_byte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '.' || c == '@' || c == '?' || c == '$';
}

// Whether a word after this start of its line stands in a comment or a string.
bool in_comment_or_string(const QByteArray& before)
{
    // Holds the quote that is open, or 0. Only the same character closes it, so an apostrophe
    // inside double quotes is text, and a semicolon starts a comment only outside quotes. After db
    // "a;b", the answer is false; after nop ; it is true.
    char quote = 0;
    for (char c : before) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            return true;
        }
    }
    return quote != 0;
}

// Packs the modifiers into the bits HotKey uses, so Ctrl+Shift gives 3. Other modifiers, such as
// Meta, are ignored.
int modifiers_of(const QKeyEvent* e)
{
    const auto m = e->modifiers();
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The portable form does not depend on the user's language, so a saved hot-key table still matches
// under another one.
QString key_name(const QKeyEvent* e)
{
    return QKeySequence(e->key()).toString(QKeySequence::PortableText);
}

// These presses are passed over by the filter. Otherwise pressing Ctrl for the second stroke of a
// chord would itself count as that stroke and end the chord.
bool is_modifier_key(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == 0 || key == Qt::Key_unknown;
}

// A tab fills up to the next tab stop, not by a fixed count, and the output length serves as the
// column. With width 4, a tab after "ab" becomes 2 spaces, and a tab at column 4 becomes 4.
QString expand_tabs(const QString& line, int width)
{
    QString out;
    for (QChar c : line) {
        if (c == '\t') out += QString(width - out.size() % width, ' ');
        else out += c;
    }
    return out;
}

// Measures the leading blanks as a column and rebuilds it from as many tabs as fit, then spaces;
// blanks further along the line stay. With width 4, two spaces, a tab and two spaces reach column
// 6 and become one tab and two spaces.
QString tabify_leading(const QString& line, int width)
{
    int col = 0, i = 0;
    for (; i < line.size() && (line[i] == ' ' || line[i] == '\t'); ++i)
        col = line[i] == '\t' ? (col / width + 1) * width : col + 1;
    return QString(col / width, '\t') + QString(col % width, ' ') + line.mid(i);
}

}  // namespace

// Both the adapter and its lexer are Qt children, the adapter of the widget and the lexer of the
// adapter, so they are destroyed along with the widget.
QsciEditor::QsciEditor(QsciScintilla* widget) : QObject(widget), w_(widget), lexer_(new AsmLexer(this))
{
    // Colours, styles and font must be filled in before set_font below, which pushes all three to
    // the lexer.
    colours_ = default_colours;
    styles_[AsmLexer::Instructions] = 1;
    font_ = QFont("Monospace", 10);
    font_.setStyleHint(QFont::TypeWriter);
    w_->setUtf8(true);
    w_->setEolMode(Sci::EolUnix);
    w_->setLexer(lexer_);
    w_->setMarginType(0, Sci::TextMargin);
    w_->setMarginWidth(0, 0);
    w_->setMarginType(1, Sci::SymbolMarginColor);
    w_->setMarginWidth(1, 14);
    // Without the mask this margin would also show the markers meant for the breakpoint margin.
    // Markers 1, 2 and 3 give the mask 2 + 4 + 8 = 14.
    w_->setMarginMarkerMask(1, (1 << bookmark_marker) | (1 << error_marker) | (1 << selected_error_marker));
    w_->setMarginSensitivity(1, true);
    w_->markerDefine(Sci::RightArrow, bookmark_marker);
    set_up_debug_margin();
    w_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses arrive at the widget but tool tip events at its viewport, so both are watched.
    w_->installEventFilter(this);
    w_->viewport()->installEventFilter(this);
    define_error_marks();
    set_caret_confined(true);
    set_font(font_);
    connect(w_, &Sci::textChanged, this, &QsciEditor::text_changed);
    // The numbers are text stored per line, so added or removed lines need them written again.
    connect(w_, &Sci::linesChanged, this, [this] {
        if (numbers_shown_) update_line_numbers();
    });
    connect(w_, &Sci::customContextMenuRequested, this,
            [this](const QPoint& p) { emit right_clicked(w_->mapToGlobal(p)); });
    connect(w_, &Sci::SCN_CHARADDED, this, &QsciEditor::normalise_after_char);
    connect(w_, &Sci::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == breakpoint_margin) toggle_breakpoint(line);
        if (margin != 1) return;
        // toggle_bookmark works on the caret's line, so the caret moves to the clicked line first.
        w_->setCursorPosition(line, 0);
        toggle_bookmark();
    });
}

QsciEditor::~QsciEditor() = default;

std::string QsciEditor::text() const
{
    return utf8_to_cp1252(qtext().toStdString());
}

void QsciEditor::set_text(const std::string& text)
{
    set_qtext(QString::fromStdString(cp1252_to_utf8(text)));
}

// The buffer is read and written with explicit lengths: a NUL byte in a file is text like any
// other and must not end it.
QString QsciEditor::qtext() const
{
    const long length = w_->SendScintilla(Sci::SCI_GETLENGTH);
    // This points into Scintilla's own buffer and holds only until the next change, so the bytes
    // are copied at once.
    const auto* bytes = reinterpret_cast<const char*>(w_->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(bytes, length);
}

void QsciEditor::set_qtext(const QString& text)
{
    // Scintilla counts bytes, not characters: an accented letter may be one QChar but two UTF-8
    // bytes, so the size is taken after the conversion.
    const QByteArray bytes = text.toUtf8();
    // Done before the old text goes: with the list of marks empty, the modification handler
    // returns at once during the replacement.
    clear_error_marks();
    w_->SendScintilla(Sci::SCI_CLEARALL);
    w_->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    // A new text starts a new history: undo never goes back into the previous file.
    w_->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    emit text_replaced();
}

std::string QsciEditor::selected_text() const
{
    return utf8_to_cp1252(w_->selectedText().toStdString());
}

void QsciEditor::replace_selection(const std::string& text)
{
    w_->replaceSelectedText(QString::fromStdString(cp1252_to_utf8(text)));
}

int QsciEditor::line_count() const
{
    return w_->lines();
}

bool QsciEditor::select_line(int index, bool make_visible)
{
    if (index < 0 || index >= w_->lines()) return false;
    const long from = w_->SendScintilla(Sci::SCI_POSITIONFROMLINE, index);
    const long to = w_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, index);
    if (make_visible) {
        // SCI_SETSEL also scrolls the selection into view.
        w_->SendScintilla(Sci::SCI_SETSEL, from, to);
    } else {
        // Setting the ends one by one leaves the view where it is.
        w_->SendScintilla(Sci::SCI_SETSELECTIONSTART, from);
        w_->SendScintilla(Sci::SCI_SETSELECTIONEND, to);
    }
    return true;
}

int QsciEditor::colour(int slot) const
{
    return slot >= 0 && slot < colour_slot_count ? colours_[slot] : -1;
}

void QsciEditor::set_colour(int slot, int value)
{
    if (slot < 0 || slot >= colour_slot_count) return;
    // A negative value brings back the current scheme's colour, which for most backgrounds is
    // itself -1. Any other value is cut to 24 bits, so a stored colour cannot turn negative by
    // accident.
    colours_[slot] = value < 0 ? scheme_colours()[slot] : value & 0xFFFFFF;
    apply_colours();
}

const std::array<int, QsciEditor::colour_slot_count>& QsciEditor::scheme_colours() const
{
    return scheme_ == scheme_dark ? dark_colours : default_colours;
}

void QsciEditor::set_colour_scheme(int scheme)
{
    if (scheme != scheme_default && scheme != scheme_dark) return;
    scheme_ = scheme;
    // Replaces every slot, including those changed one by one with set_colour.
    colours_ = scheme_colours();
    if (scheme == scheme_dark) {
        w_->setSelectionBackgroundColor(QColor(38, 79, 120));
        w_->setSelectionForegroundColor(QColor(255, 255, 255));
    } else {
        w_->resetSelectionBackgroundColor();
        w_->resetSelectionForegroundColor();
    }
    apply_colours();
    apply_debug_colours();
}

int QsciEditor::font_style(int slot) const
{
    return slot >= 0 && slot < font_style_slot_count ? styles_[slot] : 0;
}

void QsciEditor::set_font_style(int slot, int style)
{
    // An invalid slot or style is ignored and the old setting stays.
    if (slot < 0 || slot >= font_style_slot_count || style < 0 || style > 4) return;
    styles_[slot] = style;
    apply_category(slot);
}

void QsciEditor::set_font(const QFont& font)
{
    font_ = font;
    lexer_->setDefaultFont(font_);
    w_->setMarginsFont(font_);
    apply_colours();
    if (numbers_shown_) update_line_numbers();
}

void QsciEditor::apply_category(int style)
{
    // Style s owns slots 4 + 2s and 5 + 2s, so comments, style 5, read slots 14 and 15. A negative
    // background takes the window colour from slot 0, so changing slot 0 has to reapply every
    // category.
    const int bg = colours_[5 + 2 * style];
    lexer_->setColor(from_rgb(colours_[4 + 2 * style]), style);
    lexer_->setPaper(from_rgb(bg < 0 ? colours_[0] : bg), style);
    QFont f = font_;
    const int s = styles_[style];
    // Style 3 is bold and italic together, hence its place in both tests; underline is never
    // combined with either.
    f.setBold(s == 1 || s == 3);
    f.setItalic(s == 2 || s == 3);
    f.setUnderline(s == 4);
    lexer_->setFont(f, style);
}

void QsciEditor::apply_colours()
{
    lexer_->setDefaultPaper(from_rgb(colours_[0]));
    lexer_->setDefaultColor(from_rgb(colours_[4]));
    // Style 7 is the unused pair, slots 18 and 19. Its zeros are no colour choice and would paint
    // black on black.
    for (int s = 0; s < font_style_slot_count; ++s)
        if (s != 7) apply_category(s);
    w_->setMarginsForegroundColor(from_rgb(colours_[26]));
    w_->setMarginsBackgroundColor(from_rgb(colours_[27]));
    w_->setMarginBackgroundColor(1, from_rgb(colours_[1]));
    w_->setMarkerForegroundColor(from_rgb(colours_[2]), bookmark_marker);
    w_->setMarkerBackgroundColor(from_rgb(colours_[3]), bookmark_marker);
    w_->setCaretForegroundColor(from_rgb(colours_[4]));
}

void QsciEditor::set_line_numbers_shown(bool on)
{
    numbers_shown_ = on;
    update_line_numbers();
}

void QsciEditor::set_first_line_number(int n)
{
    first_number_ = n;
    if (numbers_shown_) update_line_numbers();
}

void QsciEditor::set_line_number_radix(int radix)
{
    // An unsupported radix is ignored and the previous one kept.
    if (radix != 2 && radix != 8 && radix != 10 && radix != 16) return;
    radix_ = radix;
    if (numbers_shown_) update_line_numbers();
}

void QsciEditor::update_line_numbers()
{
    if (!numbers_shown_) {
        w_->clearMarginText();
        w_->setMarginWidth(0, 0);
        return;
    }
    // A text margin, because the built-in numbering knows neither a first number nor a radix.
    QString widest;
    for (int i = 0; i < w_->lines(); ++i) {
        // Widened to 64 bits before adding, so a first number near the top of int does not
        // overflow.
        const QString n = QString::number(static_cast<qlonglong>(first_number_) + i, radix_).toUpper();
        // The longest number is tracked rather than taken from the last line, because a negative
        // first number can be longer than the ones after it.
        if (n.size() > widest.size()) widest = n;
        w_->setMarginText(i, n, AsmLexer::LineNumbers);
    }
    // The margin is sized by a sample string with one digit to spare. Ten lines from 250 in radix
    // 16 run from FA to 103, so the sample is four zeros.
    w_->setMarginWidth(0, QString(widest.size() + 1, '0'));
}

int QsciEditor::tab_width() const
{
    return w_->tabWidth();
}

void QsciEditor::set_tab_width(int n)
{
    // Widths outside 1 to 64 are ignored. The lower bound matters because the tab conversions
    // divide by this value.
    if (n > 0 && n <= 64) w_->setTabWidth(n);
}

bool QsciEditor::tabs_to_spaces() const
{
    return !w_->indentationsUseTabs();
}

void QsciEditor::set_tabs_to_spaces(bool on)
{
    w_->setIndentationsUseTabs(!on);
}

void QsciEditor::set_auto_indent(int mode)
{
    if (mode < 0 || mode > 2) return;
    auto_indent_ = mode;
    // The widget only switches indenting on or off; which kind is used comes from the lexer's
    // style.
    w_->setAutoIndent(mode != 0);
    lexer_->setAutoIndentStyle(mode == 1 ? Sci::AiOpening : Sci::AiMaintain);
}

void QsciEditor::set_caret_confined(bool on)
{
    confined_ = on;
    // Virtual space lets the caret stand beyond the end of a line. Value 0 turns it off, both for
    // the caret and for rectangular selections.
    w_->SendScintilla(Sci::SCI_SETVIRTUALSPACEOPTIONS,
                      on ? 0UL : static_cast<unsigned long>(Sci::SCVS_RECTANGULARSELECTION | Sci::SCVS_USERACCESSIBLE));
}

// QsciScintilla::bytes() hands back a terminating NUL with the text; this does not.
QByteArray QsciEditor::text_range(long start, long end) const
{
    // Scintilla writes a closing NUL after the range, so the buffer needs one byte more than the
    // text; chop removes it again.
    QByteArray bytes(static_cast<qsizetype>(end - start + 1), '\0');
    w_->SendScintilla(Sci::SCI_GETTEXTRANGE, static_cast<int>(start), static_cast<int>(end), bytes.data());
    bytes.chop(1);
    return bytes;
}

void QsciEditor::normalise_keyword_before(long end)
{
    // Walks back from end, which is exclusive, over word bytes. If none stands there, start stays
    // equal to end and nothing is done.
    long start = end;
    while (start > 0 && is_word_byte(static_cast<char>(w_->SendScintilla(Sci::SCI_GETCHARAT, start - 1)))) --start;
    if (start >= end) return;
    const long line_start =
        w_->SendScintilla(Sci::SCI_POSITIONFROMLINE, w_->SendScintilla(Sci::SCI_LINEFROMPOSITION, start));
    // Only the part of the line before the word is examined, so the character just typed plays no
    // role.
    if (in_comment_or_string(text_range(line_start, start))) return;
    const QByteArray word = text_range(start, end);
    const QByteArray upper = word.toUpper();
    // A word already in capitals is left alone, which spares the undo history an empty change.
    if (word == upper || !lexer_->is_keyword(upper)) return;
    // Replacing through the target leaves the user's selection out of it. The capitals take as
    // many bytes as the word did, so positions behind it stay valid.
    w_->SendScintilla(Sci::SCI_SETTARGETSTART, start);
    w_->SendScintilla(Sci::SCI_SETTARGETEND, end);
    w_->SendScintilla(Sci::SCI_REPLACETARGET, upper.size(), upper.constData());
}

void QsciEditor::normalise_after_char(int ch)
{
    // Only a character that cannot belong to a word finishes one. Codes from 0x80 up are turned
    // away before the cast to char could cut them down to some other character.
    if (!normalise_case_ || ch >= 0x80 || is_word_byte(static_cast<char>(ch))) return;
    const long caret = w_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    if (ch == '\r' || ch == '\n') {
        // Enter: the word ends the line above, whatever indentation follows the caret.
        const long line = w_->SendScintilla(Sci::SCI_LINEFROMPOSITION, caret);
        if (line > 0) normalise_keyword_before(w_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line - 1));
        return;
    }
    // The caret is already behind the typed character, so the word ends one byte earlier. After
    // "mov " the caret is at 4 and the word covers bytes 0 to 3.
    normalise_keyword_before(caret - 1);
}

QByteArray QsciEditor::macro(int slot) const
{
    return slot >= 0 && slot < macro_slot_count ? macros_[slot] : QByteArray();
}

void QsciEditor::set_macro(int slot, const QByteArray& bytes)
{
    if (slot >= 0 && slot < macro_slot_count) macros_[slot] = bytes;
}

void QsciEditor::start_recording()
{
    // Starting again while recording discards what was recorded so far.
    delete recorder_;
    recorder_ = new QsciMacro(w_);
    recorder_->startRecording();
}

QByteArray QsciEditor::stop_recording()
{
    if (!recorder_) return {};
    recorder_->endRecording();
    const QByteArray bytes = recorder_->save().toUtf8();
    delete recorder_;
    // recording() tests this pointer, so it must be null once the recorder is gone.
    recorder_ = nullptr;
    return bytes;
}

void QsciEditor::play_macro(int slot)
{
    QsciMacro m(w_);
    if (m.load(QString::fromUtf8(macro(slot)))) m.play();
}

void QsciEditor::register_hotkey(const HotKey& key, int command)
{
    // Removing the old entry first keeps one command per key combination; the new entry goes to
    // the end of the list.
    unregister_hotkey(key);
    hotkeys_.emplace_back(key, command);
}

void QsciEditor::unregister_hotkey(const HotKey& key)
{
    std::erase_if(hotkeys_, [&](const auto& e) { return e.first == key; });
}

std::optional<HotKey> QsciEditor::first_hotkey(int command) const
{
    // With several keys on one command, the one registered earliest is returned.
    for (const auto& [key, cmd] : hotkeys_)
        if (cmd == command) return key;
    return std::nullopt;
}

QByteArray QsciEditor::hotkey_table() const
{
    if (hotkeys_.empty()) return {};
    QByteArray out = hotkey_header;
    // One line per key with five tab-separated fields. Key names are percent-encoded, so a key
    // that is itself a tab or line break cannot split a line. Ctrl+K alone for command 7 is
    // written as 2, K, 0, an empty field and 7.
    for (const auto& [k, cmd] : hotkeys_)
        out += QByteArray::number(k.modifiers1) + '\t' + k.key1.toUtf8().toPercentEncoding() + '\t' +
               QByteArray::number(k.modifiers2) + '\t' + k.key2.toUtf8().toPercentEncoding() + '\t' +
               QByteArray::number(cmd) + '\n';
    return out;
}

bool QsciEditor::set_hotkey_table(const QByteArray& bytes)
{
    if (!bytes.startsWith(hotkey_header)) return false;
    // Filled separately and moved in at the end, so a bad line halfway through leaves the current
    // keys in place.
    std::vector<std::pair<HotKey, int>> table;
    for (const QByteArray& line : bytes.mid(qstrlen(hotkey_header)).split('\n')) {
        if (line.isEmpty()) continue;
        const QList<QByteArray> f = line.split('\t');
        bool ok[3] = {false, false, false};
        // The field count is checked before any field is read.
        if (f.size() != 5) return false;
        HotKey k{f[0].toInt(&ok[0]), QString::fromUtf8(QByteArray::fromPercentEncoding(f[1])), f[2].toInt(&ok[1]),
                 QString::fromUtf8(QByteArray::fromPercentEncoding(f[3]))};
        const int cmd = f[4].toInt(&ok[2]);
        // The first key is required, while an empty second key marks a single stroke.
        if (!ok[0] || !ok[1] || !ok[2] || k.key1.isEmpty()) return false;
        table.emplace_back(k, cmd);
    }
    hotkeys_ = std::move(table);
    return true;
}

bool QsciEditor::handle_hotkey(QKeyEvent* e)
{
    const int mods = modifiers_of(e);
    const QString key = key_name(e);
    if (pending_stroke_) {
        const auto first = *pending_stroke_;
        // Cleared before the search, so a chord gets one chance. If this stroke completes none, it
        // goes on below as a possible first stroke.
        pending_stroke_.reset();
        for (const auto& [k, cmd] : hotkeys_)
            if (k.modifiers1 == first.first && k.key1 == first.second && k.modifiers2 == mods && k.key2 == key) {
                emit hotkey_pressed(cmd);
                return true;
            }
    }
    bool chord = false;
    for (const auto& [k, cmd] : hotkeys_) {
        if (k.modifiers1 != mods || k.key1 != key) continue;
        // A single-stroke key fires at once, even when a chord beginning with the same stroke
        // stands earlier in the table.
        if (k.key2.isEmpty()) {
            emit hotkey_pressed(cmd);
            return true;
        }
        chord = true;
    }
    // The stroke is remembered and reported as handled, so the first half of a chord types nothing
    // into the text.
    if (chord) pending_stroke_ = std::make_pair(mods, key);
    return chord;
}

void QsciEditor::repeat_key(QKeyEvent* e, int times)
{
    for (int i = 0; i < times; ++i) {
        // Each round gets a fresh event, since handling one can change its accepted state.
        // sendEvent returns only after the key has been processed, so the copies take effect in
        // order.
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
        QCoreApplication::sendEvent(w_, &copy);
    }
}

bool QsciEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == w_->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<int> line = line_at_point(help->pos());
        // The compiler's message is tried first, and the run-time error's tip only when the line
        // has none.
        if (line && (show_error_tip(*line, help->globalPos()) || show_runtime_error_tip(*line, help->globalPos())))
            return true;
        return QObject::eventFilter(watched, event);
    }
    if (watched != w_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    // A modifier on its own uses up neither the repeat count nor a pending chord.
    if (is_modifier_key(e->key())) return false;
    const int times = repeat_count_ > 0 ? repeat_count_ : 1;
    // Must be reset before the copies are sent, or each copy would be multiplied again without
    // end. For a count of 3 the original key is swallowed and three copies arrive.
    repeat_count_ = 0;
    if (times > 1) {
        // The copies come back through this filter one at a time, as ordinary keys.
        repeat_key(e, times);
        return true;
    }
    return handle_hotkey(e);
}

bool QsciEditor::has_bookmark(int line) const
{
    return (w_->markersAtLine(line) & (1u << bookmark_marker)) != 0;
}

void QsciEditor::toggle_bookmark()
{
    int line = 0, index = 0;
    w_->getCursorPosition(&line, &index);
    if (has_bookmark(line)) w_->markerDelete(line, bookmark_marker);
    else w_->markerAdd(line, bookmark_marker);
}

void QsciEditor::go_to_marked(int line)
{
    // The marker searches return -1 when there is no bookmark, and the caret then stays put.
    if (line < 0) return;
    w_->setCursorPosition(line, 0);
    w_->ensureLineVisible(line);
}

void QsciEditor::next_bookmark()
{
    int line = 0, index = 0;
    w_->getCursorPosition(&line, &index);
    const unsigned mask = 1u << bookmark_marker;
    // Starts below the caret's line so that its own bookmark is not found again, then wraps to the
    // top. A lone bookmark on the caret's line is therefore reached by the wrap.
    const int found = w_->markerFindNext(line + 1, mask);
    go_to_marked(found >= 0 ? found : w_->markerFindNext(0, mask));
}

void QsciEditor::prev_bookmark()
{
    int line = 0, index = 0;
    w_->getCursorPosition(&line, &index);
    const unsigned mask = 1u << bookmark_marker;
    const int found = line > 0 ? w_->markerFindPrevious(line - 1, mask) : -1;
    go_to_marked(found >= 0 ? found : w_->markerFindPrevious(w_->lines() - 1, mask));
}

void QsciEditor::first_bookmark()
{
    go_to_marked(w_->markerFindNext(0, 1u << bookmark_marker));
}

void QsciEditor::last_bookmark()
{
    go_to_marked(w_->markerFindPrevious(w_->lines() - 1, 1u << bookmark_marker));
}

void QsciEditor::clear_bookmarks()
{
    w_->markerDeleteAll(bookmark_marker);
}

int QsciEditor::current_line() const
{
    int line = 0, index = 0;
    w_->getCursorPosition(&line, &index);
    return line;
}

bool QsciEditor::find(const QString& what, bool match_case, bool whole_word, bool forward)
{
    // The terms are kept so that find_next can repeat the search without asking again.
    search_ = what;
    search_case_ = match_case;
    search_word_ = whole_word;
    search_forward_ = forward;
    return find_next();
}

bool QsciEditor::find_next()
{
    // Not a regular expression, and it wraps around the end of the text. An empty search text
    // counts as not found.
    if (!search_.isEmpty() && w_->findFirst(search_, false, search_case_, search_word_, true, search_forward_))
        return true;
    emit command_failed(176, 4);
    return false;
}

bool QsciEditor::replace_next(const QString& what, const QString& with, bool match_case, bool whole_word)
{
    const auto cs = match_case ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Replaces only if the selection is already a match. The first call therefore usually just
    // finds one, and the next call replaces it and moves on.
    if (w_->hasSelectedText() && w_->selectedText().compare(what, cs) == 0) w_->replaceSelectedText(with);
    return find(what, match_case, whole_word, true);
}

int QsciEditor::replace_all(const QString& what, const QString& with, bool match_case, bool whole_word)
{
    if (what.isEmpty()) return 0;
    int count = 0;
    // Groups all replacements into one undo step.
    w_->beginUndoAction();
    // Starts at the top with wrapping off, and each further search continues behind the last
    // replacement. Replacing "a" with "aa" therefore ends instead of finding its own output.
    bool found = w_->findFirst(what, false, match_case, whole_word, false, true, 0, 0);
    while (found) {
        w_->replace(with);
        ++count;
        found = w_->findNext();
    }
    w_->endUndoAction();
    if (count == 0) emit command_failed(169, 4);
    return count;
}

bool QsciEditor::go_to_line(int number)
{
    const int index = number - 1;
    // Number 1 is index 0, and the highest number accepted equals the line count.
    if (index < 0 || index >= w_->lines()) {
        emit command_failed(168, 2);
        return false;
    }
    w_->setCursorPosition(index, 0);
    w_->ensureLineVisible(index);
    return true;
}

void QsciEditor::set_whitespace_visible(bool on)
{
    w_->setWhitespaceVisibility(on ? Sci::WsVisible : Sci::WsInvisible);
}

void QsciEditor::tabify_selection(bool to_tabs)
{
    int l1 = 0, i1 = 0, l2 = 0, i2 = 0;
    w_->getSelection(&l1, &i1, &l2, &i2);
    // Without a selection the widget reports -1 for every coordinate.
    if (l1 < 0) return;
    if (l2 > l1 && i2 == 0) --l2;  // a selection ending at a line start leaves that line alone
    const int width = w_->tabWidth();
    w_->beginUndoAction();
    for (int line = l1; line <= l2; ++line) {
        QString text = w_->text(line);
        int eol = static_cast<int>(text.size());
        while (eol > 0 && (text[eol - 1] == '\n' || text[eol - 1] == '\r')) --eol;
        // The line break is kept out of the replacement, so the number of lines, and with it l2,
        // stays right throughout the loop.
        const QString body = text.left(eol);
        const QString changed = to_tabs ? tabify_leading(body, width) : expand_tabs(body, width);
        // Unchanged lines are skipped, which keeps them out of the undo step.
        if (changed == body) continue;
        w_->setSelection(line, 0, line, eol);
        w_->replaceSelectedText(changed);
    }
    w_->endUndoAction();
}

void QsciEditor::change_selection_case(bool upper)
{
    // Scintilla converts the selected text in place; an empty selection changes nothing.
    w_->SendScintilla(upper ? Sci::SCI_UPPERCASE : Sci::SCI_LOWERCASE);
}
