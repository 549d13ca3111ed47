// The instruction dispatch: the first mnemonic test that holds picks the encoder. The order
// of the table is the order of the tests.
#include "encoding/dispatch.h"

#include <algorithm>
#include <array>
#include <vector>

#include "encoding/arithmetic.h"
#include "encoding/control_transfer.h"
#include "encoding/data_transfer.h"
#include "encoding/encoding_tables.h"
#include "encoding/fixed_form.h"
#include "encoding/operand_text.h"
#include "encoding/string_operands.h"

namespace {

using Encoder = void (*)(EncodingContext& st, const std::string& line, const std::string& mnemonic);

enum class Match {
    Prefix,     // the upper-cased line begins with the text (trailing blank included)
    FirstWord,  // the first blank-separated word, upper-cased, is the text
};

struct DispatchRow {
    std::string_view text;
    Match match;
    const char* mnemonic;  // handed to the encoders that take one
    Encoder encode;
};

void mov(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_MOV(st, l);
}
void lea(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_LEA(st, l);
}
void inc_dec(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_INC_DEC(st, l);
}
void one_operand(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_NEG_NOT_MUL_DIV(st, l);
}
void int_(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_INT(st, l);
}
void in(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_IN(st, l);
}
void out(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_OUT(st, l);
}
void jmp(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_JMP(st, l);
}
void call(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_CALL(st, l);
}
void ret(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_RET(st, l);
}
void push(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_PUSH(st, l);
}
void pop(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_POP(st, l);
}
void xchg(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_XCHG(st, l);
}
void string_operands(EncodingContext& st, const std::string& l, const std::string&)
{
    compile_STRING_operands(st, l);
}

constexpr std::array<DispatchRow, 38> kDispatch = {{
    {"MOV ", Match::Prefix, "MOV", mov},
    {"LEA ", Match::Prefix, "LEA", lea},
    {"DEC ", Match::Prefix, "DEC", inc_dec},
    {"INC ", Match::Prefix, "INC", inc_dec},
    {"NEG ", Match::Prefix, "NEG", one_operand},
    {"NOT ", Match::Prefix, "NOT", one_operand},
    {"MUL ", Match::Prefix, "MUL", one_operand},
    {"DIV ", Match::Prefix, "DIV", one_operand},
    {"IMUL ", Match::Prefix, "IMUL", one_operand},
    {"IDIV ", Match::Prefix, "IDIV", one_operand},
    {"ADC ", Match::Prefix, "ADC", compile_ALU},
    {"ADD ", Match::Prefix, "ADD", compile_ALU},
    {"AND ", Match::Prefix, "AND", compile_ALU},
    {"CMP ", Match::Prefix, "CMP", compile_ALU},
    {"OR ", Match::Prefix, "OR", compile_ALU},
    {"SBB ", Match::Prefix, "SBB", compile_ALU},
    {"SUB ", Match::Prefix, "SUB", compile_ALU},
    {"TEST ", Match::Prefix, "TEST", compile_ALU},
    {"XOR ", Match::Prefix, "XOR", compile_ALU},
    {"LDS ", Match::Prefix, "LDS", compile_LDS_LES},
    {"LES ", Match::Prefix, "LES", compile_LDS_LES},
    {"INT ", Match::Prefix, "INT", int_},
    {"IN ", Match::Prefix, "IN", in},
    {"OUT ", Match::Prefix, "OUT", out},
    {"JMP ", Match::Prefix, "JMP", jmp},
    {"CALL ", Match::Prefix, "CALL", call},
    {"RET", Match::FirstWord, "RET", ret},
    {"RETN", Match::FirstWord, "RETN", ret},
    {"RETF", Match::FirstWord, "RETF", ret},
    {"PUSH ", Match::Prefix, "PUSH", push},
    {"POP ", Match::Prefix, "POP", pop},
    {"XCHG ", Match::Prefix, "XCHG", xchg},
    {"MOVS ", Match::Prefix, "MOVS", string_operands},
    {"CMPS ", Match::Prefix, "CMPS", string_operands},
    {"LODS ", Match::Prefix, "LODS", string_operands},
    {"STOS ", Match::Prefix, "STOS", string_operands},
    {"SCAS ", Match::Prefix, "SCAS", string_operands},
    {"XLAT ", Match::Prefix, "XLAT", string_operands},
}};

// The first blank-separated word, as get_word cuts it (CR and LF end it too).
std::string_view first_word(std::string_view line)
{
    size_t begin = 0;
    while (begin < line.size() && line[begin] == ' ') ++begin;
    size_t end = begin;
    while (end < line.size() && line[end] != ' ' && line[end] != '\r' && line[end] != '\n') ++end;
    return std::string_view(line).substr(begin, end - begin);
}

bool row_holds(const DispatchRow& row, std::string_view upper, std::string_view line)
{
    if (row.match == Match::FirstWord) return equals_ignore_case(first_word(line), row.text);
    return upper.starts_with(row.text);
}

// The rows by the first letter of their text, in table order. A row can only hold for a line
// whose (upper-cased) first character is its first letter, unless blanks lead the line, which
// only the first-word rows skip.
const std::vector<const DispatchRow*>& rows_for(char first)
{
    static const auto kRows = [] {
        std::array<std::vector<const DispatchRow*>, 256> rows;
        for (const auto& row : kDispatch) rows[static_cast<unsigned char>(row.text[0])].push_back(&row);
        return rows;
    }();
    return kRows[static_cast<unsigned char>(first)];
}

const DispatchRow* holding_row(std::string_view upper, std::string_view line)
{
    if (upper.empty()) return nullptr;
    if (upper[0] != ' ') {
        for (const DispatchRow* row : rows_for(upper[0]))
            if (row_holds(*row, upper, line)) return row;
        return nullptr;
    }
    for (const auto& row : kDispatch)
        if (row_holds(row, upper, line)) return &row;
    return nullptr;
}

}  // namespace

