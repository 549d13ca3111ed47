#pragma once
// The instruction, register and directive reference (Help/reference/instructions.ref): what
// F1 and the mnemonic tooltip of the editor look up. Pure functions of the file's text.
#include <string>
#include <string_view>
#include <vector>

struct ReferenceEntry {
    std::vector<std::string> names;    // as written: "JE", "#MAKE_COM#", ".MODEL"
    std::string page;                  // the help page that shows it, "instructions.html"
    std::string summary;               // one line
    std::string flags;                 // "O* S* Z* A? P* C0", "-" or "" (not an instruction)
    std::vector<std::string> forms;    // "MOV reg, reg | 2"
    std::vector<std::string> example;  // the example's lines
    std::string bytes;                 // what the example assembles to, "B8 34 12"
    bool accepted = true;              // false for 8086 instructions this assembler refuses
    int line = 0;                      // line of the "==" header in the file
};

std::vector<ReferenceEntry> parse_reference(std::string_view text);

// A word as the anchors of the pages spell it: upper case, letters, digits and '_' only,
// so "#make_com#" and "MAKE_COM" meet, ".data" and "DATA" too.
std::string reference_key(std::string_view word);
// The entry naming the word, or nullptr.
const ReferenceEntry* find_reference_entry(const std::vector<ReferenceEntry>& entries, std::string_view word);

// The word of a line around a 0-based column: letters, digits, '_', '#', '.', '@'; "" when the
// column touches none.
std::string word_at(std::string_view line, size_t column);

// "JNZ: Conditional jump: ... Flags: none changed." for an instruction entry and one of its
// mnemonics; "" for a register, a directive or an instruction the assembler refuses.
std::string mnemonic_tooltip(const ReferenceEntry& entry, std::string_view mnemonic);
// The tooltip for the word at the column of the line, "" when it is not a mnemonic.
std::string mnemonic_tooltip_at(const std::vector<ReferenceEntry>& entries, std::string_view line, size_t column);
