#pragma once
// The directives that build nothing: %OUT and ECHO show their text; DOSSEG, .8086, PUBLIC and
// the listing directives are accepted; a processor above the 8086 gets one status line,
// INCLUDELIB a warning, and EXTRN an error, since a program is built from one source without a
// linker.
#include <cstdint>

#include "preprocess/directive_words.h"

struct PreprocessContext;

// Applies the directive (errors named at working line `at`); false when it is none of these.
bool apply_no_byte_directive(PreprocessContext& st, const DirectiveWord& w, int32_t at);
