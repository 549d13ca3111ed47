#pragma once
// The read-only tables that drive the encoders: the opcode table decoded into numbers, the
// ModR/M table, the effective-address pattern names, the conditional-jump table and the
// shift and rotate mnemonics. They are built once and shared by every compilation.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "encoding/opcode_rows.h"
#include "text/name_hash.h"

// An operand kind of the pattern notation; the literal operands follow the general ones.
enum class OperandKind : uint8_t {
    kNone,
    kRb,
    kRw,
    kEb,
    kEw,
    kEd,
    kIb,
    kIw,
    kXb,
    kXw,
    kM,
    kMb,
    kMw,
    kMd,
    kCb,
    kCw,
    kCd,
    kAL,
    kAX,
    kCL,
    kDX,
    kES,
    kCS,
    kSS,
    kDS,
    kOne,
    kThree,
    kNote,
    kUnknown,
};

struct OperandKinds {
    OperandKind first = OperandKind::kNone;
    OperandKind second = OperandKind::kNone;
    bool operator==(const OperandKinds&) const = default;
};

// The notation of each kind, in the order of OperandKind.
inline constexpr std::array<std::string_view, 27> kOperandKindNames = {
    "",   "rb", "rw", "eb", "ew", "ed", "ib", "iw", "xb", "xw", "m",  "mb", "mw", "md",
    "cb", "cw", "cd", "AL", "AX", "CL", "DX", "ES", "CS", "SS", "DS", "1",  "3"};

// "eb", "AL", "1", "(prefix)"... as a kind; kUnknown for any other text, kNone for "".
constexpr OperandKind operand_kind(std::string_view text)
{
    for (size_t i = 0; i < kOperandKindNames.size(); ++i)
        if (kOperandKindNames[i] == text) return OperandKind(i);
    return text.starts_with("(") ? OperandKind::kNote : OperandKind::kUnknown;
}

// The operand part of a pattern ("eb,ib"), as the families name their forms.
constexpr OperandKinds operand_kinds(std::string_view text)
{
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {operand_kind(text), OperandKind::kNone};
    return {operand_kind(text.substr(0, comma)), operand_kind(text.substr(comma + 1))};
}

// The same, worked out by the compiler for the forms the families write.
consteval OperandKinds form_kinds(std::string_view text)
{
    return operand_kinds(text);
}

// The segment register's kind, by its code (ES CS SS DS).
constexpr OperandKind segment_kind(int code)
{
    return OperandKind(int(OperandKind::kES) + code);
}

// What follows the opcode byte(s) of an entry.
enum class RegInOpcode : uint8_t { kNone, kByteRegister, kWordRegister, kLowDigit };  // +rb, +rw, 9r
enum class ModRMField : uint8_t { kNone, kRegister, kDigit };                         // /r, /0../7
enum class Trailing : uint8_t { kNone, kIb, kIw, kCb, kCw, kCd };

struct OpcodeEntry {
    std::string pattern;   // "ADD eb,ib"
    std::string mnemonic;  // "ADD"
    OperandKinds operands;
    std::array<uint8_t, 2> opcode{};  // the literal bytes: one, or two as D5 0A
    uint8_t opcode_size = 0;          // 0 for Fany
    RegInOpcode reg_in_opcode = RegInOpcode::kNone;
    ModRMField modrm = ModRMField::kNone;
    uint8_t digit = 0;  // reg field of a /0../7 entry
    Trailing trailing = Trailing::kNone;
    RowUse use = RowUse::kEncoded;
};

using NameIndex = std::unordered_map<std::string, std::vector<int>, FoldedHash, FoldedEqual>;

struct EncodingTables {
    std::vector<OpcodeEntry> opcode_table;         // the 285 stored rows, then the added ones
    NameIndex rows_by_mnemonic;                    // entry indices in table order
    std::array<uint8_t, 256> modrm_table{};        // [row * 8 + reg field]
    std::array<std::string, 32> ea_word_patterns;  // row = mod * 8 + r/m
    std::array<std::string, 32> ea_byte_patterns;
    std::vector<std::string> jump_mnemonics;  // 36 conditional jumps and loops
    std::vector<uint8_t> jump_opcodes;        // parallel to jump_mnemonics
    std::unordered_map<std::string, uint8_t, FoldedHash, FoldedEqual> jump_index;
    std::array<uint8_t, 4> segment_overrides{};  // by segment register code
    std::vector<std::string> shift_mnemonics;    // SHR SHL SAR SAL ROR ROL RCR RCL
};

// Builds the tables on first use from the stored rows; later calls return the same object.
const EncodingTables& load_encoding_tables();
// The tables of other rows in the same notation (a test edits a row and looks at the bytes).
EncodingTables build_encoding_tables(std::span<const OpcodeRow> rows);

// The first entry of the mnemonic (in any case) with these operand kinds, or nullptr.
const OpcodeEntry* find_form(const EncodingTables& t, std::string_view mnemonic, OperandKinds kinds = {});
// Opcode of the conditional jump or loop of that name (in any case), or 255.
uint8_t jump_opcode(const EncodingTables& t, std::string_view mnemonic);
// The operand part of a pattern with these kinds ("eb,ib"), for messages.
std::string kinds_text(OperandKinds kinds);

// Index of the first entry whose pattern equals the text ignoring case, or -1.
int find_opcode_entry(const std::string& pattern);
// Reg field of a 16-bit or 8-bit register or a digit "0".."7", else of a segment register; -1.
int getTabIndex(std::string_view text);
// Row 0..31 of an effective-address pattern name (case matters), or -1.
int getRowIndex(std::string_view name);
// ModR/M byte for a reg-field text and a pattern name; 0 when either is unknown or empty.
uint8_t table_ea_byte(std::string_view reg, std::string_view pattern);
// True when the text, upper-cased, is one of the eight shift and rotate mnemonics.
bool is_shift_mnemonic(const std::string& text);
