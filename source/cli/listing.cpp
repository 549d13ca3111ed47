#include "cli/listing.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "driver/asm_state.h"
#include "platform/editor.h"
#include "platform/text_encoding.h"

namespace {

constexpr int32_t kBytesPerRow = 6;
constexpr size_t kBytesColumn = 3 * kBytesPerRow;

// The editor's text cut where the compilation cuts it: CR LF, CR, LF and form feed end a line.
std::vector<std::string_view> source_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n' && c != '\f') continue;
        lines.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

constexpr char kHex[] = "0123456789ABCDEF";

void append_hex(std::string& out, unsigned value, int digits)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// Text of the source as UTF-8; most lines are plain ASCII and are copied as they are.
void append_text(std::string& out, std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out += cp1252_to_utf8(std::string(text));
            return;
        }
    }
    out += text;
}

// The line number right-aligned in five places, or blanks.
void append_number(std::string& out, long number)
{
    const size_t at = out.size();
    out.append(5, ' ');
    if (number < 0) return;
    size_t i = at + 5;
    do {
        out[--i] = char('0' + number % 10);
        number /= 10;
    } while (number > 0 && i > at);
}

// Up to six bytes of one working line, and the address of the first.
struct RowBytes {
    const uint8_t* data = nullptr;
    int32_t count = 0;
    int32_t address = 0;
};

// A row: number (or blanks), address (or blanks), the bytes in a fixed column, the mark and
// the text.
void append_row(std::string& out, long number, RowBytes bytes, char mark, std::string_view text)
{
    append_number(out, number);
    out += "  ";
    if (bytes.count > 0) append_hex(out, unsigned(bytes.address) & 0xFFFF, 4);
    else out += "    ";
    out += "  ";
    for (int32_t j = 0; j < bytes.count; ++j) {
        append_hex(out, bytes.data[j], 2);
        out += ' ';
    }
    out.append(kBytesColumn + 1 - size_t(3 * bytes.count), ' ');
    out += mark;
    out += ' ';
    append_text(out, text);
    while (out.back() == ' ') out.pop_back();
    out += '\n';
}

// The rows of one working line: its bytes six to a row, the number, mark and text on the first.
void append_working_line(std::string& out, const AsmState& st, size_t i, long number, char mark, std::string_view text)
{
    const ListingLine l = i < st.listing.size() ? st.listing[i] : ListingLine{};
    int32_t k = 0;
    do {
        const RowBytes bytes{st.output_bytes.data() + l.first_byte + k, std::min(l.byte_count - k, kBytesPerRow),
                             l.address + k};
        append_row(out, k == 0 ? number : -1, bytes, k == 0 ? mark : ' ', k == 0 ? text : "");
        k += kBytesPerRow;
    } while (k < l.byte_count);
}

bool is_include_line(std::string_view line)
{
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.size() - start < 8) return false;
    std::string word(line.substr(start, 8));
    for (char& c : word) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    return word == "INCLUDE " || word == "INCLUDE\t";
}

// Error texts by the editor line number they carry; those of no line under 0.
std::map<long, std::vector<std::string>> errors_by_line(const AsmState& st)
{
    std::map<long, std::vector<std::string>> errors;
    for (const ErrorEntry& e : st.lstErr)
        errors[e.kind == ErrorEntry::Kind::no_line ? 0 : e.line].push_back(e.text);
    return errors;
}

void append_errors(std::string& out, const std::vector<std::string>& errors)
{
    for (const auto& e : errors) {
        out += "*** error: ";
        append_text(out, e);
        out += '\n';
    }
}

void append_symbols(std::string& out, const AsmState& st)
{
    out += "\nSymbols:\n";
    auto column = [&out](std::string_view text, size_t width) {
        const size_t at = out.size();
        append_text(out, text);
        out.append(out.size() - at < width ? width - (out.size() - at) : 1, ' ');
    };
    column("NAME", 25);
    column("KIND", 9);
    column("SEGMENT", 17);
    out += "OFFSET\n";
    for (const auto& s : st.primary_symbols.records()) {
        column(s.name, 25);
        column(s.kind, 9);
        column(s.segment, 17);
        append_hex(out, unsigned(s.offset) & 0xFFFF, 4);
        out += '\n';
    }
}

}  // namespace

std::string make_listing(const AsmState& st)
{
    const std::string text = st.editor.text();
    const std::vector<std::string_view> lines = source_lines(text);
    auto errors = errors_by_line(st);
    const int first_number = st.editor.first_line_number();
    std::string out;
    out.reserve(text.size() * 2 + st.listing.size() * 32);
    out += " LINE  ADDR  BYTES";
    out.append(kBytesColumn + 3 - 5, ' ');
    out += "SOURCE\n";
    for (size_t k = 0; k < lines.size(); ++k) {
        const long number = first_number + long(k);
        const LineRange r = k < st.line_map.size() ? st.line_map[k] : LineRange{0, -1};
        const size_t first = size_t(std::max(r.first, 0)), last = size_t(std::max(r.last, -1));
        // A line that became its own working line keeps its bytes beside it; an INCLUDE or a
        // macro call shows what it brought in under it.
        if (r.last < r.first) {
            append_row(out, number, {}, ' ', lines[k]);
        } else if (r.first == r.last && !is_include_line(lines[k])) {
            append_working_line(out, st, first, number, ' ', lines[k]);
        } else {
            append_row(out, number, {}, ' ', lines[k]);
            const char mark = is_include_line(lines[k]) ? 'I' : 'M';
            for (size_t i = first; i <= last && i < st.lst_Precompiled.size(); ++i) {
                const bool shows = !st.lst_Precompiled[i].empty() || (i < st.listing.size() && st.listing[i].byte_count > 0);
                if (shows) append_working_line(out, st, i, -1, mark, st.lst_Precompiled[i]);
            }
        }
        const auto found = errors.find(number);
        if (found != errors.end()) append_errors(out, found->second);
    }
    const auto unplaced = errors.find(0);
    if (unplaced != errors.end()) append_errors(out, unplaced->second);
    append_symbols(out, st);
    return out;
}
