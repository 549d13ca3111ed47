/*
 * Splits a PUSH or POP with several registers into single instructions, checking every word before
 * writing any.
 */
#include "preprocess/register_lists.h"

#include "encoding/registers.h"
#include "text/case_fold.h"
#include "text/word_walk.h"

// `line` must start with `first`, whose spelling is kept. On false nothing has been added to
// `lines`, so the caller can go on with the line as it is.
bool split_register_list(std::string_view line, std::string_view first, std::vector<std::string>& lines)
{
    if (!equals_ignore_case(first, "PUSH") && !equals_ignore_case(first, "POP")) return false;
    const std::string_view operand = trim_view(line.substr(first.size()));
    if (operand.find(' ') == std::string_view::npos) return false;
    std::vector<std::string_view> registers;
    for (size_t at = 0; at < operand.size();) {
        const size_t end = std::min(operand.find(' ', at), operand.size());
        const std::string_view word = operand.substr(at, end - at);
        if (!word.empty()) {
            if (reg16_index(word) < 0 && sreg_index(word) < 0) return false;  // PUSH WORD PTR x stays
            registers.push_back(word);
        }
        // A run of blanks gives empty words, which the test above skips.
        at = end + 1;
    }
    for (std::string_view r : registers) lines.push_back(std::string(first) + " " + std::string(r));
    return true;
}
