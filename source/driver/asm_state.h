#pragma once
// The one assembler state object: everything a compilation reads and writes. Each subsystem
// owns its part; a test makes a fresh object.
#include "driver/compile_state.h"
#include "driver/diagnostics.h"
#include "driver/line_map.h"
#include "driver/structure.h"
#include "driver/symbol_table.h"
#include "encoding/encoding_state.h"
#include "encoding/operand_state.h"
#include "output/output_state.h"
#include "preprocess/equ_index.h"
#include "preprocess/preprocess_state.h"
#include "settings/translations.h"

class Host;
class Editor;

struct AsmState : CompileState, DiagnosticsState, LineMapState, StructureState, SymbolState,
                  EncodingState, OperandState, OutputState, PreprocessState,
                  EquIndexState {
    AsmState(Host& h, Editor& e) : host(h), editor(e) { init_output_buffer(*this); }
    Host& host;
    Editor& editor;
    Translations translations;
};
