// Emulated instructions per second of a CPU-bound COM program: the machine at full speed, the
// same with 10 breakpoints armed where the program never goes, a bare Unicorn loop over the
// same bytes, and single steps through the debugger API.
// Each figure is the best of five rounds taken in turns.
// Usage: emulator_bench PROGRAM.com
#include <unicorn/unicorn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "emulator/machine.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the program to its end; returns {instructions, seconds}.
std::pair<uint64_t, double> machine_run(const std::vector<uint8_t>& image, int breakpoints, uint16_t never)
{
    Machine m;
    m.load_image(ProgramKind::com, image);
    for (int i = 0; i < breakpoints; ++i) m.add_breakpoint(linear_address(0x0100, uint16_t(never + i)));
    auto start = Clock::now();
    StopInfo s;
    do s = m.run(UINT64_MAX / 2);
    while (s.kind == StopKind::slice_done);
    double t = seconds_since(start);
    if (s.kind != StopKind::exited) std::fprintf(stderr, "the program did not end: %s\n", s.message.c_str());
    return {m.instruction_count(), t};
}

// The same bytes on Unicorn alone: no hooks, from the entry to the INT 20h.
double bare_unicorn(const std::vector<uint8_t>& image, uint16_t finish)
{
    uc_engine* uc = nullptr;
    uc_open(UC_ARCH_X86, UC_MODE_16, &uc);
    uc_mem_map(uc, 0, 0x110000, UC_PROT_ALL);
    uc_mem_write(uc, 0x1100, image.data(), image.size());
    uint16_t segment = 0x0100, sp = 0xFFFE;
    for (int r : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS}) uc_reg_write(uc, r, &segment);
    uc_reg_write(uc, UC_X86_REG_SP, &sp);
    auto start = Clock::now();
    uc_err err = uc_emu_start(uc, 0x1100, linear_address(0x0100, finish), 0, 0);
    double t = seconds_since(start);
    if (err != UC_ERR_OK) std::fprintf(stderr, "bare Unicorn: %s\n", uc_strerror(err));
    uc_close(uc);
    return t;
}

double steps_per_second(const std::vector<uint8_t>& image, int steps)
{
    Machine m;
    m.load_image(ProgramKind::com, image);
    m.step();
    auto start = Clock::now();
    for (int i = 0; i < steps; ++i) m.step();
    return steps / seconds_since(start);
}

// Offset of the first INT 20h (CD 20) and of the NOP run after it.
std::pair<uint16_t, uint16_t> landmarks(const std::vector<uint8_t>& image)
{
    for (size_t i = 0; i + 2 < image.size(); ++i)
        if (image[i] == 0xCD && image[i + 1] == 0x20 && image[i + 2] == 0x90)
            return {uint16_t(0x100 + i), uint16_t(0x100 + i + 2)};
    return {0, 0};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: emulator_bench PROGRAM.com\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto [finish, never] = landmarks(image);
    if (!finish) {
        std::fprintf(stderr, "no INT 20h followed by NOPs in %s\n", argv[1]);
        return 2;
    }
    // The machine's load moves every figure: the measurements take turns, and the best of
    // each counts.
    uint64_t count = 0;
    double full = 1e9, armed = 1e9, bare = 1e9, steps = 0;
    for (int round = 0; round < 5; ++round) {
        auto [n, t] = machine_run(image, 0, never);
        auto [n10, t10] = machine_run(image, 10, never);
        count = n;
        full = std::min(full, t);
        armed = std::min(armed, t10 * double(n) / double(n10));
        bare = std::min(bare, bare_unicorn(image, finish));
        steps = std::max(steps, steps_per_second(image, 300'000));
    }
    std::printf("instructions %llu\n", static_cast<unsigned long long>(count));
    std::printf("full speed      %7.2f M/s\n", count / full / 1e6);
    std::printf("10 breakpoints  %7.2f M/s\n", count / armed / 1e6);
    std::printf("bare Unicorn    %7.2f M/s\n", count / bare / 1e6);
    std::printf("breakpoints / bare  %.2f\n", bare / armed);
    std::printf("single steps    %7.2f M/s\n", steps / 1e6);
    return 0;
}
