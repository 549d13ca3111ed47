#include "output/data_definitions.h"

#include <algorithm>

#include "encoding/compile_state.h"
#include "encoding/location_value.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/quoted_operands.h"
#include "encoding/table_engine.h"
#include "numbers/expression.h"
#include "numbers/literals.h"
#include "numbers/symbol_table.h"
#include "output/far_pointer.h"
#include "output/string_tokenizer.h"
#include "preprocess/data_directives.h"
#include "preprocess/diagnostics.h"
#include "preprocess/dup.h"
#include "preprocess/preprocess_context.h"

namespace {

// DUP groups inside DUP groups, deeper than any real table: the recursion stays bounded.
constexpr int kMaxDupDepth = 64;
constexpr int64_t kSegmentSize = 0x10000;

std::string first_word(const std::string& line)
{
    return line.substr(0, line.find(' '));
}

void emit_and_count(PreprocessContext& st, uint8_t b)
{
    emit_byte(st, b);
    st.location_counter += 1;
}

// The low `size` bytes of the value, low byte first.
void emit_value(PreprocessContext& st, int64_t v, int size)
{
    for (int k = 0; k < size; ++k) emit_and_count(st, uint8_t(uint64_t(v) >> (8 * k)));
}

bool begins_with_quote(const std::string& item)
{
    return !item.empty() && (item[0] == '\'' || item[0] == '"');
}

// One quoted string and nothing else ('it''s' included): its characters are the bytes. Any
// other item with quotes, such as 'A'+1, is an expression in which a quoted character is its code.
bool is_one_string(const std::string& item)
{
    if (item.size() < 2 || !begins_with_quote(item) || item.back() != item.front()) return false;
    for (size_t i = 1; i + 1 < item.size(); ++i) {
        if (item[i] != item.front()) continue;
        if (i + 2 >= item.size() || item[i + 1] != item.front()) return false;
        ++i;
    }
    return true;
}

std::string with_codes(PreprocessContext& st, const std::string& item)
{
    return item.find_first_of("'\"") == std::string::npos ? item : replace_quoted_chars(st, item);
}

void byte_item(PreprocessContext& st, const std::string& item)
{
    if (item == "?") {
        emit_and_count(st, 0);
    } else if (is_one_string(item) || (begins_with_quote(item) && item.find(item[0], 1) == std::string::npos)) {
        process_byte_str(st, item);  // an unclosed string has been reported: it writes nothing
    } else {
        int16_t v = evalExpr(st, with_location_value(st, with_codes(st, item)));
        emit_and_count(st, to_unsigned_byte(v));
        if (!fits_byte(v)) addErr(st, st.current_line, cMT(st, "Cannot convert word to byte!"));
    }
}

void word_item(PreprocessContext& st, const std::string& item)
{
    int16_t v = 0;
    if (begins_with_quote(item)) v = quoted_to_word(st, item);
    else if (item != "?") v = evalExpr(st, with_location_value(st, item));
    emit_value(st, v, 2);
    if (refers_to_segment_name(st, item)) add_relocation(st);  // a segment's paragraph
}

// A dword's string holds up to four characters, the first the most significant, as a DW's two.
void dword_string(PreprocessContext& st, const std::string& item)
{
    if (!is_one_string(item) || item.size() < 3 || item.size() > 6) {
        addErr(st, st.current_line, "Cannot convert to 32 bit value: " + item);
        emit_value(st, 0, 4);
        return;
    }
    int64_t v = 0;
    for (size_t i = 1; i + 1 < item.size(); ++i) v = v * 256 + uint8_t(item[i]);
    emit_value(st, v, 4);
}

void dword_item(PreprocessContext& st, const std::string& item)
{
    if (item == "?") return emit_value(st, 0, 4);
    if (is_one_string(item)) return dword_string(st, item);
    const std::string text = with_location_value(st, with_codes(st, item));
    const ExpressionResult r = st.operand_tests.dword_expression(st.primary_symbols, text);
    const std::optional<FarPointer> far = r.reads_offsets ? far_pointer(st, text) : std::nullopt;
    if (!far) return emit_value(st, r.full_value, 4);
    // A label, variable or procedure: its offset, then the segment word the loader relocates.
    // A COM, BIN or boot image has no relocations, and its segment is known only when it runs.
    emit_value(st, r.full_value - far->offset_base, 2);
    emit_value(st, far->paragraph, 2);
    if (st.output_type == type_EXE) add_relocation(st);
    else addErr(st, st.current_line, cMT(st, "A far pointer into the program needs an EXE:") + " " + item);
}

// The items of one data line, DUP groups expanded as bytes: a group's items are emitted once
// and their bytes copied, so the work is the size of the data, whatever the nesting.
class ItemEmitter {
public:
    ItemEmitter(PreprocessContext& st, int16_t size) : st_(st), size_(size) {}

    // Emits the list; the items of its first initializer (a leading DUP's count, otherwise 1).
    int32_t top_list(std::string_view items)
    {
        list(items);
        return first_items_;
    }

private:
    void list(std::string_view items)
    {
        StringTokenizer tokenizer;
        initTokenizer(tokenizer, std::string(items), ",");
        while (st_.compiling) {
            std::string item = nextToken(st_, tokenizer);
            if (item.empty()) break;
            one_item(trim(item));
        }
    }

