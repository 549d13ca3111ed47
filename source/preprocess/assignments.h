#pragma once
// "name = expression": a numeric constant that may be assigned again, each use taking the value
// of the last assignment above it. A value the precompile can work out is written in place of
// the name. One that needs the location or a label (and an EQU of the location, len EQU $-msg)
// becomes a symbol the passes define where the assignment stands: the first such assignment of
// a name defines the name itself, the n-th after it NAME@n, and the uses below it name that symbol.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "preprocess/data_items.h"
#include "text/char_class.h"
#include "text/name_hash.h"

struct Binding {
    std::string text;              // what a use of the name becomes
    std::optional<int32_t> value;  // of a constant
    bool redefinable = true;       // false for an EQU
    size_t first_line = SIZE_MAX;  // where the name was first assigned, in the lines written
};

struct Assignments {
    std::unordered_map<std::string, Binding, FoldedHash, FoldedEqual> bindings;
    // Per name, how many of its assignments the passes define.
    std::unordered_map<std::string, int32_t, FoldedHash, FoldedEqual> pass_symbols;
    ScanTable first_chars{};  // of the bound names
    void clear();
    bool empty() const { return bindings.empty(); }
    const Binding* find(std::string_view name) const;
};

struct AssignmentLine {
    std::string_view name, expression;
    bool equ = false;
};
// "NAME = expr", "NAME=expr", or "NAME EQU expr" (the EQU lines the precompile keeps are those
// of the location); nothing for any other line.
std::optional<AssignmentLine> assignment_of(std::string_view line);

// Every use of a bound name in the text becomes its binding; false when there is none. Only the
// names first assigned at or after line `from_line` are taken.
bool substitute_assignments(const Assignments& a, std::string& text, size_t from_line = 0);

// The value of an expression of literals, quoted characters and constant names; nothing when
// it names anything else (a label, $, a register) or cannot be worked out.
std::optional<int32_t> constant_value(const Assignments& a, std::string_view expression);

// Binds the assignment, a constant when `constant` works out its value. The line the passes get
// ("NAME = expr", empty for a constant) or the error to report.
struct Assigned {
    std::string line;
    std::string error;
};
Assigned assign(Assignments& a, const AssignmentLine& line, const ConstantValue& constant);
