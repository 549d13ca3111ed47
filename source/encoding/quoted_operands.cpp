// Quoted characters in operands and data items.
#include "encoding/quoted_operands.h"

#include <vector>

#include "encoding/encoding_context.h"
#include "numbers/literals.h"

namespace {

void report_refused(EncodingContext& st, const std::string& text)
{
    addErr(st, st.current_line, "Cannot convert to 16 bit value: " + text);
}

}  // namespace

int16_t quoted_to_word(EncodingContext& st, const std::string& text)
{
    const std::optional<int16_t> code = quoted_word(text);
    if (!code) report_refused(st, text);
    // A refused text gives 0, the same as a real code of 0; only the error entry tells them apart.
    return code.value_or(0);
}

std::string replace_quoted_chars(EncodingContext& st, const std::string& text)
{
    std::vector<std::string> refused;
    // The three-argument overload only collects what it refuses; each refusal then gets its own
    // error entry on the current line, and the replaced text is returned all the same.
    std::string replaced = replace_quoted_chars(text, refused);
    for (const std::string& r : refused) report_refused(st, r);
    return replaced;
}
