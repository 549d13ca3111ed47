/*
 * Expands INCLUDE lines in place until none is left or an error or a stop ends the work.
 * expand_includes walks the working lines and hands each INCLUDE to insert_include, which finds
 * and reads the file, splices its lines in and updates the line map, so that working lines can
 * still be traced to editor lines.
 */
#include "preprocess/includes.h"

#include "encoding/operand_text.h"
#include "platform/host.h"
#include "preprocess/include_files.h"
#include "preprocess/preprocess.h"
#include "preprocess/preprocess_context.h"

namespace {
constexpr size_t kMaxSourceLines = 32767;
constexpr int32_t kMaxIncludes = 700;

// Replaces line i by the named file; false after a reported error.
bool insert_include(PreprocessContext& st, size_t i, const std::string& name)
{
    int32_t at = int32_t(i);
    std::string path;
    std::string found = find_include_file(st, name, path);
    if (found.empty()) {
        addErr(st, at, cMT(st, "File not found:") + " " + path);
        return false;
    }
    std::vector<std::string> lines;
    std::string error;
    if (!read_include_lines(found, lines, error)) {
        addErr(st, at, "Cannot include " + found + ": " + error);
        return false;
    }
    // The INCLUDE line itself goes away, hence the - 1. Checking before the splice leaves the list
    // untouched on this error.
    if (st.source_lines.size() - 1 + lines.size() > kMaxSourceLines) {
        addErr(st, at, "Include file is too long!!!, " + found);
        return false;
    }
    // This has to come before the insertion below, which moves the strings out of lines.
    if (st.line_origins.recording) include_origins(st.line_origins, i, name, lines);
    auto pos = st.source_lines.erase(st.source_lines.begin() + long(i));
    st.source_lines.insert(pos, std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    // Moving the strings out leaves the vector's size as it was. A file of 3 lines makes the
    // editor line's range 2 longer; an empty file makes it 1 shorter.
    replace_working_line(st, at, int32_t(lines.size()));
    // Counts all includes of the run, not their depth, so a file that includes itself ends here
    // unless the line limit stops it first. The 701st include fails, with its lines already
    // inserted.
    if (++st.include_counter > kMaxIncludes) {
        addErr(st, at, "Recursive include file? , " + found);
        return false;
    }
    return true;
}
}  // namespace

std::string strip_quotes(const std::string& text)
{
    std::string s = text;
    if (!s.empty() && (s.front() == '"' || s.front() == '\'')) s.erase(0, 1);
    if (!s.empty() && (s.back() == '"' || s.back() == '\'')) s.pop_back();
    return s;
}

bool expand_includes(PreprocessContext& st)
{
    st.include_counter = 0;
    if (st.line_origins.recording) start_origins(st.line_origins, st.source_lines.size());
    size_t i = 0;
    while (st.compiling) {
        if (i >= st.source_lines.size()) return true;
        std::string_view line = untabbed(st.line_buffer, st.source_lines[i]);
        if (starts_with(line, "INCLUDE ")) {
            // Line i is now the first inserted line, so nested INCLUDE lines expand too.
            if (!insert_include(st, i, strip_quotes(std::string(trim_view(line.substr(8)))))) return false;
        } else {
            ++i;
        }
        // Handling events may clear st.compiling, which the loop tests before the next line.
        st.host.process_events();
    }
    return false;  // stopped by the user
}
