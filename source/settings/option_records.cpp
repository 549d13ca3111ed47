// Byte layouts of Fonts.dat, Other.dat and Keywords.dat. Decoding refuses values the editor
// could not take, so a damaged file leaves the defaults instead of garbling the editor.
#include <cmath>
#include <cstdlib>

#include "settings/byte_record.h"
#include "settings/option_files.h"
#include "text/word_walk.h"

namespace {

// Width of the name field in bytes. With two bytes for each boolean the fields add up to
// font_record_size: 100 + 2 + 4 * 2 + 2 + 4 = 116.
constexpr std::size_t font_name_size = 100;

// Negative means the editor's default colour; otherwise red, green and blue in three bytes.
bool valid_color(std::int32_t c)
{
    // Every negative value passes, so the default of -1 survives a round trip; 0xFFFFFF, white, is
    // the highest real colour.
    return c < 0 || c <= 0xFFFFFF;
}

bool in_range(std::int32_t v, std::int32_t low, std::int32_t high)
{
    return v >= low && v <= high;
}

}  // namespace

// The order of the writes is the file layout, so decode_font_record has to read the same fields in
// the same order.
std::string encode_font_record(const FontRecord& font)
{
    RecordWriter w;
    std::string name = font.name.substr(0, font_name_size);
    // Blanks fill the field up to 100 bytes: "Arial" is followed by 95 of them, and decoding trims
    // them off again.
    w.raw(name + std::string(font_name_size - name.size(), ' '));
    w.i16(static_cast<std::int32_t>(std::lround(font.size)));
    w.boolean(font.bold);
    w.boolean(font.italic);
    w.boolean(font.strikeout);
    w.boolean(font.underline);
    w.i16(font.charset);
    w.i32(font.text_color);
    return w.bytes();
}

std::optional<FontRecord> decode_font_record(const std::string& bytes)
{
    // Checked before any field is read. A longer file passes and its extra bytes are ignored.
    if (bytes.size() < font_record_size) return std::nullopt;
    RecordReader r(bytes);
    FontRecord font;
    font.name = trim_blanks(r.raw(font_name_size));
    font.size = r.i16();
    font.bold = r.boolean();
    font.italic = r.boolean();
    font.strikeout = r.boolean();
    font.underline = r.boolean();
    font.charset = r.i16();
    font.text_color = r.i32();
    // The length 3 is needed because the set starts with a zero byte; built from the bare literal
    // the string would end there, be empty and match nothing.
    bool printable = font.name.find_first_of(std::string("\0\r\n", 3)) == std::string::npos;
    // One bad field refuses the whole record. A name field of blanks only arrives here as an empty
    // name.
    if (font.name.empty() || !printable || !in_range(static_cast<int>(font.size), 1, 1000) ||
        !in_range(font.charset, 0, 255) || !valid_color(font.text_color))
        return std::nullopt;
    return font;
}

std::string encode_other_options(const OtherOptions& o)
{
    RecordWriter w;
    w.i16(o.bytes_to_disassemble);
    w.boolean(o.disassemble_after_jmp_call);
    w.boolean(o.confine_caret);
    w.i32(o.auto_indent);
    w.i32(o.back_color);
    w.boolean(o.line_numbers);
    w.i32(o.first_line);
    w.i32(o.radix);
    w.boolean(o.convert_tabs);
    w.i32(o.tab_width);
    w.boolean(o.keyword_case);
    w.boolean(o.thumb_tips);
    w.raw(std::string(o.reserved.begin(), o.reserved.end()));
    return w.bytes();
}

std::optional<OtherOptions> decode_other_options(const std::string& bytes)
{
    if (bytes.size() < other_record_size) return std::nullopt;
    RecordReader r(bytes);
    OtherOptions o;
    o.bytes_to_disassemble = r.i16();
    o.disassemble_after_jmp_call = r.boolean();
    o.confine_caret = r.boolean();
    o.auto_indent = r.i32();
    o.back_color = r.i32();
    o.line_numbers = r.boolean();
    // The sign of the stored first line is dropped further down, so -5 becomes 5. INT32_MIN is
    // refused before that, because its absolute value does not fit in 32 bits.
    std::int32_t first = r.i32();
    o.radix = r.i32();
    o.convert_tabs = r.boolean();
    o.tab_width = r.i32();
    o.keyword_case = r.boolean();
    o.thumb_tips = r.boolean();
    std::string reserved = r.raw(o.reserved.size());
    std::copy(reserved.begin(), reserved.end(), o.reserved.begin());
    bool radix_ok = o.radix == 2 || o.radix == 8 || o.radix == 10 || o.radix == 16;
    if (!radix_ok || first == INT32_MIN || !in_range(o.auto_indent, 0, 2) || !in_range(o.tab_width, 1, 30) ||
        !in_range(o.bytes_to_disassemble, 0, 1024) || !valid_color(o.back_color))
        return std::nullopt;
    o.first_line = std::abs(first);
    return o;
}

std::string encode_keyword_styles(const KeywordStyles& styles)
{
    RecordWriter w;
    for (const auto& s : styles) {
        w.i32(s.fore);
        w.i32(s.back);
        w.i32(s.style);
    }
    return w.bytes();
}

std::optional<KeywordStyles> decode_keyword_styles(const std::string& bytes)
{
    // 11 categories of 12 bytes each, so at least 132 bytes.
    if (bytes.size() < keyword_record_size * keyword_category_count) return std::nullopt;
    RecordReader r(bytes);
    KeywordStyles styles;
    for (auto& s : styles) {
        s.fore = r.i32();
        s.back = r.i32();
        s.style = r.i32();
        // One bad value drops the whole set, including the categories already read, so a caller
        // gets eleven checked styles or none.
        if (!valid_color(s.fore) || !valid_color(s.back) || !in_range(s.style, 0, 4)) return std::nullopt;
    }
    return styles;
}
