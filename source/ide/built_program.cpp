/*
 * Copies each source span of the last build, in order, into the emulator window's form.
 */
#include "ide/built_program.h"

#include "driver/asm_state.h"

BuiltProgram built_program_of(const AsmState& st)
{
    BuiltProgram program{st.output_path, {}};
    for (const SourceLineSpan& s : st.source_spans) program.spans.push_back({s.image_offset, s.length, s.file, s.line});
    return program;
}