    void one_item(const std::string& item)
    {
        const bool first = !first_seen_;
        first_seen_ = true;
        // Only an item with a blank outside a string can hold " DUP".
        if (!begins_with_quote(item) && item.find(' ') != std::string::npos) {
            const DupGroup g = parse_dup(item);
            if (g.syntax != DupSyntax::None) {
                const int64_t count = dup_group(g);
                if (first && depth_ == 0) first_items_ = int32_t(count);
                return;
            }
        }
        if (first && depth_ == 0) first_items_ = 1;
        switch (size_) {
        case 1: return byte_item(st_, item);
        case 2: return word_item(st_, item);
        default: return dword_item(st_, item);
        }
    }

    // The group's count, or -1 (nothing emitted) after a reported error.
    int64_t dup_group(const DupGroup& g)
    {
        if (g.syntax != DupSyntax::Group) {
            addErr(st_, st_.current_line, "DUP " + cMT(st_, "syntax error!"));
            return -1;
        }
        const std::string count_text = trim(std::string(g.count));
        const std::optional<int64_t> count = dup_count(count_text);
        if (!count) return -1;
        if (depth_ >= kMaxDupDepth) {
            addErr(st_, st_.current_line, cMT(st_, "DUP groups are nested too deeply (at most 64 levels)."));
            return -1;
        }
        const int32_t first_byte = st_.output_count, first_location = st_.location_counter;
        const size_t first_relocation = st_.relocation_table.size();
        ++depth_;
        list(g.items);
        --depth_;
        const int64_t block = st_.output_count - first_byte;
        const int64_t room = kSegmentSize - (int64_t(st_.location_counter) - st_.segment_start + st_.org_wrap_base);
        if (*count == 0 || block * (*count - 1) > room) {
            if (*count != 0)
                addErr(st_, st_.current_line,
                       cMT(st_, "DUP count too large: the data would pass the end of the 64K segment:") + " " +
                           count_text);
            st_.output_count = first_byte;
            st_.location_counter = first_location;
            st_.relocation_table.resize(first_relocation);
            return *count == 0 ? 0 : -1;
        }
        repeat_bytes(first_byte, size_t(block), size_t(*count - 1));
        repeat_relocations(first_relocation, block, *count - 1);
        st_.location_counter += int32_t(block * (*count - 1));
        return *count;
    }

    // The count of a group, or nothing after its error was reported. The line's flag that an
    // evaluation failed is the items' to raise: the count has its own message.
    std::optional<int64_t> dup_count(const std::string& count_text)
    {
        const bool failed_before = st_.operand_tests.failed();
        st_.operand_tests.clear_failed();
        const ExpressionResult r =
            st_.operand_tests.expression(st_.primary_symbols, with_location_value(st_, count_text));
        const bool failed = st_.operand_tests.failed();
        st_.operand_tests.clear_failed();
        if (failed_before) st_.operand_tests.apply(FlagEffect::Raised);
        if (failed) {
            addErr(st_, st_.current_line,
                   "DUP " + cannot_evaluate_message(st_, count_text, "Cannot be evaluated (value maybe too big)!") + " " +
                       count_text);
            return std::nullopt;
        }
        if (r.full_value < 0) {
            addErr(st_, st_.current_line, cMT(st_, "DUP count is negative:") + " " + count_text);
            return std::nullopt;
        }
        return r.full_value;
    }

    // The bytes from `first` to the end, written `times` more times behind them.
    void repeat_bytes(int32_t first, size_t block, size_t times)
    {
        std::vector<uint8_t>& out = st_.output_bytes;
        const size_t start = size_t(st_.output_count);
        const size_t end = start + block * times;
        if (end > out.size()) out.resize(std::max(end, out.size() + 512), 0);
        for (size_t k = 0; k < times; ++k)
            std::copy_n(out.begin() + first, block, out.begin() + std::ptrdiff_t(start + k * block));
        st_.output_count = int32_t(end);
    }

    // The segment words the group's first copy holds, relocated in every other copy as well.
    void repeat_relocations(size_t first, int64_t block, int64_t times)
    {
        const size_t end = st_.relocation_table.size();
        const int32_t location = st_.location_counter;
        for (int64_t k = 1; k <= times; ++k) {
            for (size_t e = first; e < end; ++e) {
                // An entry holds the word's offset in its segment; the location is two bytes on.
                const int64_t word = std::stol(st_.relocation_table[e], nullptr, 16);
                st_.location_counter = int32_t(word + st_.segment_start + 2 + k * block);
                add_relocation(st_);
            }
        }
        st_.location_counter = location;
    }

    PreprocessContext& st_;
    int16_t size_;
    int depth_ = 0;
    bool first_seen_ = false;
    int32_t first_items_ = 0;
};

void process_as(PreprocessContext& st, const std::string& line, int16_t size)
{
    DataDirective d = data_line_directive(line);
    if (!d) return;
    d.size = size;
    process_data(st, line, d);
}

}  // namespace

void process_byte_str(PreprocessContext& st, const std::string& item)
{
    if (item.size() < 2 || !begins_with_quote(item) || item.back() != item.front()) return;
    for (size_t i = 1; i + 1 < item.size(); ++i) emit_and_count(st, static_cast<uint8_t>(item[i]));
}

void process_data(PreprocessContext& st, const std::string& line, const DataDirective& d)
{
    const int32_t start = st.location_counter;
    const size_t record = st.current_symbols.size();
    if (d.named) add_symbol(st, first_word(line), start - st.segment_start, d.size, "VAR", st.segment_name);
    const int32_t first_items = ItemEmitter(st, d.size).top_list(data_items(line, d));
    if (d.named) st.current_symbols.set_items(record, (st.location_counter - start) / d.size, first_items);
}

void process_DB(PreprocessContext& st, const std::string& line)
{
    process_as(st, line, 1);
}

void process_DW(PreprocessContext& st, const std::string& line)
{
    process_as(st, line, 2);
}
