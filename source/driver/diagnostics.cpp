/*
 * Numbers, collects and shows the messages of a compilation. addErr maps a working line to its
 * editor line and stores the entry as text in a hidden buffer; showErrorBuffer copies that buffer
 * to the shown list and marks the editor. Marks and clicks both parse the line number back out of
 * the text, so numbered_entry and split_numbered_entry must agree on its shape.
 */
#include "driver/diagnostics.h"

#include <charconv>
#include <cstdlib>

#include "driver/asm_state.h"
#include "driver/line_map.h"
#include "platform/editor.h"
#include "platform/host.h"

std::string numbered_entry(long n, const std::string& text)
{
    char head[24] = "(";
    // A 64-bit number takes at most 20 characters with its sign; the bound keeps two more for the
    // bracket and blank.
    char* end = std::to_chars(head + 1, head + sizeof head - 2, n).ptr;
    *end++ = ')';
    *end++ = ' ';
    std::string entry(head, end);
    entry += text;
    return entry;
}

void addStatus(AsmState& st, const std::string& s)
{
    st.lstStatus.push_back(s);
    st.host.status_added(s);
}

void addErr(AsmState& st, int32_t lLine, const std::string& s)
{
    // Mapped when added: an entry keeps its number even if the editor changes later.
    int32_t n = st.editor.first_line_number() + get_Starting_Line(st, lLine);
    st.lstErr_BUFFER.push_back(numbered_entry(n, s));
    if (st.line_origins.recording) st.line_origins.error_places.push_back({st.line_origins.error_lines, lLine});
}

void clearErrorBuffer_and_Text(AsmState& st)
{
    st.lstErr.clear();
    st.lstErr_BUFFER.clear();
    st.line_origins.error_places.clear();
    st.host.errors_shown(st.lstErr);
}

void clearStatus(AsmState& st)
{
    st.lstStatus.clear();
    st.host.status_cleared();
}

std::optional<NumberedEntry> split_numbered_entry(const std::string& entry)
{
    const auto close = entry.find(')');
    if (entry.empty() || entry[0] != '(' || close == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const std::string number = entry.substr(1, close - 1);
    const long n = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0') return std::nullopt;
    // An entry may end at the bracket: the comparison then fails and the text is empty.
    const size_t text = entry.compare(close + 1, 1, " ") == 0 ? close + 2 : close + 1;
    return NumberedEntry{n, entry.substr(text)};
}

std::vector<ErrorMark> error_marks_of(const std::vector<std::string>& entries, int first_line_number)
{
    std::vector<ErrorMark> marks;
    for (const std::string& entry : entries)
        if (auto e = split_numbered_entry(entry); e && e->number >= first_line_number)
            marks.push_back({int(e->number - first_line_number), e->text});
    return marks;
}

void showErrorBuffer(AsmState& st)
{
    st.lstErr = st.lstErr_BUFFER;
    st.host.errors_shown(st.lstErr);
    st.editor.mark_error_lines(error_marks_of(st.lstErr, st.editor.first_line_number()));
}

void click_on_error_message(AsmState& st, int iErrorLine)
{
    // An aborted compilation selects entry 0 even if no error was added, so the list may be empty
    // here.
    if (st.lstErr.empty() || iErrorLine < 0 || size_t(iErrorLine) >= st.lstErr.size()) return;
    const auto entry = split_numbered_entry(st.lstErr[size_t(iErrorLine)]);
    if (!entry) return;
    selectErrorLine(st, int32_t(entry->number));
    st.host.error_selected(iErrorLine);
}
