#pragma once
// Runs built images on the emulator library for tests: load, type the scripted keys, run to
// the first stop, and keep the machine for looking at memory and the screen afterwards.
//
//   RunResult r = run_output_file("/tmp/x/hello.com");
//   EXPECT_TRUE(r.exited); EXPECT_EQ(r.output, "Hello");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulator/machine.h"

struct RunOptions {
    std::string keys;                     // typed in order (push_text: CR is Enter)
    uint64_t max_instructions = 2000000;  // the run stops with slice_done after this many
    uint16_t load_segment = 0x0100;       // PSP segment of COM and EXE programs
    bool keys_final = false;              // no key after these: polling loops stop (as tarnwick-run)
};

struct RunResult {
    bool ran = false;     // the image was loaded
    bool exited = false;  // ended through INT 20h or INT 21h AH=00h/4Ch
    int exit_code = 0;
    std::string output;  // everything printed through DOS and the BIOS teletype
    std::string error;   // the load message or the stop message when the program did not exit
    StopInfo stop;
    Registers regs;
    std::shared_ptr<Machine> machine;

    uint8_t byte_at(uint16_t segment, uint16_t offset) const;
    uint16_t word_at(uint16_t segment, uint16_t offset) const;
    uint16_t cell(int row, int column) const;  // character | attribute << 8 of the text screen
    std::string screen_text(int row, int column, int length) const;
};

RunResult run_image(ProgramKind kind, const std::vector<uint8_t>& bytes, const RunOptions& options = {},
                    const std::string& binf = "");
// Picks the loader by the extension (a BIN takes the .binf beside it).
RunResult run_output_file(const std::string& path, const RunOptions& options = {});
// Runs a machine already loaded (keys already pushed) to its first stop other than a slice.
RunResult run_loaded(std::shared_ptr<Machine> machine, uint64_t max_instructions);
