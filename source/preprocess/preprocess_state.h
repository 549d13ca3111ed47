#pragma once
// Working data of the precompile: precompiled lines, output directive, EQU table, macro store
// and the state the directive scan carries from line to line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct PreprocessState {
    std::vector<std::string> lst_Precompiled;
    int32_t output_directive_line = -1;  // -1 none yet, -255 after a reported conflict
    std::vector<std::string> lst_EQU;    // "NAME text"

    // Directive scan.
    std::string output_directive_text;   // the first output-type directive, as written
    char comment_delimiter = 0;          // 0 outside a COMMENT block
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
    // Beside lst_Precompiled between repetitions of macro expansion: true for a line already
    // found to call no macro.
    std::vector<bool> lines_without_calls;

    // Macro store: every definition line, the names upper-cased, and where each header lies.
    std::vector<std::string> lstMacros;
    std::vector<std::string> lstMacro_Names;
    std::vector<int32_t> lstMacro_Locations;
    // Beside the names, so that a lookup costs the same with ten or ten thousand macros: the
    // first position of each name as stored, and every name upper-cased.
    std::unordered_map<std::string, size_t> macro_name_index;
    std::unordered_set<std::string> macro_names_upper;
    // Work lists of one expansion.
    std::vector<std::string> lstVal;
    std::vector<std::string> lstParameters;
    std::vector<std::string> lstCurrent;
    int32_t local_counter = 0;  // LOCAL lines processed in this compilation
};
