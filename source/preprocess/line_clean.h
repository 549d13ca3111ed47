#pragma once
// Cleaning of source lines and the small text operations the precompile steps share.
#include <cstddef>
#include <string>

struct AsmState;

// Everything from the first ";" outside a quoted string is cut off.
std::string cut_comment(const std::string& line);
// Comment cut, tabs to blanks, trimmed, then the text macros substituted.
std::string clean_line(AsmState& st, const std::string& line);
// 0-based position of `what` in `text` ignoring case, or npos.
size_t find_nocase(const std::string& text, const std::string& what, size_t from = 0);
// Replaces the first whole-word occurrence of `word` (outside quotes, any case); false when none.
bool replace_first_word(std::string& text, const std::string& word, const std::string& by);
