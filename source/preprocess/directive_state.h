#pragma once
// What the MASM directives of the precompile keep for one compilation: the "=" bindings, the
// structures, and where the scans stand in repeat blocks.
#include <cstdint>
#include <string_view>

#include "preprocess/assignments.h"
#include "preprocess/control_flow.h"
#include "preprocess/directive_words.h"
#include "preprocess/line_syntax.h"
#include "preprocess/repeat_blocks.h"
#include "preprocess/structures.h"

struct DirectiveState {
    Assignments assignments;
    Structures structures;
    ControlFlow flow;
    RepeatNesting scan_repeats;   // of the lines the directive scan reads
    RepeatNesting macro_repeats;  // of the macro definition being collected
    // A line opened a repeat block: the calls in the bodies of such blocks are left to the
    // expansion of the blocks, which expands them once for every repetition.
    bool repeat_blocks_seen = false;
    bool processor_noted = false;  // the status line of a processor directive is shown once
    // A line of the source or of a macro holds a directive of the walk: without one it is left out.
    bool walk_needed = false;
};

// How the directive scan takes a line.
enum class ScanRule : uint8_t {
    scan,  // by the scan's other rules
    drop,  // a listing directive: an empty entry
    keep,  // %OUT or ECHO, whose text may hold any word: the line as it is
};
inline ScanRule scan_rule(DirectiveState& d, std::string_view line, const LineWords& words)
{
    const DirectiveKind kind = directive_word(line).kind;
    if (kind == DirectiveKind::listing) return ScanRule::drop;
    d.walk_needed = d.walk_needed || kind != DirectiveKind::none || assigns_or_defines(words.first, words.second);
    return kind == DirectiveKind::echo ? ScanRule::keep : ScanRule::scan;
}

void reset_directive_state(DirectiveState& d);

// Follows the repeat blocks of the lines the directive scan reads: true for a line in one.
bool in_repeat_block(DirectiveState& d, std::string_view line);
// Follows the repeat blocks of a macro definition: true for the ENDM that ends the definition.
bool macro_definition_ends(DirectiveState& d, std::string_view line);
