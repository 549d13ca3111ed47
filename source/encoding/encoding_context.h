#pragma once
// What the encoders read and write of one compilation: the compile state, the symbol tables,
// procedures and segments, the operand tests with their cache, and the translations. The layers
// above extend it; the driver's EncodingContext is the whole of it.
#include "encoding/compile_state.h"
#include "encoding/encoding_state.h"
#include "encoding/operand_state.h"
#include "encoding/structure_state.h"
#include "encoding/symbol_lookup.h"
#include "numbers/error_sink.h"
#include "numbers/symbol_table.h"
#include "settings/translations.h"

struct EncodingContext : ErrorSink,
                         TranslationState,
                         CompileState,
                         SymbolState,
                         StructureState,
                         EncodingState,
                         OperandState {};
