#include "preprocess/local_labels.h"

#include "preprocess/preprocess_context.h"
#include "preprocess/line_syntax.h"
#include "text/name_rewrite.h"
#include "text/word_walk.h"

namespace {

// The label a line defines: "name:", "name PROC" or "name LABEL type"; empty for other lines.
std::string_view defined_label(std::string_view line)
{
    if (is_label_line(line)) return trim_view(line.substr(0, line.find(':')));
    const std::string_view second = blank_word(line, 1);
    if (equals_ignore_case(second, "PROC") || equals_ignore_case(second, "LABEL")) return blank_word(line, 0);
    return {};
}

bool starts_with_nocase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equals_ignore_case(text.substr(0, prefix.size()), prefix);
}

class Renamer {
public:
    explicit Renamer(std::string prefix) : prefix_(std::move(prefix)) {}

    void line(std::string& text)
    {
        // Without LOCALS only the anonymous labels are renamed, and a line without @ has none.
        if (!prefix_.empty()) {
            const std::string_view label = defined_label(text);
            if (!label.empty() && !starts_with_nocase(label, prefix_)) ++scope_;
        }
        if (prefix_.empty() && text.find('@') == std::string::npos) return;
        rewrite_names(text, [this](std::string_view name, size_t) { return renamed(name); });
    }

private:
    // The new name of a word, or "" when it keeps its own.
    std::string renamed(std::string_view word)
    {
        if (word == "@@") return anonymous(++anonymous_);
        if (equals_ignore_case(word, "@B")) return anonymous(anonymous_);
        if (equals_ignore_case(word, "@F")) return anonymous(anonymous_ + 1);
        if (prefix_.empty() || word.size() <= prefix_.size() || !starts_with_nocase(word, prefix_)) return "";
        return std::string(word) + "@" + std::to_string(scope_);
    }
    static std::string anonymous(int n) { return "@@A" + std::to_string(n); }

    std::string prefix_;
    int scope_ = 0;
    int anonymous_ = 0;
};

}  // namespace

std::string locals_prefix(std::string_view operand)
{
    const std::string_view prefix = trim_view(operand);
    return prefix.empty() ? "@@" : std::string(prefix);
}

void rename_local_labels(PreprocessContext& st)
{
    Renamer renamer(st.local_label_prefix);
    for (std::string& line : st.precompiled_lines) renamer.line(line);
}
