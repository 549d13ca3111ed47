#pragma once
// The precompile steps the driver runs before the passes.
#include <string>

struct AsmState;

bool expand_includes(AsmState& st);       // false after a reported error
void build_EQU_Table(AsmState& st);
void precompile_source(AsmState& st);      // fills lst_Precompiled
void expand_macro_calls(AsmState& st);     // one repetition; raises macros_expanded
