#include "platform/headless_editor.h"

#include <algorithm>

void HeadlessEditor::replace_selection(const std::string& text)
{
    // Without a caret the buffer treats the selection as the end of the text.
    text_ += text;
    selection_.clear();
}

int HeadlessEditor::line_count() const
{
    int lines = 1;
    for (size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        if (c == '\r') {
            ++lines;
            if (i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            ++lines;
        }
    }
    return lines;
}

bool HeadlessEditor::select_line(int index, bool /*make_visible*/)
{
    if (index < 0 || index >= line_count()) return false;
    selected_line_ = index;
    return true;
}

void HeadlessEditor::set_text(const std::string& text)
{
    text_ = text;
    selection_ = {};
    selected_line_ = -1;
    execution_line_.reset();
    clear_error_marks();  // a new text has no edited-in errors
    // A whole new text keeps no line identity; only breakpoints that still name a line stay.
    const int lines = line_count();
    std::erase_if(breakpoints_, [lines](int line) { return line >= lines; });
}

void HeadlessEditor::toggle_breakpoint(int line)
{
    if (line < 0 || line >= line_count()) return;
    if (!breakpoints_.erase(line)) breakpoints_.insert(line);
}
