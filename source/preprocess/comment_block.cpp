#include "preprocess/comment_block.h"

#include "encoding/operand_text.h"
#include "preprocess/preprocess_context.h"

namespace {
const std::string kDelimiters = "%*!|@~";

std::string rest_after_keyword(const std::string& line)
{
    return trim(line.substr(7));
}
}  // namespace

bool is_comment_start(const std::string& line)
{
    if (line.size() < 7 || !starts_with(line, "COMMENT")) return false;
    std::string rest = rest_after_keyword(line);
    return !rest.empty() && kDelimiters.find(rest[0]) != std::string::npos;
}

bool apply_comment_block(PreprocessContext& st, const std::string& line)
{
    if (st.comment_delimiter) {
        if (line.find(st.comment_delimiter) != std::string::npos) st.comment_delimiter = 0;
        return true;
    }
    if (!is_comment_start(line)) return false;
    std::string rest = rest_after_keyword(line);
    st.comment_delimiter = rest.find(rest[0], 1) == std::string::npos ? rest[0] : 0;
    return true;
}
