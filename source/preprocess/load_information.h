#pragma once
// Load-information directives (#LOAD_SEGMENT=...#, register values) of a BIN image and the
// .binf file that carries them.
#include <cstdint>
#include <string>

struct PreprocessContext;

void reset_binf(PreprocessContext& st);
// directive: the whole line beginning with "#"; line: the working-line index for messages.
void PROCESS_BINF_DIRECTIVE(PreprocessContext& st, const std::string& directive, int32_t line);
// The nineteen lines of the .binf file, CR LF ended, with the gaps filled; "" when no file is wanted.
std::string binf_text(const PreprocessContext& st);
// The same lines whether a file is wanted or not (a BIN always gets its .binf: a BIN chosen
// by hand or on the command line runs with it, and an older one is never left beside it).
std::string load_file_text(const PreprocessContext& st);
