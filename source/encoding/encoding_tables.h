#pragma once
// The read-only tables that drive the encoders: the opcode table in Intel's notation, the
// ModR/M table, the effective-address pattern names, the conditional-jump table and the
// shift and rotate mnemonics. They are built once and shared by every compilation.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct OpcodeEntry {
    std::string pattern;         // "ADD eb,ib"
    std::string first_byte;      // two hex digits, or "9r"
    bool reg_in_opcode = false;  // first encoding word is hh+rb or hh+rw
    std::string operand_code;    // rb/rw when reg_in_opcode; else /r, /0../7, ib, iw, cb, cw, cd, a literal byte or ""
    std::string immediate_code;  // ib, iw or ""
};

struct EncodingTables {
    std::vector<OpcodeEntry> opcode_table;         // 285 entries
    std::array<uint8_t, 256> modrm_table{};        // [row * 8 + reg field]
    std::array<std::string, 32> ea_word_patterns;  // row = mod * 8 + r/m
    std::array<std::string, 32> ea_byte_patterns;
    std::vector<std::string> jump_mnemonics;       // 36 conditional jumps and loops
    std::vector<uint8_t> jump_opcodes;             // parallel to jump_mnemonics
    std::vector<std::string> shift_mnemonics;      // SHR SHL SAR SAL ROR ROL RCR RCL
};

// Builds the tables on first use; later calls return the same object.
const EncodingTables& load_encoding_tables();

// Index of the first entry whose pattern equals the text ignoring case, or -1.
int find_opcode_entry(const std::string& pattern);
// Reg field of a 16-bit or 8-bit register or a digit "0".."7", else of a segment register; -1.
int getTabIndex(std::string_view text);
// Row 0..31 of an effective-address pattern name (case matters), or -1.
int getRowIndex(std::string_view name);
// ModR/M byte for a reg-field text and a pattern name; 0 when either is unknown or empty.
uint8_t getTableEA_byte(std::string_view reg, std::string_view pattern);
// True when the text, upper-cased, is one of the eight shift and rotate mnemonics.
bool is_shift_mnemonic(const std::string& text);
