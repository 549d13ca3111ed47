#pragma once
// After an error-free compilation: settle the output kind, check ORG, call the writer.
struct AsmState;

void run_output_stage(AsmState& st, bool& save_without_asking);
