/*
 * Moves the editor's settings between the live editor with AppContext, plain option records and
 * the option files. Saving captures everything into one record and writes it; loading applies the
 * parts that were read and leaves the rest as they are. The colour scheme travels separately
 * through the settings store and is applied before the files, whose colours must win over it. Both
 * directions return their problems as translated lines for the caller to show.
 */
#include "ide/editor_options.h"

#include <QFont>

#include "ide/app_context.h"
#include "ide/live_check.h"
#include "platform/qsci_editor_qt.h"
#include "platform/settings_store.h"
#include "settings/language_qt.h"

namespace {

constexpr int text_colour_slot = 4;
// The colour scheme lives in the settings store: the option files keep their layout.
const char* const scheme_section = "Editor";
const char* const scheme_key = "ColorScheme";
const char* const default_scheme = "Default";
const char* const dark_scheme = "Dark";
constexpr int background_slot = 0;

// Colours come in pairs from slot 4 on, foreground first: style slot 0 uses 4 and 5, style slot 3
// uses 10 and 11. The foreground of style slot 0 is thus the same slot as text_colour_slot.
int fore_slot(int style_slot)
{
    return 4 + 2 * style_slot;
}
int back_slot(int style_slot)
{
    return 5 + 2 * style_slot;
}

FontRecord font_record(const QsciEditor& editor)
{
    const QFont f = editor.font();
    // The values are positional and must follow the field order of FontRecord.
    return {f.family().toStdString(),       f.pointSizeF(), f.bold(), f.italic(), f.strikeOut(), f.underline(), 0,
            editor.colour(text_colour_slot)};
}

void apply_font(QsciEditor& editor, const FontRecord& r)
{
    // Starting from the current font keeps the attributes the record does not hold.
    QFont f = editor.font();
    f.setFamily(QString::fromStdString(r.name));
    f.setPointSizeF(r.size);
    f.setBold(r.bold);
    f.setItalic(r.italic);
    f.setStrikeOut(r.strikeout);
    f.setUnderline(r.underline);
    editor.set_font(f);
    editor.set_colour(text_colour_slot, r.text_color);
}

OtherOptions other_options(const QsciEditor& editor, const AppContext& ctx)
{
    OtherOptions o;
    // The record holds 16 bits, so the number must not exceed 32767 to come back unchanged.
    o.bytes_to_disassemble = static_cast<std::int16_t>(ctx.iBytesToDisassemble);
    o.disassemble_after_jmp_call = ctx.bDisassembleAfterJmpCall;
    o.confine_caret = editor.caret_confined();
    o.auto_indent = editor.auto_indent();
    o.back_color = editor.colour(background_slot);
    o.line_numbers = editor.line_numbers_shown();
    o.first_line = editor.first_line_number();
    o.radix = editor.line_number_radix();
    o.convert_tabs = editor.tabs_to_spaces();
    o.tab_width = editor.tab_width();
    o.keyword_case = editor.keyword_case_normalised();
    o.thumb_tips = editor.thumb_line_numbers();
    return o;
}

void apply_other(QsciEditor& editor, AppContext& ctx, const OtherOptions& o)
{
    ctx.iBytesToDisassemble = o.bytes_to_disassemble;
    ctx.bDisassembleAfterJmpCall = o.disassemble_after_jmp_call;
    editor.set_caret_confined(o.confine_caret);
    editor.set_auto_indent(o.auto_indent);
    editor.set_colour(background_slot, o.back_color);
    editor.set_line_numbers_shown(o.line_numbers);
    editor.set_first_line_number(o.first_line);
    editor.set_line_number_radix(o.radix);
    editor.set_tabs_to_spaces(o.convert_tabs);
    editor.set_tab_width(o.tab_width);
    editor.set_keyword_case_normalised(o.keyword_case);
    editor.set_thumb_line_numbers(o.thumb_tips);
}

// The explicit length keeps zero bytes inside macros and hot-key tables; a plain C string would
// end at the first one.
QByteArray bytes_of(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
std::string bytes_of(const QByteArray& b)
{
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace

EditorOptions capture_editor_options(const QsciEditor& editor, const AppContext& ctx)
{
    EditorOptions o;
    o.font = font_record(editor);
    o.other = other_options(editor, ctx);
    for (std::size_t i = 0; i < o.keywords.size(); ++i) {
        // The category's index is not its style slot. Loading goes through the same table, so both
        // directions must keep using it.
        const int s = keyword_category_style_slot[i];
        o.keywords[i] = {editor.colour(fore_slot(s)), editor.colour(back_slot(s)), editor.font_style(s)};
    }
    for (int slot = 0; slot < macro_slot_count; ++slot)
        o.macros[static_cast<std::size_t>(slot)] = bytes_of(editor.macro(slot));
    o.hotkeys = bytes_of(editor.hotkey_table());
    return o;
}

// Parts that are absent leave the editor untouched. The result is false only when a hot-key table
// was loaded and the editor refused it; by then all other parts have been applied.
bool apply_loaded_options(QsciEditor& editor, AppContext& ctx, const LoadedOptions& loaded)
{
    if (loaded.font) apply_font(editor, *loaded.font);
    if (loaded.other) apply_other(editor, ctx, *loaded.other);
    if (loaded.keywords)
        for (std::size_t i = 0; i < loaded.keywords->size(); ++i) {
            const int s = keyword_category_style_slot[i];
            const CategoryStyle& k = (*loaded.keywords)[i];
            editor.set_colour(fore_slot(s), k.fore);
            editor.set_colour(back_slot(s), k.back);
            editor.set_font_style(s, k.style);
        }
    for (int slot = 0; slot < macro_slot_count; ++slot)
        if (const auto& m = loaded.macros[static_cast<std::size_t>(slot)]) editor.set_macro(slot, bytes_of(*m));
    return !loaded.hotkeys || editor.set_hotkey_table(bytes_of(*loaded.hotkeys));
}

// Gives one line per problem, such as "Option file skipped: " with the path, " - " and "is
// damaged". The reason is translated, the path is not.
QStringList describe(const AppContext& ctx, const std::vector<OptionProblem>& problems)
{
    QStringList lines;
    for (const auto& p : problems)
        lines << cMT(ctx.translations, QString("Option file skipped:")) + " " + QString::fromStdString(p.path) + " - " +
                     cMT(ctx.translations, QString::fromStdString(p.reason));
    return lines;
}

QStringList save_options(QsciEditor& editor, const AppContext& ctx)
{
    // Any scheme other than the dark one is stored as "Default".
    if (ctx.settings)
        ctx.settings->set(scheme_section, scheme_key,
                          editor.colour_scheme() == QsciEditor::scheme_dark ? dark_scheme : default_scheme);
    // The two-argument call with a folder picks the overload that writes the files, not this
    // function again.
    return describe(ctx, save_options(ctx.writable_folder, capture_editor_options(editor, ctx)));
}

QStringList load_options(QsciEditor& editor, AppContext& ctx)
{
    // The scheme is read with the option files, so a reset of the options resets it too; the
    // files then override the colours the user changed on top of it.
    const bool reset = !get_load_options_flag(ctx.writable_folder);
    // Only the dark scheme is set here; otherwise the editor keeps the scheme it already has.
    if (ctx.settings && !reset && ctx.settings->get(scheme_section, scheme_key, default_scheme) == dark_scheme)
        editor.set_colour_scheme(QsciEditor::scheme_dark);
    // The check while typing is kept in the settings store, and a reset brings it back on too.
    if (reset) set_live_check_enabled(ctx, true);
    LoadedOptions loaded = load_options(ctx.writable_folder);
    // A refused hot-key table shows up only when applied, so it is added to the problems found
    // while reading.
    if (!apply_loaded_options(editor, ctx, loaded))
        loaded.problems.push_back({options_folder(ctx.writable_folder) + "hotkeys.dat", "is damaged"});
    return describe(ctx, loaded.problems);
}
