#pragma once
// Runs built 8086 images in 16-bit real mode under Unicorn, with just enough of DOS and the
// BIOS (as interrupt hooks) for test programs: printing, scripted keys, exit codes.
//
//   RunResult r = run_output_file("/tmp/x/hello.com");
//   EXPECT_TRUE(r.exited); EXPECT_EQ(r.output, "Hello");
//
// Handled interrupts:
//   INT 20h, INT 21h AH=00h/4Ch   end the program (exit code AL for 4Ch, else 0)
//   INT 21h AH=02h, 09h, 40h      print DL / a '$'-ended string at DS:DX / CX bytes at DS:DX
//   INT 21h AH=01h, 07h, 08h      take the next scripted key into AL (01h echoes it)
//   INT 21h AH=0Bh                AL = FFh when a key is waiting, else 00h
//   INT 16h AH=00h/10h, 01h/11h   read a key into AX / peek with ZF (set when none waits)
//   INT 10h                       recorded in video_calls; AH=0Eh also prints AL
//   INT 1Ah AH=00h                CX:DX = the timer tick count, AL = 0; the count starts at
//                                 0 and goes up by one after every read (also kept in the
//                                 BIOS data word 0040:006Ch), so waiting loops end at once
// Any other interrupt is recorded in other_calls and the program goes on. A read with an
// empty key queue, a CPU fault or the step limit end the run with error set.
#include <cstdint>
#include <string>
#include <vector>

struct RunOptions {
    std::string keys;                      // the scripted key queue, one byte per key
    uint64_t max_instructions = 1000000;   // step limit
    uint16_t load_segment = 0x1000;        // PSP segment of COM and EXE programs
};

struct RunResult {
    bool ran = false;         // the image was loaded and the emulator started
    bool exited = false;      // ended through INT 20h or INT 21h AH=00h/4Ch
    int exit_code = 0;
    std::string output;       // everything printed
    std::string error;        // why the run stopped without exiting ("" when it exited)
    std::vector<std::string> video_calls;  // "AX=0E41 BX=0007 CX=0000 DX=0000" per INT 10h
    std::vector<std::string> other_calls;  // "INT 15 AX=...." per unhandled interrupt
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, sp = 0;
    uint16_t cs = 0, ip = 0, ds = 0, es = 0, ss = 0;
    std::vector<uint8_t> memory;  // the first 1 MiB after the run

    uint8_t byte_at(uint16_t segment, uint16_t offset) const;
    uint16_t word_at(uint16_t segment, uint16_t offset) const;
};

// A COM image at PSP:0100h; the PSP holds INT 20h at offset 0, so RET ends the program.
RunResult run_com(const std::vector<uint8_t>& image, const RunOptions& options = {});
// An MZ file: image after the PSP, relocations applied, SS:SP and CS:IP from the header.
RunResult run_exe(const std::vector<uint8_t>& file, const RunOptions& options = {});
// A BIN image at the load segment and offset of its .binf text, registers from it.
RunResult run_bin(const std::vector<uint8_t>& image, const std::string& binf, const RunOptions& options = {});
// A boot sector at 0000:7C00h, SS:SP = 0000:7C00h, DL = 00h.
RunResult run_boot(const std::vector<uint8_t>& image, const RunOptions& options = {});
// Picks the loader by the extension (.com, .exe, .bin with the .binf beside it, .boot).
RunResult run_output_file(const std::string& path, const RunOptions& options = {});

// Whether this build can run images; tests skip their runs otherwise.
bool unicorn_available();
