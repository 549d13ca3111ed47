// Builds the encoder tables once from their stored form and answers the lookups on them.
#include "encoding/encoding_tables.h"

#include <sstream>
#include <unordered_map>

#include "encoding/opcode_rows.h"
#include "numbers/symbol_table.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"

namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Splits an encoding text into its words; the first word may carry "+rb"/"+rw".
OpcodeEntry parse_row(const OpcodeRow& row)
{
    std::istringstream words(row.encoding);
    std::string w1, w2, w3;
    words >> w1 >> w2 >> w3;
    OpcodeEntry e;
    e.pattern = row.pattern;
    const auto plus = w1.find('+');
    if (plus != std::string::npos) {
        e.first_byte = w1.substr(0, plus);
        e.reg_in_opcode = true;
        e.operand_code = w1.substr(plus + 1);
        e.immediate_code = w2;
    } else {
        e.first_byte = w1;
        e.operand_code = w2;
        e.immediate_code = w3;
    }
    return e;
}

void load_opcode_table(EncodingTables& t)
{
    for (const OpcodeRow& row : stored_opcode_rows()) t.opcode_table.push_back(parse_row(row));
}

struct JumpRow {
    const char* mnemonic;
    const char* opcode;
};

const JumpRow kJumps[] = {
    {"JA", "77"},   {"JAE", "73"},  {"JB", "72"},    {"JBE", "76"},    {"JC", "72"},    {"JCXZ", "E3"},
    {"JE", "74"},   {"JG", "7F"},   {"JGE", "7D"},   {"JL", "7C"},     {"JLE", "7E"},   {"JNA", "76"},
    {"JNAE", "72"}, {"JNB", "73"},  {"JNBE", "77"},  {"JNC", "73"},    {"JNE", "75"},   {"JNG", "7E"},
    {"JNGE", "7C"}, {"JNL", "7D"},  {"JNLE", "7F"},  {"JNO", "71"},    {"JNP", "7B"},   {"JNS", "79"},
    {"JNZ", "75"},  {"JO", "70"},   {"JP", "7A"},    {"JPE", "7A"},    {"JPO", "7B"},   {"JS", "78"},
    {"JZ", "74"},   {"LOOP", "E2"}, {"LOOPE", "E1"}, {"LOOPNE", "E0"}, {"LOOPNZ", "E0"}, {"LOOPZ", "E1"},
};

void build_jump_table(EncodingTables& t)
{
    for (const JumpRow& j : kJumps) {
        t.jump_mnemonics.emplace_back(j.mnemonic);
        t.jump_opcodes.push_back(static_cast<uint8_t>(std::stoi(j.opcode, nullptr, 16)));
    }
}

void build_shift_list(EncodingTables& t)
{
    t.shift_mnemonics = {"SHR", "SHL", "SAR", "SAL", "ROR", "ROL", "RCR", "RCL"};
}

void build_EA_patterns(EncodingTables& t)
{
    static const char* const kMemory[24] = {
        "[BX + SI]",      "[BX + DI]",      "[BP + SI]",       "[BP + DI]",       "[SI]",       "[DI]",
        "d16 (simple var)", "[BX]",         "[BX + SI] + d8",  "[BX + DI] + d8",  "[BP + SI] + d8",
        "[BP + DI] + d8", "[SI] + d8",      "[DI] + d8",       "[BP] + d8",       "[BX] + d8",
        "[BX + SI] + d16", "[BX + DI] + d16", "[BP + SI] + d16", "[BP + DI] + d16", "[SI] + d16",
        "[DI] + d16",     "[BP] + d16",     "[BX] + d16",
    };
    static const char* const kWordRegs[8] = {"AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"};
    static const char* const kByteRegs[8] = {"AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH"};
    for (int r = 0; r < 24; ++r) t.ea_word_patterns[r] = t.ea_byte_patterns[r] = kMemory[r];
    for (int r = 0; r < 8; ++r) {
        t.ea_word_patterns[24 + r] = std::string("ew=") + kWordRegs[r];
        t.ea_byte_patterns[24 + r] = std::string("eb=") + kByteRegs[r];
    }
}

// The byte at row r, reg field c is (r div 8) * 64 + c * 8 + (r mod 8).
void load_modrm_table(EncodingTables& t)
{
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 8; ++c)
            t.modrm_table[r * 8 + c] = static_cast<uint8_t>((r / 8) * 64 + c * 8 + r % 8);
}

EncodingTables build_tables()
{
    EncodingTables t;
    load_opcode_table(t);
    build_jump_table(t);
    build_shift_list(t);
    build_EA_patterns(t);
    load_modrm_table(t);
    return t;
}

int reg_digit(std::string_view text)
{
    return text.size() == 1 && text[0] >= '0' && text[0] <= '7' ? text[0] - '0' : -1;
}

}  // namespace

const EncodingTables& load_encoding_tables()
{
    static const EncodingTables tables = build_tables();
    return tables;
}

int find_opcode_entry(const std::string& pattern)
{
    // Every encoded instruction looks its form up, in every pass: index the patterns once,
    // keeping the first entry of each. The encoders write the patterns as the table does, so
    // an exact index answers them without folding case; other spellings take the second.
    static const std::unordered_map<std::string, int, FoldedHash, FoldedEqual> folded = [] {
        std::unordered_map<std::string, int, FoldedHash, FoldedEqual> m;
        const auto& table = load_encoding_tables().opcode_table;
        for (size_t i = 0; i < table.size(); ++i) m.emplace(table[i].pattern, static_cast<int>(i));
        return m;
    }();
    static const std::unordered_map<std::string, int, NameHash, std::equal_to<>> exact = [] {
        std::unordered_map<std::string, int, NameHash, std::equal_to<>> m;
        for (const OpcodeEntry& e : load_encoding_tables().opcode_table) m.emplace(e.pattern, folded.at(e.pattern));
        return m;
    }();
    if (const auto found = exact.find(std::string_view(pattern)); found != exact.end()) return found->second;
    const auto found = folded.find(std::string_view(pattern));
    return found == folded.end() ? -1 : found->second;
}

int getTabIndex(std::string_view text)
{
    for (int found : {reg16_index(text), reg8_index(text), reg_digit(text)})
        if (found >= 0) return found;
    return sreg_index(text);
}

int getRowIndex(std::string_view name)
{
    // Every memory operand looks its pattern up: the names are indexed once, a word pattern
    // before the byte register of the same row.
    static const std::unordered_map<std::string, int, NameHash, std::equal_to<>> kRows = [] {
        const EncodingTables& t = load_encoding_tables();
        std::unordered_map<std::string, int, NameHash, std::equal_to<>> rows;
        for (int r = 0; r < 32; ++r) rows.emplace(t.ea_word_patterns[r], r);
        for (int r = 24; r < 32; ++r) rows.emplace(t.ea_byte_patterns[r], r);
        return rows;
    }();
    const auto found = kRows.find(name);
    return found == kRows.end() ? -1 : found->second;
}

uint8_t getTableEA_byte(std::string_view reg, std::string_view pattern)
{
    if (reg.empty() || pattern.empty()) return 0;
    const int c = getTabIndex(reg);
    const int r = getRowIndex(pattern);
    if (c < 0 || r < 0) return 0;
    return load_encoding_tables().modrm_table[r * 8 + c];
}

bool is_shift_mnemonic(const std::string& text)
{
    const std::string u = upper(text);
    for (const std::string& m : load_encoding_tables().shift_mnemonics)
        if (m == u) return true;
    return false;
}
