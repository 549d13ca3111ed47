#pragma once
// The QScintilla adapter: the Editor operations the assembler uses, plus what the windows and
// the option files need of the source editor (colour slots, font styles, line numbering,
// editing switches, keystroke macros, the hot-key table, bookmarks, find).
//
// Colours are Windows RGB values (red in the low byte). Colour slots: 0 window background,
// 1 left margin, 2/3 bookmark fore/background, then for each category style s (see AsmLexer)
// foreground 4 + 2s and background 5 + 2s. A negative background means "the window's".
#include <QByteArray>
#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/editor.h"

class QsciScintilla;
class QsciMacro;
class AsmLexer;
class QKeyEvent;

// One or two key strokes; modifiers 1 Shift, 2 Ctrl, 4 Alt; a key is one character or a key name.
struct HotKey {
    int modifiers1 = 0;
    QString key1;
    int modifiers2 = 0;
    QString key2;
    bool operator==(const HotKey&) const = default;
};

class QsciEditor : public QObject, public Editor {
    Q_OBJECT
public:
    static constexpr int colour_slot_count = 28;
    static constexpr int macro_slot_count = 10;
    static constexpr int font_style_slot_count = 12;
    static constexpr int bookmark_marker = 1;
    static constexpr int error_marker = 2;
    static constexpr int selected_error_marker = 3;
    static constexpr int error_indicator = 8;
    static constexpr int breakpoint_margin = 2;
    static constexpr int breakpoint_marker = 4;
    static constexpr int execution_marker = 5;           // a full-line background, in no margin
    static constexpr int runtime_error_marker = 6;       // its symbol in the breakpoint margin
    static constexpr int runtime_error_line_marker = 7;  // and its line's background
    static constexpr int execution_arrow_marker = 8;     // the current line's arrow in that margin

    explicit QsciEditor(QsciScintilla* widget);
    ~QsciEditor() override;
    QsciScintilla* widget() const { return w_; }

    // Editor
    std::string text() const override;
    void set_text(const std::string& text) override;
    std::string selected_text() const override;
    void replace_selection(const std::string& text) override;
    int line_count() const override;
    bool select_line(int index, bool make_visible) override;
    int first_line_number() const override { return first_number_; }
    void mark_error_lines(const std::vector<ErrorMark>& marks) override;
    void clear_error_marks() override;
    void select_error(int line) override;
    // The messages of the error marks on a line, one per text line; empty when it has none.
    QString error_message(int line) const;
    bool has_error_mark(int line) const;
    int selected_error_line() const;
    void toggle_breakpoint(int line) override;
    std::vector<int> breakpoint_lines() const override;
    void clear_breakpoints() override;
    void show_execution_line(std::optional<int> line) override;
    // The line a run-time error stopped the program on, marked until the next call, with the
    // text its tool tip shows (the message, then the explanation, one paragraph a line).
    void show_runtime_error(std::optional<int> line, const QString& text = {});
    std::optional<int> runtime_error_line() const;
    // The caret's line.
    int current_line() const;

    // The same in UTF-8, as the windows see it. Setting the text clears the undo history.
    QString qtext() const;
    void set_qtext(const QString& text);

    // A scheme sets every colour slot and the selection colours; single slots can then change.
    static constexpr int scheme_default = 0;
    static constexpr int scheme_dark = 1;
    int colour_scheme() const { return scheme_; }
    void set_colour_scheme(int scheme);

    int colour(int slot) const;
    void set_colour(int slot, int rgb);  // negative: the slot's default
    int font_style(int slot) const;      // 0 normal, 1 bold, 2 italic, 3 both, 4 underline
    void set_font_style(int slot, int style);
    QFont font() const { return font_; }
    void set_font(const QFont& font);

    bool line_numbers_shown() const { return numbers_shown_; }
    void set_line_numbers_shown(bool on);
    void set_first_line_number(int n);
    int line_number_radix() const { return radix_; }
    void set_line_number_radix(int radix);  // 2, 8, 10 or 16

