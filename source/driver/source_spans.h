#pragma once
// The image ranges of the last pass with the source lines that produced them.
#include <vector>

#include "encoding/compile_state.h"

struct AsmState;

std::vector<SourceLineSpan> make_source_spans(const AsmState& st);
