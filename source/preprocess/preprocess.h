#pragma once
// The precompile steps the driver runs before the passes.
#include <string>

struct PreprocessContext;

bool expand_includes(PreprocessContext& st);  // false after a reported error
void build_EQU_Table(PreprocessContext& st);
void precompile_source(PreprocessContext& st);   // fills precompiled_lines
void expand_macro_calls(PreprocessContext& st);  // one repetition; raises macros_expanded
// Conditional assembly, repeat blocks, "=", structures and the directives that build nothing;
// then the local and anonymous labels get names of their own.
void walk_directives(PreprocessContext& st);
