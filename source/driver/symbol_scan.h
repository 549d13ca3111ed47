#pragma once
// The first scan of the precompiled lines: every name they define, in the lookup table.
struct AsmState;

void build_primary_symbol_table(AsmState& st);
