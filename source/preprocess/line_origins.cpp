/*
 * Keeps a growing table of line origins, and in `source` the index into it of each working line.
 * start_origins must run first. The other two writers only append to the table, so an index handed
 * out earlier stays valid.
 */
#include "preprocess/line_origins.h"

void start_origins(LineOrigins& o, size_t source_lines)
{
    o.origins.clear();
    o.files.clear();
    o.source.clear();
    o.origins.reserve(source_lines);
    o.source.reserve(source_lines);
    for (size_t k = 0; k < source_lines; ++k) {
        o.origins.push_back({-1, int32_t(k), -1, int32_t(k)});
        o.source.push_back(int32_t(k));
    }
    o.error_lines = ErrorLines::source;
}

void include_origins(LineOrigins& o, size_t at, const std::string& name, const std::vector<std::string>& lines)
{
    const int32_t file = int32_t(o.files.size());
    const int32_t first = int32_t(o.origins.size());
    // The INCLUDE line's own origin is read here because the erase below removes it. With three
    // source lines, including two lines at 1 gives origins 3 and 4 and turns `source` from 0,1,2
    // into 0,3,4,2.
    o.files.push_back({name, lines, first, o.source[at]});
    std::vector<int32_t> inserted(lines.size());
    for (size_t j = 0; j < lines.size(); ++j) {
        inserted[j] = first + int32_t(j);
        o.origins.push_back({file, int32_t(j), -1, inserted[j]});
    }
    auto pos = o.source.erase(o.source.begin() + long(at));
    o.source.insert(pos, inserted.begin(), inserted.end());
}

int32_t expansion_origin(LineOrigins& o, int32_t body_line, int32_t caller)
{
    const LineOrigin written = o.origins[size_t(body_line)];
    // The caller's root is already resolved, so nested calls need no walk up the chain.
    o.origins.push_back({written.file, written.line, caller, o.origins[size_t(caller)].root});
    return int32_t(o.origins.size() - 1);
}

int32_t error_origin(const LineOrigins& o, ErrorPlace place)
{
    const std::vector<int32_t>* lines = place.list == ErrorLines::source        ? &o.source
                                        : place.list == ErrorLines::precompiled ? &o.precompiled
                                                                                : nullptr;
    if (lines == nullptr || place.line < 0 || size_t(place.line) >= lines->size()) return -1;
    return (*lines)[size_t(place.line)];
}
