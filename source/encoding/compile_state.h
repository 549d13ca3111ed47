#pragma once
// The compile state every encoder shares: location counter, output buffer, current line,
// the running flag, and where the compilation looks for and writes its files.
#include <cstdint>
#include <string>
#include <vector>

// Where the bytes of one precompiled line went in the last pass (for spans and listings).
struct ListingLine {
    int32_t address = 0;
    int32_t first_byte = 0;
    int32_t byte_count = 0;
};

// One range of the written image and the source line that produced it. Lines brought in by
// an INCLUDE or a macro call belong to the line of the INCLUDE or the call in the main source,
// as error entries do.
struct SourceLineSpan {
    uint32_t image_offset = 0;  // into the written file's bytes after any EXE header
    uint32_t length = 0;
    std::string file;  // the main source's path ("" for a source never saved)
    int32_t line = 0;  // editor line number, as in error entries (1-based by default)
};

// The indices of Combo_output_type.
enum OutputType { type_COM = 0, type_EXE = 1, type_BIN = 2, type_BOOT = 3 };

struct CompileState {
    bool compiling = false;
    int32_t current_line = 0;
    int32_t location_counter = 0;
    // Counts the encodings whose bytes depend on where they are (relative targets, ORG): a
    // result worked out at one location holds at another only when this did not move.
    mutable uint64_t location_reads = 0;
    // Counts the encodings that read where the segments lie (a segment's paragraph that the line
    // does not name, a switch between segments): such a line is encoded again in every pass.
    mutable uint64_t layout_reads = 0;
    std::vector<uint8_t> output_bytes;  // sized to the index bound + 1
    int32_t output_count = 0;
    bool macros_expanded = false;
    bool org_100h_seen = false;
    bool org_7C00h_seen = false;
    // 10000h after an ORG above 7FFFh (the counter holds it negative), 0 otherwise: added to the
    // counter it gives the 16-bit address, so a segment that runs past FFFFh can be told.
    int32_t org_wrap_base = 0;
    bool segment_overflow_reported = false;  // once per pass
    std::string output_path;
    int pass_number = 0;
    float progress_step = 0;
    // Combo_output_type of the main window (an OutputType); kept between compilations.
    int output_type = 0;

    // Where the compilation reads and writes (set by the IDE or the command line).
    std::string program_folder;             // holds Inc/, Samples/, Help/
    std::string source_path;                // sOpenedFile: empty for an unsaved source
    std::vector<std::string> include_dirs;  // searched after the source's folder, before Inc/
    std::string output_directory;           // MyBuild
    std::string support_email = "support@tarnwick.example";

    std::vector<ListingLine> listing;  // one per line of precompiled_lines

    // After compile_source has run its passes (built or not), the image ranges in ascending
    // order with their source lines: `st.source_spans`, one per run of bytes from one line.
    // Empty when the compilation stopped before its passes, or when record_spans is false
    // (the command line, which has no use for them).
    bool record_spans = true;
    std::vector<SourceLineSpan> source_spans;
    // False for a check while the user types: the compilation ends after its passes, before
    // the output stage could ask a question or write a file.
    bool write_output = true;
};

// Appends one byte to the output buffer (growing it in steps of 512); does not move the location counter.
void emit_byte(CompileState& st, uint8_t b);
// Many bytes at once, as emit_byte would add them one by one.
void emit_bytes(CompileState& st, const uint8_t* bytes, size_t count);
void reset_output(CompileState& st);
void init_output_buffer(CompileState& st);
