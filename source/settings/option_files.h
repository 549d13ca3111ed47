#pragma once
// The option files in the "Options" folder: fixed little-endian records for the font, the
// behaviour flags and the category colours, plus the editor's macro and hot-key arrays.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FontRecord {
    std::string name;
    double size = 10;  // points; stored rounded to a whole number
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
    int charset = 0;
    std::int32_t text_color = 0;  // colour slot 4, Windows RGB (red in the low byte)
};

struct OtherOptions {
    std::int16_t bytes_to_disassemble = 100;
    bool disassemble_after_jmp_call = true;
    bool confine_caret = false;
    std::int32_t auto_indent = 0;
    std::int32_t back_color = -1;
    bool line_numbers = false;
    std::int32_t first_line = 1;
    std::int32_t radix = 10;
    bool convert_tabs = false;
    std::int32_t tab_width = 4;
    bool keyword_case = false;
    bool thumb_tips = false;
    std::array<std::uint8_t, 11> reserved{};
};

struct CategoryStyle {
    std::int32_t fore = -1;
    std::int32_t back = -1;
    std::int32_t style = 0;
};

constexpr int keyword_category_count = 11;
constexpr int macro_slot_count = 10;
constexpr std::size_t font_record_size = 116;
constexpr std::size_t other_record_size = 45;
constexpr std::size_t keyword_record_size = 12;

// Categories in file order: Comments, Instructions, Line Numbers, Numbers, Operators,
// PROC/MACRO, Strings, Registers, Segment Reg, Directives, Text.
using KeywordStyles = std::array<CategoryStyle, keyword_category_count>;

// Everything the option files hold, as the editor has it now.
struct EditorOptions {
    FontRecord font;
    OtherOptions other;
    KeywordStyles keywords;
    std::array<std::string, macro_slot_count> macros;  // bytes; empty when none
    std::string hotkeys;                               // bytes; empty when none
};

struct OptionProblem {
    std::string path;
    std::string reason;  // English, for cMT
};

// What a start found on disk: each part only when its file was present and sound.
struct LoadedOptions {
    std::optional<FontRecord> font;
    std::optional<OtherOptions> other;
    std::optional<KeywordStyles> keywords;
    std::array<std::optional<std::string>, macro_slot_count> macros;
    std::optional<std::string> hotkeys;
    std::vector<OptionProblem> problems;
};

std::string encode_font_record(const FontRecord& font);
std::optional<FontRecord> decode_font_record(const std::string& bytes);
std::string encode_other_options(const OtherOptions& other);
std::optional<OtherOptions> decode_other_options(const std::string& bytes);
std::string encode_keyword_styles(const KeywordStyles& styles);
std::optional<KeywordStyles> decode_keyword_styles(const std::string& bytes);

// writable folder + "Options/"
std::string options_folder(const std::string& writable_folder);
std::string macro_file_name(int slot);

bool get_load_options_flag(const std::string& writable_folder);
void set_load_options_flag(const std::string& writable_folder, bool flag);

// The editor's font-style slot of each category, in file order; its foreground colour slot
// is 4 + 2 * style slot and its background slot the one after.
constexpr std::array<int, keyword_category_count> keyword_category_style_slot = {5, 2, 11, 1, 3, 4, 6, 10, 9, 8, 0};

// Writes every option file; a step that fails is skipped and reported. The reserved bytes
// of Other.dat are kept from the file already there.
std::vector<OptionProblem> save_options(const std::string& writable_folder, const EditorOptions& options);
// The first start (no LoadFlag.dat) creates the flag and loads nothing; so does a missing
// "Options" folder. Otherwise each file is read on its own.
LoadedOptions load_options(const std::string& writable_folder);
