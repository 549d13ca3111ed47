// Builds the encoder tables once from their stored form and answers the lookups on them.
#include "encoding/encoding_tables.h"

#include <algorithm>
#include <charconv>

#include "encoding/registers.h"

namespace {

// The argument is a copy, so the caller's text stays as it was. Only ASCII letters change,
// whatever the locale.
std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

uint8_t hex_byte(std::string_view text)
{
    // The value stays 0 when the text does not begin with a hex digit, so unreadable text gives
    // byte 0 and reports nothing.
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return static_cast<uint8_t>(value);
}

// kNone also tells decode_word that the word is not a trailing mark, so it goes on to read it as a
// byte. The match is exact, in lower case.
Trailing trailing_of(std::string_view word)
{
    if (word == "ib") return Trailing::kIb;
    if (word == "iw") return Trailing::kIw;
    if (word == "cb") return Trailing::kCb;
    if (word == "cw") return Trailing::kCw;
    if (word == "cd") return Trailing::kCd;
    return Trailing::kNone;
}

// The pattern's mnemonic and operand kinds: "ADD eb,ib", "REPNE (prfix)", "AAA".
void split_pattern(OpcodeEntry& e)
{
    // Without a blank, find gives npos: the whole pattern becomes the mnemonic and both operand
    // kinds stay kNone, as for "AAA".
    const size_t blank = e.pattern.find(' ');
    e.mnemonic = e.pattern.substr(0, blank);
    if (blank != std::string::npos) e.operands = operand_kinds(std::string_view(e.pattern).substr(blank + 1));
}

// The first encoding word: "80", "B8+rw", "9r".
void decode_first_word(OpcodeEntry& e, std::string_view w1)
{
    if (w1.empty()) return;
    e.opcode_size = 1;
    if (const size_t plus = w1.find('+'); plus != std::string_view::npos) {
        e.opcode[0] = hex_byte(w1.substr(0, plus));
        // "B8+rw" gives opcode B8 with a word register to be added; whatever follows the plus
        // other than "rb" counts as a word register.
        e.reg_in_opcode = w1.substr(plus + 1) == "rb" ? RegInOpcode::kByteRegister : RegInOpcode::kWordRegister;
    } else if (w1.size() == 2 && (w1[1] == 'r' || w1[1] == 'R')) {
        // The one digit is the high half of the byte: "9r" gives 9 << 4 = 90 hex, and the register
        // fills the low half.
        e.opcode[0] = static_cast<uint8_t>(hex_byte(w1.substr(0, 1)) << 4);
        e.reg_in_opcode = RegInOpcode::kLowDigit;
    } else {
        e.opcode[0] = hex_byte(w1);
    }
}

// A word after the first: a ModR/M mark, an immediate or displacement, or a literal byte.
void decode_word(OpcodeEntry& e, std::string_view w)
{
    // Rows with fewer than three encoding words arrive here with "".
    if (w.empty()) return;
    if (w == "/r") {
        e.modrm = ModRMField::kRegister;
    } else if (w.size() == 2 && w[0] == '/') {
        e.modrm = ModRMField::kDigit;
        e.digit = static_cast<uint8_t>(w[1] - '0');
    } else if (const Trailing t = trailing_of(w); t != Trailing::kNone) {
        // This test has to come before the hex reading: "cb" and "cd" are also valid hex, so a
        // literal byte CB or CD after the first word must be in upper case.
        e.trailing = t;
    } else {
        // For "D5 0A" the first word left opcode_size at 1, so 0A goes to opcode[1] and the size
        // becomes 2, which is all the array holds.
        e.opcode[e.opcode_size++] = hex_byte(w);
    }
}

// The next blank-separated word of the text from `at` on, "" at its end.
std::string_view next_word(std::string_view text, size_t& at)
{
    // Both searches give npos at the end of the text; clamping to the size keeps substr in range
    // and makes further calls return "" again.
    const size_t start = std::min(text.find_first_not_of(' ', at), text.size());
    const size_t end = std::min(text.find(' ', start), text.size());
    at = end;
    return text.substr(start, end - start);
}

OpcodeEntry decode_row(const OpcodeRow& row)
{
    const std::string_view encoding = row.encoding;
    size_t at = 0;
    // The three calls run from left to right, each moving `at` past its word. A fourth word would
    // be ignored.
    const std::string_view w1 = next_word(encoding, at), w2 = next_word(encoding, at), w3 = next_word(encoding, at);
    OpcodeEntry e;
    e.pattern = row.pattern;
    e.use = row.use;
    // Reads e.pattern, so the pattern must be set before this call.
    split_pattern(e);
    decode_first_word(e, w1);
    decode_word(e, w2);
    decode_word(e, w3);
    return e;
}

void load_opcode_table(EncodingTables& t, std::span<const OpcodeRow> rows)
{
    for (const OpcodeRow& row : rows) t.opcode_table.push_back(decode_row(row));
    // Indices are filed in ascending order, which is why find_form meets the earliest row first.
    // Unlike pointers, they stay valid when the table grows or is copied.
    for (size_t i = 0; i < t.opcode_table.size(); ++i)
        t.rows_by_mnemonic[t.opcode_table[i].mnemonic].push_back(static_cast<int>(i));
}

// The conditional jumps and loops are the rows with a short displacement only, but JMP's.
void build_jump_table(EncodingTables& t)
{
    for (const OpcodeEntry& e : t.opcode_table) {
        if (e.operands != OperandKinds{OperandKind::kCb} || e.mnemonic == "JMP") continue;
        t.jump_mnemonics.push_back(e.mnemonic);
        t.jump_opcodes.push_back(e.opcode[0]);
        // If a mnemonic has two such rows, the index keeps the first opcode while the two parallel
        // lists hold both.
        t.jump_index.emplace(e.mnemonic, e.opcode[0]);
    }
}

void build_segment_overrides(EncodingTables& t)
{
    // Codes 0 to 3 are ES, CS, SS and DS. A segment without a SEG row keeps override byte 0.
    for (int code = 0; code < 4; ++code)
        if (const OpcodeEntry* e = find_form(t, "SEG", {segment_kind(code)})) t.segment_overrides[code] = e->opcode[0];
}

void build_shift_list(EncodingTables& t)
{
    t.shift_mnemonics = {"SHR", "SHL", "SAR", "SAL", "ROR", "ROL", "RCR", "RCL"};
}

void build_EA_patterns(EncodingTables& t)
{
    // The position is mod * 8 + r/m, so the order must not change: entry 6 is the direct address
    // and entry 14 (mod 1, r/m 6) is [BP] with a byte displacement. The texts are also lookup
    // keys, so spacing and case count.
    static const char* const kMemory[24] = {
        "[BX + SI]",
        "[BX + DI]",
        "[BP + SI]",
        "[BP + DI]",
        "[SI]",
        "[DI]",
        "d16 (simple var)",
        "[BX]",
        "[BX + SI] + d8",
        "[BX + DI] + d8",
        "[BP + SI] + d8",
        "[BP + DI] + d8",
        "[SI] + d8",
        "[DI] + d8",
        "[BP] + d8",
        "[BX] + d8",
        "[BX + SI] + d16",
        "[BX + DI] + d16",
        "[BP + SI] + d16",
        "[BP + DI] + d16",
        "[SI] + d16",
        "[DI] + d16",
        "[BP] + d16",
        "[BX] + d16",
    };
    for (int r = 0; r < 24; ++r) t.ea_word_patterns[r] = t.ea_byte_patterns[r] = kMemory[r];
    for (int r = 0; r < 8; ++r) {
        // The "ew=" and "eb=" prefixes keep register names apart by size, while the 24 memory
        // names are the same in both tables. Index r must be the register's code, since it becomes
        // the r/m field.
        t.ea_word_patterns[24 + r] = "ew=" + std::string(kWordRegisters[r]);
        t.ea_byte_patterns[24 + r] = "eb=" + std::string(kByteRegisters[r]);
    }
}

// The byte at row r, reg field c is (r div 8) * 64 + c * 8 + (r mod 8).
void load_modrm_table(EncodingTables& t)
{
    // Row 14 with column 2 gives 64 + 16 + 6 = 86 (56 hex), stored at index 114; row 31 with
    // column 7 gives 255 and fills the last entry.
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 8; ++c) t.modrm_table[r * 8 + c] = static_cast<uint8_t>((r / 8) * 64 + c * 8 + r % 8);
}

