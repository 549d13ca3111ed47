#pragma once
// The four output writers. Each asks for the path unless save_without_asking, writes the
// file, sets output_path and returns true; a failure is shown through mbox and clears
// save_without_asking.
#include <cstdint>
#include <string>

struct PreprocessContext;

bool build_COM(PreprocessContext& st, bool& save_without_asking);
bool build_EXE(PreprocessContext& st, bool& save_without_asking);
// extension: "bin" or "boot".
bool build_BIN_BOOT(PreprocessContext& st, bool& save_without_asking, const std::string& extension);

// Size of the first segment of class STACK (hexadecimal in segment_sizes), 0 without one.
int32_t get_stack_size(const PreprocessContext& st);
// Paragraph of the stack segment; 0 and a status line without one.
int32_t get_stack_segment(PreprocessContext& st);
// Paragraph of the segment holding the END label; 0 and a status line without one.
int32_t get_entry_segment(PreprocessContext& st);
