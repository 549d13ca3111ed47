#pragma once
// The compile state every encoder shares: location counter, output buffer, current line,
// the running flag, and where the compilation looks for and writes its files.
#include <cstdint>
#include <string>
#include <vector>

// Where the bytes of one precompiled line went in the last pass (for listings).
struct ListingLine {
    int32_t address = 0;
    int32_t first_byte = 0;
    int32_t byte_count = 0;
};

struct CompileState {
    bool bCOMPILING = false;
    int32_t current_line = 0;
    int32_t location_counter = 0;
    std::vector<uint8_t> output_bytes;   // sized to the index bound + 1
    int32_t output_count = 0;
    bool eval_failed = false;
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
    // Combo_output_type of the main window: 0 COM, 1 EXE, 2 BIN, 3 BOOT; kept between compilations.
    int output_type = 0;

    // Where the compilation reads and writes (set by the IDE or the command line).
    std::string program_folder;             // holds Inc/, Samples/, Help/
    std::string source_path;                // sOpenedFile: empty for an unsaved source
    std::vector<std::string> include_dirs;  // searched after the source's folder, before Inc/
    std::string output_directory;           // MyBuild
    std::string support_email = "support@tarnwick.example";

    bool record_listing = false;      // fill `listing` during each pass
    std::vector<ListingLine> listing;  // one per line of lst_Precompiled
};

struct AsmState;

// Appends one byte to the output buffer (growing it in steps of 512); does not move the location counter.
void emit_byte(AsmState& st, uint8_t b);
void reset_output(AsmState& st);
void init_output_buffer(AsmState& st);
