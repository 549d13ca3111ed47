#include "output/data_definitions.h"

#include "encoding/compile_state.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/quoted_operands.h"
#include "encoding/table_engine.h"
#include "numbers/literals.h"
#include "numbers/symbol_table.h"
#include "output/string_tokenizer.h"
#include "preprocess/diagnostics.h"
#include "preprocess/preprocess_context.h"

namespace {

// "DB 1,2" names nothing; "MSG DB 1,2" names MSG. The keyword is matched in any case.
bool begins_with_keyword(const std::string& line, const std::string& keyword)
{
    return starts_with(line, keyword + " ");
}

std::string first_word(const std::string& line)
{
    return line.substr(0, line.find(' '));
}

// The text after the keyword: after "DB " or after the second word and its blank.
std::string item_list(const std::string& line, const std::string& keyword)
{
    if (begins_with_keyword(line, keyword)) return line.substr(keyword.size() + 1);
    size_t second = line.find_first_not_of(' ', line.find(' '));
    if (second == std::string::npos) return "";
    size_t after = line.find(' ', second);
    return after == std::string::npos ? "" : line.substr(after + 1);
}

// Shared frame of DB and DW: the variable, then each item through emit_item.
template <typename EmitItem>
void process_data_line(PreprocessContext& st, const std::string& line, const std::string& keyword, int16_t size,
                       EmitItem emit_item)
{
    if (!begins_with_keyword(line, keyword))
        add_symbol(st, first_word(line), st.location_counter - st.segment_start, size, "VAR", st.segment_name);
    StringTokenizer tokenizer;
    initTokenizer(tokenizer, item_list(line, keyword), ",");
    while (st.compiling) {
        std::string item = nextToken(st, tokenizer);
        if (item.empty()) break;
        emit_item(trim(item));
    }
}

void emit_and_count(PreprocessContext& st, uint8_t b)
{
    emit_byte(st, b);
    st.location_counter += 1;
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

}  // namespace

void process_byte_str(PreprocessContext& st, const std::string& item)
{
    if (item.size() < 2 || !begins_with_quote(item) || item.back() != item.front()) return;
    for (size_t i = 1; i + 1 < item.size(); ++i) emit_and_count(st, static_cast<uint8_t>(item[i]));
}

void process_DB(PreprocessContext& st, const std::string& line)
{
    process_data_line(st, line, "DB", 1, [&st](const std::string& item) {
        if (item == "?") {
            emit_and_count(st, 0);
        } else if (is_one_string(item) || (begins_with_quote(item) && item.find(item[0], 1) == std::string::npos)) {
            process_byte_str(st, item);  // an unclosed string has been reported: it writes nothing
        } else {
            const bool quoted = item.find_first_of("'\"") != std::string::npos;
            int16_t v = evalExpr(st, quoted ? replace_quoted_chars(st, item) : item);
            emit_and_count(st, to_unsigned_byte(v));
            if (!fits_byte(v)) addErr(st, st.current_line, cMT(st, "Cannot convert word to byte!"));
        }
    });
}

void process_DW(PreprocessContext& st, const std::string& line)
{
    process_data_line(st, line, "DW", 2, [&st](const std::string& item) {
        int16_t v = 0;
        if (begins_with_quote(item)) v = quoted_to_word(st, item);
        else if (item != "?") v = evalExpr(st, item);
        emit_and_count(st, get_low_byte(v));
        emit_and_count(st, get_high_byte(v));
        if (refers_to_segment_name(st, item)) add_relocation(st);  // a segment's paragraph
    });
}
