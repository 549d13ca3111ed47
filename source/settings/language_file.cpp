#include "settings/language_file.h"

#include <cctype>

#include "platform/text_encoding.h"
#include "settings/file_io.h"
#include "text/text_lines.h"
#include "text/word_walk.h"

namespace {

// Language files are a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t max_language_file_bytes = 16u * 1024 * 1024;

const std::string form_start = "[---START FORM---] >>>";
const std::string form_end = "[---END FORM---]";
const std::string caption_start = "[START FORM CAPTION] >>>";
const std::string property_end = "[END PROPERTY]";
const std::string tooltip_end = "[END TOOLTIP]";

// Walks the lines of one window block; past the end every line reads as the end marker,
// so a cut-off file simply ends the block.
class BlockReader {
public:
    BlockReader(const std::vector<std::string>& lines, std::size_t pos) : lines_(lines), pos_(pos) {}
    bool at_end() const { return pos_ >= lines_.size(); }
    const std::string& line() const { return at_end() ? form_end : lines_[pos_]; }
    std::string marker() const { return trim_blanks(line()); }
    void next() { ++pos_; }

private:
    const std::vector<std::string>& lines_;
    std::size_t pos_;
};

void parse_name(const std::string& text, ControlText& control)
{
    std::string name = trim_blanks(text);
    auto open = name.find('(');
    if (name.empty() || name.back() != ')' || open == std::string::npos) {
        control.name = name;
        return;
    }
    control.name = trim_blanks(name.substr(0, open));
    std::string digits = trim_blanks(name.substr(open + 1, name.size() - open - 2));
    bool numeric = !digits.empty() && digits.size() < 6;
    for (char c : digits) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
    // A malformed index names no control, which the window then reports.
    control.index = numeric ? std::stoi(digits) : -2;
}

ControlText parse_control(BlockReader& in)
{
    ControlText control;
    parse_name(in.line(), control);
    in.next();  // "[START PROPERTY] >>>"
    in.next();
    while (!in.at_end() && in.marker() != property_end && in.marker() != form_end) {
        control.values.push_back(in.line());
        in.next();
    }
    if (in.marker() == form_end) return control;
    in.next();  // "[START TOOLTIP] >>>"
    in.next();
    if (in.marker() == form_end) return control;
    if (in.marker() != tooltip_end) {
        control.tooltip = in.line();
        in.next();  // "[END TOOLTIP]"
    }
    in.next();
    return control;
}

}  // namespace

LanguageLines read_language_lines(const std::string& path)
{
    FileRead file = read_file_bytes(path, max_language_file_bytes);
    switch (file.status) {
    case ReadStatus::ok: return {split_text_lines(source_bytes_to_cp1252(file.bytes)), {}};
    case ReadStatus::too_large: return {{}, path + " is too large to be a language file."};
    case ReadStatus::missing: return {{}, path + " was not found."};
    case ReadStatus::failed: break;
    }
    return {{}, path + " could not be read."};
}

std::optional<FormBlock> find_form_block(const std::vector<std::string>& lines, const std::string& window_name)
{
    std::size_t start = 0;
    while (start + 1 < lines.size() &&
           !(trim_blanks(lines[start]) == form_start && trim_blanks(lines[start + 1]) == window_name))
        ++start;
    if (start + 1 >= lines.size()) return std::nullopt;

    FormBlock block;
    BlockReader in(lines, start + 2);
    if (in.marker() == caption_start) {
        in.next();
        if (!in.at_end()) block.caption = in.line();
        in.next();  // "[END FORM CAPTION]"
        in.next();
    }
    while (in.marker() != form_end) {
        // Stray closing markers, and blank lines left by hand editing, are no control names.
        if (in.marker() == property_end || in.marker() == tooltip_end || in.marker().empty()) {
            in.next();
            continue;
        }
        block.controls.push_back(parse_control(in));
    }
    return block;
}
