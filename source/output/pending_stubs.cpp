// Placeholders until the data definitions and writers land.
#include "output/data_definitions.h"
#include "driver/output_stage.h"

void process_DB(AsmState&, const std::string&) {}
void process_DW(AsmState&, const std::string&) {}
void run_output_stage(AsmState&, bool&) {}

#include "output/load_information.h"
void reset_binf(AsmState&) {}
void PROCESS_BINF_DIRECTIVE(AsmState&, const std::string&, int32_t) {}
