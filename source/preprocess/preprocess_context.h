#pragma once
// What the precompile reads and writes of one compilation, on top of what the encoders share:
// the working lines and their map to the editor, status lines and error entries, the macro
// store and EQU table, the load information, and the doors to the user and the editor.
#include <cstdint>
#include <string>

#include "encoding/encoding_context.h"
#include "preprocess/diagnostics.h"
#include "preprocess/directive_state.h"
#include "preprocess/equ_index.h"
#include "preprocess/line_map.h"
#include "preprocess/output_state.h"
#include "preprocess/preprocess_state.h"

class Host;
class Editor;

struct PreprocessContext : EncodingContext,
                           DiagnosticsState,
                           LineMapState,
                           OutputState,
                           PreprocessState,
                           EquIndexState,
                           DirectiveState {
    PreprocessContext(Host& h, Editor& e) : host(h), editor(e) { init_output_buffer(*this); }
    Host& host;
    Editor& editor;

    void add_error(int32_t working_line, const std::string& text) override;
};
