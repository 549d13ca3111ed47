#include "encoding/instruction_operands.h"

#include <algorithm>
#include <string_view>

#include "encoding/encoding_context.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"

namespace {

// The first two pieces of the text between commas, as split_word cuts them (leading blanks
// dropped, a run of commas counts as one), except that a comma inside quotes belongs to its
// piece: CMP AL,','. The pieces are contiguous, so views describe them.
struct CommaPieces {
    std::string_view first, second;
    bool has_second = false;
    bool has_third = false;
};

CommaPieces comma_pieces(std::string_view text)
{
    CommaPieces p;
    char quote = 0;
    size_t piece_start = std::min(text.find_first_not_of(' '), text.size());
    int piece = 0;
    auto close_piece = [&](size_t end) {
        (piece == 0 ? p.first : p.second) = text.substr(piece_start, end - piece_start);
    };
    for (size_t i = piece_start; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == 0 && c == ',') {
            if (i == 0 || text[i - 1] != ',') {
                close_piece(i);
                if (++piece == 2) {
                    p.has_third = text.find_first_not_of(" ,", i) != std::string_view::npos;
                    return p;
                }
                p.has_second = true;
            }
            piece_start = i + 1;
            continue;
        }
        if (quote == 0 && (c == '\'' || c == '"')) quote = c;
        else if (c == quote) quote = 0;
    }
    close_piece(text.size());
    return p;
}

}  // namespace

TwoOperands split_two_operands(EncodingContext&, const std::string& line, const std::string& M)
{
    TwoOperands ops;
    ops.rest = line.size() > M.size() ? line.substr(M.size()) : std::string();
    const CommaPieces pieces = comma_pieces(ops.rest);
    ops.a = trim_view(pieces.first);
    ops.b = pieces.has_second ? std::string(trim_view(pieces.second)) : kLF;
    // A third operand stays on the second, which no form then takes: the line is refused
    // rather than assembled without it.
    if (pieces.has_third)
        ops.b = trim_view(std::string_view(ops.rest).substr(size_t(pieces.second.data() - ops.rest.data())));
    return ops;
}

std::string first_word_upper(const std::string& line)
{
    const std::string t = trim(line);
    return to_upper(t.substr(0, t.find(' ')));
}

std::string text_after_first_word(const std::string& line)
{
    const std::string t = trim(line);
    const size_t blank = t.find(' ');
    return blank == std::string::npos ? std::string() : t.substr(blank);
}

int16_t immediate_value(EncodingContext& st, const std::string& text)
{
    return evalExpr(st, strip_size_prefix(text));
}

void report_wrong_parameters(EncodingContext& st, const std::string& M, const std::string& rest)
{
    addErr(st, st.current_line, cMT(st, "Wrong parameters:") + " " + M + " " + rest);
    st.compiling = false;
}
