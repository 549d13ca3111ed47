#pragma once
// The operand text helpers and tests every encoder uses; the word walks they build on are text's.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/name_hash.h"
#include "text/word_walk.h"

struct EncodingContext;

std::string split_word(EncodingContext& st, const std::string& text, int index, const std::string& separator,
                       bool reuse);
bool is_base_index_register(std::string_view text);
bool has_BYTE_prefix(std::string_view text);
bool has_WORD_prefix(std::string_view text);
std::string strip_size_prefix(const std::string& text);
std::string_view strip_size_prefix_view(std::string_view text);
std::string segment_override_of(const std::string& text);
std::string strip_segment_override(const std::string& text);
std::string_view strip_segment_override_view(std::string_view text);
bool emit_segment_override(EncodingContext& st, const std::string& text);
// The line with a size prefix written after a segment override ("ES:BYTE PTR v") put before
// it ("BYTE PTR ES:v"), the order the encoders read; "" when the line has no such operand.
std::string size_prefix_first(const std::string& line);

bool is_immediate_byte(EncodingContext& st, const std::string& text);
bool is_signed_byte(EncodingContext& st, const std::string& text);
bool is_immediate_word(EncodingContext& st, const std::string& text);
bool is_simple_variable(EncodingContext& st, std::string_view text);