int reg_digit(std::string_view text)
{
    return text.size() == 1 && text[0] >= '0' && text[0] <= '7' ? text[0] - '0' : -1;
}

std::vector<OpcodeRow> stored_and_added_rows()
{
    std::vector<OpcodeRow> rows(stored_opcode_rows().begin(), stored_opcode_rows().end());
    // Stored rows come first, so they keep their indices and win in find_form over an added row
    // with the same mnemonic and kinds.
    rows.insert(rows.end(), added_opcode_rows().begin(), added_opcode_rows().end());
    return rows;
}

}  // namespace

EncodingTables build_encoding_tables(std::span<const OpcodeRow> rows)
{
    EncodingTables t;
    // Must run first: the jump table and the segment overrides are read from the rows it decodes.
    load_opcode_table(t, rows);
    build_jump_table(t);
    build_segment_overrides(t);
    build_shift_list(t);
    build_EA_patterns(t);
    load_modrm_table(t);
    return t;
}

const EncodingTables& load_encoding_tables()
{
    // Initialised once, even with several threads. The builders work on the table passed to them
    // and must not call load_encoding_tables, which would re-enter this initialisation.
    static const EncodingTables tables = build_encoding_tables(stored_and_added_rows());
    return tables;
}

const OpcodeEntry* find_form(const EncodingTables& t, std::string_view mnemonic, OperandKinds kinds)
{
    const auto rows = t.rows_by_mnemonic.find(mnemonic);
    if (rows == t.rows_by_mnemonic.end()) return nullptr;
    for (int i : rows->second)
        if (t.opcode_table[i].operands == kinds) return &t.opcode_table[i];
    return nullptr;
}

