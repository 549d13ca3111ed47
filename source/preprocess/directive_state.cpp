/*
 * Resets the directive state and follows repeat blocks for two separate readers, the directive
 * scan and the collection of macro definitions. The flags only go from false to true until the
 * next reset.
 */
#include "preprocess/directive_state.h"

#include "preprocess/directive_words.h"
#include "text/word_walk.h"

void reset_directive_state(DirectiveState& d)
{
    d.assignments.clear();
    d.structures.clear();
    d.flow.reset();
    d.scan_repeats.reset();
    d.macro_repeats.reset();
    d.repeat_blocks_seen = false;
    d.processor_noted = false;
    d.walk_needed = false;
}

bool in_repeat_block(DirectiveState& d, std::string_view line)
{
    // Called outside the || below, which would skip it once the flag is set and lose track of the
    // nesting.
    const bool inside = d.scan_repeats.inside(line);
    d.repeat_blocks_seen = d.repeat_blocks_seen || inside;
    return inside;
}

bool macro_definition_ends(DirectiveState& d, std::string_view line)
{
    d.walk_needed = d.walk_needed || needs_walk(line, blank_word(line, 0), blank_word(line, 1));
    d.repeat_blocks_seen = d.repeat_blocks_seen || opens_repeat_block(line);
    return d.macro_repeats.closes_outer(line);
}
