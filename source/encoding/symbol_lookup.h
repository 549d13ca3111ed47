#pragma once
// What the encoders ask of the lookup table: a name's offset, size or other field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/symbol_table.h"

struct EncodingContext;

// The symbol the text names once a size prefix and a segment override are taken off.
const SymbolRecord* record_named(const SymbolTable& table, std::string_view text);
// The symbol a simple variable names, written alone or alone in brackets.
const SymbolRecord* variable_named(const SymbolTable& table, std::string_view text);
// The offset of the symbol the text names once a size prefix and a segment override are taken off.
std::optional<int32_t> offset_named(const SymbolTable& table, std::string_view text);
// The size of the earliest-defined symbol named by the text or one of its words; 0 when none.
int16_t size_named(const SymbolTable& table, std::string_view text);
int16_t get_var_offset(EncodingContext& st, std::string_view text, bool fallback);
int16_t get_symbol_size(EncodingContext& st, std::string_view text);
std::string get_parameter_from_symbol_table(EncodingContext& st, const std::string& text, int field);
