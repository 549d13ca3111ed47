#pragma once
// Macros: the store the directive scan fills, and the expansion of calls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PreprocessContext;

void resetMacro(PreprocessContext& st);
void Add_MACRO_Name(PreprocessContext& st, const std::string& sName, int32_t lCurLine);
// The number (place in macro_names) of the macro the line calls, or -1.
int32_t get_macro_number(const PreprocessContext& st, std::string_view line);
// Index in lstMacros of the header of the macro the line calls, or -1.
int32_t get_MACRO_index(const PreprocessContext& st, const std::string& sName);
// Records a header line met at line i: its position, the line, its parameters, the name.
void add_MACRO_header(PreprocessContext& st, const std::string& line, int32_t i);
// Index in lstMacros of the ENDM that closes macro m, or -1 when the store holds none yet.
int32_t macro_body_end(PreprocessContext& st, int32_t m);
// The words of a macro line from word `first` on, split at blanks and commas and trimmed, into
// `out`, whose strings are reused. With keep_quoted a quoted string is one word, and so is text
// in <...> (the arguments of a call), without its brackets.
void words_from(std::string_view text, size_t first, bool keep_quoted, std::vector<std::string>& out);

// Expands the call `line` into `out` (the label, if any, in front of the first line). Without an
// ENDM after the header, reports `unterminated` at `k`, shows the errors, lowers macros_expanded
// and returns false: the caller stops. While origins are recorded, `caller` is the origin of the
// call line and line_origins.body gets one beside each line of `out`.
bool expand_MACRO_call(PreprocessContext& st, const std::string& line, int32_t k, const std::string& unterminated,
                       std::vector<std::string>& out, int32_t caller);

// A macro that calls itself more than once grows the lines without end before the driver's
// limit of repetitions is reached; expansion may add this much to the source's own size.
constexpr size_t kMaxExpandedLines = 32767;
constexpr size_t kMaxExpandedBytes = 8u << 20;
void set_expansion_bounds(PreprocessContext& st);
// True (the error reported at `k`, the step to stop) when a list of that size is over the bounds.
bool expansion_too_long(PreprocessContext& st, size_t lines, size_t bytes, int32_t k);
