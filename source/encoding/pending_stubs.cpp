// Placeholders until the encoders land; every line falls through to the driver's chain.
#include "encoding/dispatch.h"

bool compile_instruction(AsmState&, const std::string&) { return false; }
bool compile_REP_prefix(AsmState&, const std::string&, const std::string&, const std::string&,
                        const std::string&) { return false; }
bool compile_NO_OPERAND(AsmState&, const std::string&) { return false; }