    int tab_width() const;
    void set_tab_width(int n);
    bool tabs_to_spaces() const;
    void set_tabs_to_spaces(bool on);
    int auto_indent() const { return auto_indent_; }
    void set_auto_indent(int mode);  // 0 none, 1 after block words, 2 as previous line
    bool caret_confined() const { return confined_; }
    void set_caret_confined(bool on);
    bool keyword_case_normalised() const { return normalise_case_; }
    void set_keyword_case_normalised(bool on) { normalise_case_ = on; }
    // Kept for the option files; the scroll bar has no tip to show it in.
    bool thumb_line_numbers() const { return thumb_numbers_; }
    void set_thumb_line_numbers(bool on) { thumb_numbers_ = on; }

    // Keystroke macros: empty when the slot holds none.
    QByteArray macro(int slot) const;
    void set_macro(int slot, const QByteArray& bytes);
    bool recording() const { return recorder_ != nullptr; }
    void start_recording();
    // Stops recording and returns the macro's bytes (empty when nothing was typed).
    QByteArray stop_recording();
    void play_macro(int slot);
    // The next key pressed in the editor is applied this many times.
    void repeat_next_key(int count) { repeat_count_ = count; }

    // Hot keys run editor commands by number (see hotkey_pressed).
    void register_hotkey(const HotKey& key, int command);
    void unregister_hotkey(const HotKey& key);
    std::optional<HotKey> first_hotkey(int command) const;
    QByteArray hotkey_table() const;
    bool set_hotkey_table(const QByteArray& bytes);  // false (table unchanged) when unreadable

    void toggle_bookmark();
    void next_bookmark();
    void prev_bookmark();
    void first_bookmark();
    void last_bookmark();
    void clear_bookmarks();
    bool has_bookmark(int line) const;

    // Find: false when nothing was found (and command_failed was signalled with code 4).
    bool find(const QString& what, bool match_case, bool whole_word, bool forward);
    bool find_next();
    bool has_search() const { return !search_.isEmpty(); }
    QString search_text() const { return search_; }
    bool replace_next(const QString& what, const QString& with, bool match_case, bool whole_word);
    int replace_all(const QString& what, const QString& with, bool match_case, bool whole_word);
    // Go to a 1-based line number as shown; false and code 2 for command 168 when out of range.
    bool go_to_line(int number);

    void set_whitespace_visible(bool on);
    void tabify_selection(bool to_tabs);
    void change_selection_case(bool upper);

signals:
    void text_changed();
    // The whole text was set (a file loaded, a new source): no edit of the user's.
    void text_replaced();
    void command_failed(int command, int code);
    void hotkey_pressed(int command);
    void right_clicked(const QPoint& global_pos);
    void breakpoints_changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set_up_debug_margin();
    void apply_debug_colours();
    void apply_colours();
    const std::array<int, colour_slot_count>& scheme_colours() const;
    void apply_category(int style);
    void update_line_numbers();
    bool handle_hotkey(QKeyEvent* e);
    void normalise_after_char(int ch);
    void normalise_keyword_before(long end);
    QByteArray text_range(long start, long end) const;
    void go_to_marked(int line);
    void repeat_key(QKeyEvent* e, int times);
    void define_error_marks();
    void forget_error_marks_of_lines(int first, int last);
    // The text line under a point of the viewport; nothing past the text.
    std::optional<int> line_at_point(const QPoint& at) const;
    bool show_error_tip(int line, const QPoint& global_at);
    bool show_runtime_error_tip(int line, const QPoint& global_at);

    QsciScintilla* w_;
    AsmLexer* lexer_;
    QFont font_;
    std::array<int, colour_slot_count> colours_{};
    std::array<int, font_style_slot_count> styles_{};
    std::array<QByteArray, macro_slot_count> macros_;
    QsciMacro* recorder_ = nullptr;
    std::vector<std::pair<HotKey, int>> hotkeys_;
    // Marker handle -> message: the handles follow their lines as the text changes.
    std::vector<std::pair<int, QString>> error_marks_;
    QString runtime_error_;  // the tip of the run-time error's line
    std::optional<std::pair<int, QString>> pending_stroke_;
    QString search_;
    bool search_case_ = false, search_word_ = false, search_forward_ = true;
    bool numbers_shown_ = false;
    int first_number_ = 1;
    int radix_ = 10;
    int auto_indent_ = 0;
    bool confined_ = true;
    bool normalise_case_ = false;
    bool thumb_numbers_ = true;
    int repeat_count_ = 0;
    int scheme_ = scheme_default;
};
