#pragma once
// The one assembler state object: everything a compilation reads and writes. Each layer owns
// its part (the precompile's context holds the encoders', which holds what numbers need), so
// an AsmState reaches every function of the layers below; a test makes a fresh object.
#include "preprocess/preprocess_context.h"

struct AsmState : PreprocessContext {
    using PreprocessContext::PreprocessContext;
    // Later passes replay or patch the lines whose results still hold; tests switch it off to
    // compare with every line encoded in every pass.
    bool reuse_line_results = true;
};