std::string shift_mnemonic_of(const std::string& L3, const std::string& L4)
{
    if (L4.size() == 4 && L4[3] == ' ' && is_shift_mnemonic(L3)) return L3;
    return "";
}

uint8_t jump_opcode_of(std::string_view line, const EncodingTables& tables)
{
    return jump_opcode(tables, first_word(line));
}

std::vector<std::string> accepted_mnemonics()
{
    const EncodingTables& tables = load_encoding_tables();
    std::vector<std::string> names;
    for (const auto& row : kDispatch) names.emplace_back(row.mnemonic);
    for (const auto* list : {&tables.shift_mnemonics, &tables.jump_mnemonics})
        names.insert(names.end(), list->begin(), list->end());
    for (std::string& name : fixed_form_mnemonics()) names.push_back(std::move(name));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

namespace {

// The line's first characters upper-cased: the tests read at most the first five.
struct Head {
    char text[8];
    size_t size;
    explicit Head(std::string_view line) : size(std::min(line.size(), sizeof text))
    {
        for (size_t i = 0; i < size; ++i) text[i] = line[i] >= 'a' && line[i] <= 'z' ? char(line[i] - 32) : line[i];
    }
    std::string_view view() const { return {text, size}; }
};

}  // namespace

bool is_instruction(std::string_view line)
{
    const Head head(line);
    const std::string_view upper = head.view();
    return holding_row(upper, line) ||
           !shift_mnemonic_of(std::string(upper.substr(0, 3)), std::string(upper.substr(0, 4))).empty() ||
           jump_opcode_of(line) != 255;
}

bool compile_instruction(EncodingContext& st, const std::string& line)
{
    if (line.find(':') != std::string::npos) {
        const std::string reordered = size_prefix_first(line);
        if (!reordered.empty()) return compile_instruction(st, reordered);
    }
    const Head head(line);
    const std::string_view upper = head.view();
    if (const DispatchRow* row = holding_row(upper, line)) {
        row->encode(st, line, row->mnemonic);
        return true;
    }
    // The shift group and the conditional jumps close the chain.
    const std::string M = shift_mnemonic_of(std::string(upper.substr(0, 3)), std::string(upper.substr(0, 4)));
    if (!M.empty()) {
        compile_SHIFT(st, line, M);
        return true;
    }
    if (jump_opcode_of(line) != 255) {
        compile_JCC_LOOP(st, line);
        return true;
    }
    return false;
}
