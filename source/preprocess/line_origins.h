#pragma once
// Where each line the passes assemble was written: a line of the main source, a line of an
// include file, or a macro body line expanded at a call. Kept only while a listing is asked
// for; the listing shows every line as written, under the line that brought it in.
#include <cstdint>
#include <string>
#include <vector>

// One written line as the compilation met it. The main source's lines are the first origins,
// one per editor line, in order.
struct LineOrigin {
    int32_t file = -1;    // -1 the main source (`line` an editor line index), else an included file
    int32_t line = 0;     // index in that file
    int32_t caller = -1;  // origin of the macro call this line was expanded at, -1 for none
    int32_t root = 0;     // the origin of the chain of calls that has no caller
};

struct IncludedFile {
    std::string name;                // as the INCLUDE line wrote it
    std::vector<std::string> lines;  // as read, comments and all
    int32_t first_origin = 0;        // origin of its first line; the others follow
    int32_t included_at = 0;         // origin of the INCLUDE line
};

// What the line number given with an error entry indexes when the entry is added.
enum class ErrorLines { none, source, precompiled };
struct ErrorPlace {
    ErrorLines list = ErrorLines::none;
    int32_t line = -1;
};

struct LineOrigins {
    bool recording = false;
    std::vector<LineOrigin> origins;
    std::vector<IncludedFile> files;
    std::vector<int32_t> source;       // an origin beside each line of source_lines
    std::vector<int32_t> precompiled;  // beside each line of precompiled_lines
    std::vector<int32_t> macro_lines;  // beside each line of lstMacros
    std::vector<int32_t> body;         // beside each line of the last macro expansion
    ErrorLines error_lines = ErrorLines::none;
    std::vector<ErrorPlace> error_places;  // beside error_buffer
};

// The main source's lines as the first origins, and the working lines the same.
void start_origins(LineOrigins& o, size_t source_lines);
// The lines of an include file in place of source line `at`.
void include_origins(LineOrigins& o, size_t at, const std::string& name, const std::vector<std::string>& lines);
// A macro body line (`body_line`, the origin of its line in the definition) expanded at `caller`.
int32_t expansion_origin(LineOrigins& o, int32_t body_line, int32_t caller);
// The origin an error entry names, or -1 when unknown.
int32_t error_origin(const LineOrigins& o, ErrorPlace place);
