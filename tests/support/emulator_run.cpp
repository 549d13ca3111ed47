/*
 * Loads an image into a fresh Machine, queues the scripted keys, runs it and turns its final state
 * into a RunResult. The two entry points differ in how they load, then share loaded_or_not, which
 * returns the load message or goes on to run_loaded. The result shares ownership of the machine,
 * so the memory and screen readers still work after the run.
 */
#include "support/emulator_run.h"

uint8_t RunResult::byte_at(uint16_t segment, uint16_t offset) const
{
    return machine ? machine->read_byte(linear_address(segment, offset)) : 0;
}

uint16_t RunResult::word_at(uint16_t segment, uint16_t offset) const
{
    // The offset of the high byte wraps within the segment: for FFFF it is read from 0000.
    return uint16_t(byte_at(segment, offset) | byte_at(segment, uint16_t(offset + 1)) << 8);
}

uint16_t RunResult::cell(int row, int column) const
{
    // Two bytes per cell and 80 cells per row: row 1, column 2 is at offset 164.
    return word_at(0xB800, uint16_t((row * 80 + column) * 2));
}

std::string RunResult::screen_text(int row, int column, int length) const
{
    std::string s;
    for (int i = 0; i < length; ++i) s += char(cell(row, column + i) & 0xFF);
    return s;
}

RunResult run_loaded(std::shared_ptr<Machine> machine, uint64_t max_instructions)
{
    RunResult r;
    r.ran = true;
    r.machine = machine;
    do {
        // The limit applies to the machine's total count, so each slice gets what is left: 2000000
        // less 500000 already run gives 1500000. The min keeps the unsigned subtraction from
        // wrapping past zero.
        r.stop = machine->run(max_instructions - std::min(max_instructions, machine->instruction_count()));
    } while (r.stop.kind == StopKind::slice_done && machine->instruction_count() < max_instructions);
    r.exited = r.stop.kind == StopKind::exited;
    r.exit_code = r.exited ? r.stop.exit_code : 0;
    if (!r.exited) r.error = r.stop.kind == StopKind::slice_done ? "the instruction limit was reached" : r.stop.message;
    r.output = machine->output();
    r.regs = machine->registers();
    return r;
}

namespace {
RunResult loaded_or_not(std::shared_ptr<Machine> machine, const LoadResult& loaded, const RunOptions& options)
{
    if (!loaded.ok) {
        RunResult r;
        r.error = loaded.message;
        r.machine = machine;
        return r;
    }
    machine->push_text(options.keys);
    machine->end_when_keys_run_out(options.keys_final);
    return run_loaded(machine, options.max_instructions);
}

LoadOptions load_options(const RunOptions& options)
{
    LoadOptions l;
    l.psp_segment = options.load_segment;
    return l;
}
}  // namespace

RunResult run_image(ProgramKind kind, const std::vector<uint8_t>& bytes, const RunOptions& options,
                    const std::string& binf)
{
    auto machine = std::make_shared<Machine>();
    LoadResult loaded = machine->load_image(kind, bytes, load_options(options), binf);
    return loaded_or_not(machine, loaded, options);
}

RunResult run_output_file(const std::string& path, const RunOptions& options)
{
    auto machine = std::make_shared<Machine>();
    LoadResult loaded = machine->load_file(path, load_options(options));
    return loaded_or_not(machine, loaded, options);
}
