#include "cli/listing.h"

#include <algorithm>
#include <cstring>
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

void write_hex(char* at, unsigned value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value >>= 4) at[i] = kHex[value & 0xF];
}

// Text of the source as UTF-8; most lines are plain ASCII and are copied as they are.
void append_text(std::string& out, std::string_view text)
{
    unsigned char high = 0;
    for (char c : text) high |= static_cast<unsigned char>(c);
    if (high >= 0x80) out += cp1252_to_utf8(std::string(text));
    else out += text;
}

// Up to six bytes of one working line, and the address of the first.
struct RowBytes {
    const uint8_t* data = nullptr;
    int32_t count = 0;
    int32_t address = 0;
};

// The columns of a row before its text: the number right-aligned in five places, the address,
// the bytes, the mark.
constexpr size_t kAddressColumn = 7;
constexpr size_t kFirstByteColumn = kAddressColumn + 6;
constexpr size_t kMarkColumn = kFirstByteColumn + kBytesColumn + 1;
constexpr size_t kTextColumn = kMarkColumn + 2;

// A row: number (or blanks), address (or blanks), the bytes in a fixed column, the mark and
// the text. The columns are written in one go: a listing has a row for every line.
void append_row(std::string& out, long number, RowBytes bytes, char mark, std::string_view text)
{
    char row[kTextColumn];
    std::memset(row, ' ', sizeof row);
    for (size_t i = 5; number >= 0 && i > 0;) {
        row[--i] = char('0' + number % 10);
        number = number >= 10 ? number / 10 : -1;
    }
    if (bytes.count > 0) write_hex(row + kAddressColumn, unsigned(bytes.address) & 0xFFFF, 4);
    for (int32_t j = 0; j < bytes.count; ++j) write_hex(row + kFirstByteColumn + 3 * size_t(j), bytes.data[j], 2);
    row[kMarkColumn] = mark;
    out.append(row, sizeof row);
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

// Error texts where they belong: under the written line they name when the compilation knew
// it, else under their editor line; any left over at the end.
struct PlacedErrors {
    std::map<int32_t, std::vector<std::string>> by_origin;
    std::map<long, std::vector<std::string>> by_number;
};

PlacedErrors place_errors(const AsmState& st)
{
    PlacedErrors placed;
    const auto& places = st.line_origins.error_places;
    const bool known = places.size() == st.error_list.size() && st.error_buffer.size() == st.error_list.size();
    for (size_t e = 0; e < st.error_list.size(); ++e) {
        const ErrorEntry& entry = st.error_list[e];
        const int32_t origin = known ? error_origin(st.line_origins, places[e]) : -1;
        if (origin >= 0) placed.by_origin[origin].push_back(entry.text);
        else placed.by_number[entry.line].push_back(entry.text);
    }
    return placed;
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

// Walks the written lines in order (the main source, each include file under its INCLUDE line)
// and shows under each the working lines it became: beside it when it became one line of its
// own, else below it, the lines of macro expansions marked M under the calls they came from.
class ListingWriter {
public:
    ListingWriter(const AsmState& st, std::string& out)
        : st_(st),
          o_(st.line_origins),
          out_(out),
          errors_(place_errors(st)),
          included_(o_.origins.size(), -1),
          open_(o_.origins.size(), false)
    {
        for (size_t f = 0; f < o_.files.size(); ++f) included_[size_t(o_.files[f].included_at)] = int32_t(f);
    }

    void main_source(const std::vector<std::string_view>& lines)
    {
        main_ = &lines;
        const int first_number = st_.editor.first_line_number();
        for (size_t k = 0; k < lines.size(); ++k) {
            const long number = first_number + long(k);
            written_line(int32_t(k), number, ' ');
            errors_at(errors_.by_number, number);
        }
        for (auto& [origin, texts] : errors_.by_origin) append_errors(out_, texts);
        for (auto& [number, texts] : errors_.by_number) append_errors(out_, texts);
    }

private:
    // The origin the passes' line w came from at the end of its chain of calls, or -1.
    int32_t root_of(size_t w) const
    {
        if (w >= o_.precompiled.size() || o_.precompiled[w] < 0) return -1;
        return o_.origins[size_t(o_.precompiled[w])].root;
    }

    std::string_view text_of(int32_t origin) const
    {
        if (size_t(origin) >= o_.origins.size()) return (*main_)[size_t(origin)];
        const LineOrigin& l = o_.origins[size_t(origin)];
        if (l.file < 0) return size_t(l.line) < main_->size() ? (*main_)[size_t(l.line)] : std::string_view();
        return o_.files[size_t(l.file)].lines[size_t(l.line)];
    }

    template <typename Key>
    void errors_at(std::map<Key, std::vector<std::string>>& errors, Key key)
    {
        if (errors.empty()) return;
        const auto found = errors.find(key);
        if (found == errors.end()) return;
        append_errors(out_, found->second);
        errors.erase(found);
    }

    void written_line(int32_t origin, long number, char mark)
    {
        const size_t count = o_.precompiled.size();
        const bool own = next_ < count && o_.precompiled[next_] == origin && root_of(next_ + 1) != origin;
        if (own) {
            append_working_line(out_, st_, next_++, number, mark, text_of(origin));
            errors_at(errors_.by_origin, origin);
        } else {
            append_row(out_, number, {}, mark, text_of(origin));
            errors_at(errors_.by_origin, origin);
            while (next_ < count && root_of(next_) == origin) expansion_line(next_++);
            close_calls(-1);
        }
        if (size_t(origin) < included_.size() && included_[size_t(origin)] >= 0)
            included_file(included_[size_t(origin)]);
    }

    // A line of a macro expansion, after the calls above it that are not shown yet.
    void expansion_line(size_t w)
    {
        const int32_t origin = o_.precompiled[w];
        std::vector<int32_t> calls;
        int32_t c = o_.origins[size_t(origin)].caller;
        for (; c >= 0 && c != o_.origins[size_t(c)].root && !open_[size_t(c)]; c = o_.origins[size_t(c)].caller)
            calls.push_back(c);
        close_calls(c);
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            append_row(out_, -1, {}, 'M', text_of(*it));
            errors_at(errors_.by_origin, *it);
            open_[size_t(*it)] = true;
            open_calls_.push_back(*it);
        }
        append_working_line(out_, st_, w, -1, 'M', text_of(origin));
        errors_at(errors_.by_origin, origin);
    }

    // The calls shown inside `keep` are over.
    void close_calls(int32_t keep)
    {
        while (!open_calls_.empty() && open_calls_.back() != keep) {
            open_[size_t(open_calls_.back())] = false;
            open_calls_.pop_back();
        }
    }

    // The file's name, and again after each nested include that more lines follow.
    void included_file(int32_t f)
    {
        const IncludedFile& file = o_.files[size_t(f)];
        for (size_t j = 0; j < file.lines.size() || j == 0; ++j) {
            const int32_t origin = file.first_origin + int32_t(j);
            if (j == 0 || included_[size_t(origin) - 1] >= 0) append_file_name(file.name);
            if (j < file.lines.size()) written_line(origin, long(j) + 1, 'I');
        }
    }

    void append_file_name(const std::string& name)
    {
        out_.append(kAddressColumn, ' ');
        append_text(out_, name);
        out_ += '\n';
    }

    const AsmState& st_;
    const LineOrigins& o_;
    std::string& out_;
    PlacedErrors errors_;
    const std::vector<std::string_view>* main_ = nullptr;
    std::vector<int32_t> included_;    // per origin: the file its INCLUDE line brought in, or -1
    std::vector<bool> open_;           // per origin: a call shown above the line being shown
    std::vector<int32_t> open_calls_;  // those calls, outermost first
    size_t next_ = 0;                  // the first working line not shown yet
};

}  // namespace

std::string make_listing(const AsmState& st)
{
    const std::string text = st.editor.text();
    const std::vector<std::string_view> lines = source_lines(text);
    std::string out;
    out.reserve(text.size() * 2 + st.listing.size() * 32);
    out += " LINE  ADDR  BYTES";
    out.append(kBytesColumn + 3 - 5, ' ');
    out += "SOURCE\n";
    ListingWriter(st, out).main_source(lines);
    append_symbols(out, st);
    return out;
}