uint8_t jump_opcode(const EncodingTables& t, std::string_view mnemonic)
{
    const auto found = t.jump_index.find(mnemonic);
    // 255 stands for "not found", so it cannot serve as a jump's opcode here.
    return found == t.jump_index.end() ? 255 : found->second;
}

std::string kinds_text(OperandKinds kinds)
{
    // Only kinds that have a notation may be passed: kNote and kUnknown lie past the end of the
    // name array.
    std::string text(kOperandKindNames[size_t(kinds.first)]);
    if (kinds.second != OperandKind::kNone) text += "," + std::string(kOperandKindNames[size_t(kinds.second)]);
    return text;
}

int find_opcode_entry(const std::string& pattern)
{
    const auto& table = load_encoding_tables().opcode_table;
    for (size_t i = 0; i < table.size(); ++i)
        if (equals_ignore_case(table[i].pattern, pattern)) return static_cast<int>(i);
    return -1;
}

int getTabIndex(std::string_view text)
{
    // Different texts share a field: "DX", "DL", "2" and the segment register SS all give 2. The
    // caller's choice of opcode decides which is meant.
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
        // Only the register rows are added from the byte table, as its memory names are already
        // in; "ew=AX" and "eb=AL" both lead to row 24.
        for (int r = 24; r < 32; ++r) rows.emplace(t.ea_byte_patterns[r], r);
        return rows;
    }();
    const auto found = kRows.find(name);
    return found == kRows.end() ? -1 : found->second;
}

uint8_t table_ea_byte(std::string_view reg, std::string_view pattern)
{
    if (reg.empty() || pattern.empty()) return 0;
    const int c = getTabIndex(reg);
    const int r = getRowIndex(pattern);
    // The 0 returned here is also the real byte of "[BX + SI]" with field 0, so a caller cannot
    // detect a failed lookup from the result.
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
