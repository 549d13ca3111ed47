/*
 * Keeps the status lines and errors of a compilation and passes them to the host and the editor.
 * Errors gather in error_buffer with editor line numbers; showErrorBuffer copies them to
 * error_list, which the host displays and clicks index into. Errors added after that copy stay out
 * of the list until it is called again.
 */
#include "preprocess/diagnostics.h"

#include "platform/editor.h"
#include "platform/host.h"
#include "preprocess/line_map.h"
#include "preprocess/preprocess_context.h"

void PreprocessContext::add_error(int32_t working_line, const std::string& text)
{
    // Mapped when added: an entry keeps its number even if the editor changes later.
    const int32_t start = get_starting_line(*this, working_line);
    // A negative start means that no source line was found. The entry is kept, but its number
    // falls below the editor's first line, so error_marks_of skips it.
    const auto kind = start < 0 ? ErrorEntry::Kind::no_line : ErrorEntry::Kind::source_line;
    error_buffer.push_back({editor.first_line_number() + start, text, kind});
    if (line_origins.recording) line_origins.error_places.push_back({line_origins.error_lines, working_line});
}

void addStatus(PreprocessContext& st, const std::string& s)
{
    st.status_lines.push_back(s);
    st.host.status_added(s);
}

void clear_error_buffer_and_text(PreprocessContext& st)
{
    st.error_list.clear();
    st.error_buffer.clear();
    st.line_origins.error_places.clear();
    st.host.errors_shown(st.error_list);
}

void clearStatus(PreprocessContext& st)
{
    st.status_lines.clear();
    st.host.status_cleared();
}

std::vector<ErrorMark> error_marks_of(const std::vector<ErrorEntry>& entries, int first_line_number)
{
    std::vector<ErrorMark> marks;
    for (const ErrorEntry& e : entries)
        if (e.line >= first_line_number) marks.push_back({e.line - first_line_number, e.text});
    return marks;
}

void showErrorBuffer(PreprocessContext& st)
{
    st.error_list = st.error_buffer;
    st.host.errors_shown(st.error_list);
    st.editor.mark_error_lines(error_marks_of(st.error_list, st.editor.first_line_number()));
}

void click_on_error_message(PreprocessContext& st, int iErrorLine)
{
    // iErrorLine is an index into the shown list, not a line number; an index outside the list is
    // ignored.
    if (st.error_list.empty() || iErrorLine < 0 || size_t(iErrorLine) >= st.error_list.size()) return;
    selectErrorLine(st, st.error_list[size_t(iErrorLine)].line);
    st.host.error_selected(iErrorLine);
}
