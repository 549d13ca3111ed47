#pragma once
// Working data of the precompile: precompiled lines, output directive, EQU table, macro store
// and the state the directive scan carries from line to line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "preprocess/line_origins.h"
#include "text/name_hash.h"

struct PreprocessState {
    std::vector<std::string> precompiled_lines;
    int32_t output_directive_line = -1;  // -1 none yet, -255 after a reported conflict
    std::vector<std::string> lst_EQU;    // "NAME text"

    // Directive scan.
    std::string output_directive_text;  // the first output-type directive, as written
    char comment_delimiter = 0;         // 0 outside a COMMENT block
    bool inside_macro = false;
    // Macro expansions of the scan as (first precompiled index, body lines); the line map
    // learns about them when the scan ends, so errors of the scan keep source numbering.
    std::vector<std::pair<int32_t, int32_t>> scan_expansions;

    int32_t include_counter = 0;
    // A source or precompiled line with its tabs made blanks, reused by the scans of every line.
    std::string line_buffer;

    // How far macro expansion may grow the precompiled lines: the source's own size plus a
    // margin, set when the scan starts.
    size_t expansion_line_bound = 0;
    size_t expansion_byte_bound = 0;
    // Beside precompiled_lines between repetitions of macro expansion: true for a line already
    // found to call no macro.
    std::vector<bool> lines_without_calls;

    // Macro store: every definition line, the names upper-cased, and where each header lies.
    std::vector<std::string> lstMacros;
    std::vector<std::string> macro_names;
    std::vector<int32_t> macro_locations;
    // Beside the names, so that a lookup costs the same with ten or ten thousand macros: the
    // first position of each name, matched in any case.
    std::unordered_map<std::string, size_t, FoldedHash, FoldedEqual> macro_name_index;
    // The first letters of the names (mark_first_letter): a line that starts with none of them
    // calls no macro.
    std::array<bool, 256> macro_first_chars{};
    // Beside the locations, read once per macro rather than per call: the parameters of its
    // header, and where its ENDM lies in lstMacros (-1 until a call has found it).
    std::vector<std::vector<std::string>> macro_parameters;
    std::vector<int32_t> macro_ends;
    // Reused by every expansion: the arguments of the call, the names of a LOCAL line and
    // what they become, and the substitution's buffers.
    std::vector<std::string> lstVal;
    std::vector<std::string> local_names;
    std::vector<std::string> local_values;
    std::string substitution_buffer;
    int32_t local_counter = 0;  // LOCAL lines processed in this compilation

    LineOrigins line_origins;
};
