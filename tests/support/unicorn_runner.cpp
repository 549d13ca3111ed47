/*
 * Turns each kind of image into a LoadPlan, a list of memory blocks plus start registers, and runs
 * that plan under Unicorn. Interrupts of the program arrive in on_interrupt, which imitates the
 * DOS and BIOS calls on the shared Machine state and either lets the program go on or ends the run
 * through stop or finish. Afterwards run_plan copies registers and memory into the RunResult, so
 * the result does not depend on the engine. Without Unicorn the loaders still build, and run_plan
 * just reports an error.
 */
#include "support/unicorn_runner.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#ifdef TARNWICK_HAVE_UNICORN
#include <unicorn/unicorn.h>
#endif

uint8_t RunResult::byte_at(uint16_t segment, uint16_t offset) const
{
    // Addresses wrap at 1 MiB as on the 8086: FFFF:0010 is linear 0. Memory is empty if the run
    // never started, and then each read gives 0.
    size_t at = (size_t(segment) * 16 + offset) & 0xFFFFF;
    return at < memory.size() ? memory[at] : 0;
}

uint16_t RunResult::word_at(uint16_t segment, uint16_t offset) const
{
    return uint16_t(byte_at(segment, offset) | byte_at(segment, uint16_t(offset + 1)) << 8);
}

namespace {

struct StartRegisters {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, sp = 0;
    uint16_t cs = 0, ip = 0, ds = 0, es = 0, ss = 0;
};

// What to put where before the first instruction.
struct LoadPlan {
    // Blocks are written in this order, so a later one wins where two overlap.
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> blocks;  // linear address, bytes
    StartRegisters regs;
};

std::vector<uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint16_t hex_word(const std::string& text)
{
    try {
        // stoul throws when there are no hex digits or the number is too large, and the result is
        // then 0. Of a longer number that it accepts, the low 16 bits are kept.
        return uint16_t(std::stoul(text, nullptr, 16));
    } catch (const std::exception&) {
        return 0;
    }
}

uint16_t file_word(const std::vector<uint8_t>& f, size_t at)
{
    // A word not wholly inside the file reads as 0, so the EXE loader can follow header offsets
    // without checking them first.
    return at + 1 < f.size() ? uint16_t(f[at] | f[at + 1] << 8) : 0;
}

#ifdef TARNWICK_HAVE_UNICORN

constexpr uint64_t kMemorySize = 0x110000;  // 1 MiB plus the wrap-around of FFFF:xxxx
// As many bytes as a segment has offsets: a search for '$' sees each offset once before it gives
// up.
constexpr size_t kMaxString = 0x10000;

// State of one run, handed to the interrupt hook as its user pointer, so it must outlive
// uc_emu_start. The destructor closes the engine on each way out of run_plan.
struct Machine {
    uc_engine* uc = nullptr;
    RunResult result;
    std::string keys;
    size_t next_key = 0;
    uint32_t ticks = 0;  // the BIOS timer count that INT 1Ah reads
    ~Machine()
    {
        if (uc) uc_close(uc);
    }
};

uint16_t reg(uc_engine* uc, int id)
{
    uint32_t v = 0;
    uc_reg_read(uc, id, &v);
    return uint16_t(v);
}

void set_reg(uc_engine* uc, int id, uint16_t value)
{
    uint32_t v = value;
    uc_reg_write(uc, id, &v);
}

void set_flag(uc_engine* uc, uint32_t mask, bool on)
{
    uint32_t flags = 0;
    uc_reg_read(uc, UC_X86_REG_EFLAGS, &flags);
    // Changes just the masked bits; the other flags of the program stay as they were.
    flags = on ? flags | mask : flags & ~mask;
    uc_reg_write(uc, UC_X86_REG_EFLAGS, &flags);
}

constexpr uint32_t kCarry = 0x0001;
constexpr uint32_t kZero = 0x0040;

uint8_t read_byte(uc_engine* uc, uint16_t segment, uint16_t offset)
{
    uint8_t b = 0;
    uc_mem_read(uc, (uint64_t(segment) * 16 + offset) & 0xFFFFF, &b, 1);
    return b;
}

// Ends the run with a reason. The handler still returns normally after uc_emu_stop, so callers
// must not go on changing state as if the call had worked.
void stop(Machine& m, const std::string& error)
{
    m.result.error = error;
    uc_emu_stop(m.uc);
}

void finish(Machine& m, int code)
{
    m.result.exited = true;
    m.result.exit_code = code;
    uc_emu_stop(m.uc);
}

std::string register_line(uc_engine* uc)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "AX=%04X BX=%04X CX=%04X DX=%04X", reg(uc, UC_X86_REG_AX),
                  reg(uc, UC_X86_REG_BX), reg(uc, UC_X86_REG_CX), reg(uc, UC_X86_REG_DX));
    return buf;
}

// Next scripted key, or stops the run: a real program would wait forever.
bool take_key(Machine& m, uint8_t& key)
{
    if (m.next_key >= m.keys.size()) {
        stop(m, "waiting for a key, none left");
        return false;
    }
    key = uint8_t(m.keys[m.next_key++]);
    return true;
}

void dos_call(Machine& m)
{
    uc_engine* uc = m.uc;
    uint16_t ax = reg(uc, UC_X86_REG_AX);
    uint16_t ds = reg(uc, UC_X86_REG_DS), dx = reg(uc, UC_X86_REG_DX);
    uint8_t key = 0;
    switch (ax >> 8) {
    case 0x00: finish(m, 0); break;
    case 0x4C: finish(m, ax & 0xFF); break;
    case 0x02: m.result.output += char(dx & 0xFF); break;
    case 0x09:
        for (size_t i = 0; i < kMaxString; ++i) {
            char c = char(read_byte(uc, ds, uint16_t(dx + i)));
            // Returns from the whole handler, since a break would leave just the loop and fall
            // into the error below.
            if (c == '$') return;
            m.result.output += c;
        }
        stop(m, "INT 21h AH=09h: no '$' within 64 KiB");
        break;
    case 0x40: {
        uint16_t cx = reg(uc, UC_X86_REG_CX);
        // The handle in BX is not looked at, so a write to any handle lands in output. The offset
        // wraps within DS.
        for (uint16_t i = 0; i < cx; ++i) m.result.output += char(read_byte(uc, ds, uint16_t(dx + i)));
        // Reports success as DOS does: AX holds the number of bytes written and carry is clear.
        set_reg(uc, UC_X86_REG_AX, cx);
        set_flag(uc, kCarry, false);
        break;
    }
    case 0x01:
    case 0x07:
    case 0x08:
        if (!take_key(m, key)) return;
        if (ax >> 8 == 0x01) m.result.output += char(key);
        // AL gets the key and AH keeps the function number: AX=0100 and key 'A' give 0141.
        set_reg(uc, UC_X86_REG_AX, uint16_t((ax & 0xFF00) | key));
        break;
    case 0x0B:
        set_reg(uc, UC_X86_REG_AX, uint16_t((ax & 0xFF00) | (m.next_key < m.keys.size() ? 0xFF : 0x00)));
        break;
    default: m.result.other_calls.push_back("INT 21 " + register_line(uc));
    }
}

void keyboard_call(Machine& m)
{
    uc_engine* uc = m.uc;
    uint8_t ah = reg(uc, UC_X86_REG_AX) >> 8;
    uint8_t key = 0;
    if (ah == 0x00 || ah == 0x10) {
        // AH, where the BIOS puts the scan code, is 0 here: key 'A' gives AX=0041.
        if (take_key(m, key)) set_reg(uc, UC_X86_REG_AX, key);
    } else if (ah == 0x01 || ah == 0x11) {
        bool waiting = m.next_key < m.keys.size();
        set_flag(uc, kZero, !waiting);
        // Peeks without moving next_key, so the following read takes the same key.
        if (waiting) set_reg(uc, UC_X86_REG_AX, uint8_t(m.keys[m.next_key]));
    } else {
        m.result.other_calls.push_back("INT 16 " + register_line(uc));
    }
}

// The clock moves only when a program looks at it: runs stay the same from one test to the
// next, and a program that waits for the next tick never waits long.
void timer_call(Machine& m)
{
    uc_engine* uc = m.uc;
    uint16_t ax = reg(uc, UC_X86_REG_AX);
    if (ax >> 8 != 0x00) {
        m.result.other_calls.push_back("INT 1A " + register_line(uc));
        return;
    }
    // The 32-bit count is split over two registers: 70000 is 11170h, so CX=0001 and DX=1170.
    set_reg(uc, UC_X86_REG_CX, uint16_t(m.ticks >> 16));
    set_reg(uc, UC_X86_REG_DX, uint16_t(m.ticks));
    set_reg(uc, UC_X86_REG_AX, uint16_t(ax & 0xFF00));
    ++m.ticks;
    const uint8_t bytes[4] = {uint8_t(m.ticks), uint8_t(m.ticks >> 8), uint8_t(m.ticks >> 16), uint8_t(m.ticks >> 24)};
    // Written after the increment, low byte first: once the first call has returned 0, memory
    // holds 1, the value the next call will return.
    uc_mem_write(uc, 0x46C, bytes, sizeof bytes);
}

void on_interrupt(uc_engine* uc, uint32_t intno, void* user)
{
    Machine& m = *static_cast<Machine*>(user);
    switch (intno) {
    // Going on after a failed division would run with a meaningless result, so it ends the run
    // with an error.
    case 0x00: stop(m, "divide error"); break;
    case 0x20: finish(m, 0); break;
    case 0x21: dos_call(m); break;
    case 0x16: keyboard_call(m); break;
    case 0x1A: timer_call(m); break;
    case 0x10:
        m.result.video_calls.push_back(register_line(uc));
        if (reg(uc, UC_X86_REG_AX) >> 8 == 0x0E) m.result.output += char(reg(uc, UC_X86_REG_AX) & 0xFF);
        break;
    default: {
        char buf[8];
        // "INT 15 " is seven characters plus the ending zero, which fills buf exactly; the mask
        // keeps the number at two digits.
        std::snprintf(buf, sizeof buf, "INT %02X ", intno & 0xFF);
        m.result.other_calls.push_back(buf + register_line(uc));
    }
    }
}

void write_registers(uc_engine* uc, const StartRegisters& r)
{
    const std::pair<int, uint16_t> values[] = {
        {UC_X86_REG_AX, r.ax}, {UC_X86_REG_BX, r.bx}, {UC_X86_REG_CX, r.cx}, {UC_X86_REG_DX, r.dx},
        {UC_X86_REG_SI, r.si}, {UC_X86_REG_DI, r.di}, {UC_X86_REG_BP, r.bp}, {UC_X86_REG_SP, r.sp},
        {UC_X86_REG_CS, r.cs}, {UC_X86_REG_DS, r.ds}, {UC_X86_REG_ES, r.es}, {UC_X86_REG_SS, r.ss},
        {UC_X86_REG_IP, r.ip}};
    for (const auto& [id, v] : values) set_reg(uc, id, v);
}

void read_registers(uc_engine* uc, RunResult& r)
{
    const std::pair<int, uint16_t*> targets[] = {
        {UC_X86_REG_AX, &r.ax}, {UC_X86_REG_BX, &r.bx}, {UC_X86_REG_CX, &r.cx}, {UC_X86_REG_DX, &r.dx},
        {UC_X86_REG_SI, &r.si}, {UC_X86_REG_DI, &r.di}, {UC_X86_REG_BP, &r.bp}, {UC_X86_REG_SP, &r.sp},
        {UC_X86_REG_CS, &r.cs}, {UC_X86_REG_IP, &r.ip}, {UC_X86_REG_DS, &r.ds}, {UC_X86_REG_ES, &r.es},
        {UC_X86_REG_SS, &r.ss}};
    for (const auto& [id, p] : targets) *p = reg(uc, id);
}

// Runs a plan to its end. The order matters: map memory before writing blocks, and set registers
// and the hook before starting. A return before ran is set means that no instruction was executed.
RunResult run_plan(const LoadPlan& plan, const RunOptions& options)
{
    Machine m;
    m.keys = options.keys;
    if (uc_open(UC_ARCH_X86, UC_MODE_16, &m.uc) != UC_ERR_OK) {
        m.result.error = "cannot open the emulator";
        return m.result;
    }
    uc_mem_map(m.uc, 0, kMemorySize, UC_PROT_ALL);
    for (const auto& [address, bytes] : plan.blocks) {
        // Checked before writing, so an image that is too large gives a clear message instead of a
        // failed write.
        if (address + bytes.size() > kMemorySize) {
            m.result.error = "the image does not fit in memory";
            return m.result;
        }
        uc_mem_write(m.uc, address, bytes.data(), bytes.size());
    }
    write_registers(m.uc, plan.regs);
    uc_hook hook;
    // A begin address above the end address (1, 0) makes the hook apply at all addresses.
    uc_hook_add(m.uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&on_interrupt), &m, 1, 0);

    m.result.ran = true;
    // Unicorn wants a linear address: CS=1000 and IP=0100 start at 10100h.
    uint64_t start = uint64_t(plan.regs.cs) * 16 + plan.regs.ip;
    // The end address lies beyond the mapped memory, so the run is never ended by reaching it; the
    // time limit of 0 means none. The last argument is the step limit, and Unicorn takes 0 there
    // as no limit.
    uc_err err = uc_emu_start(m.uc, start, kMemorySize + 1, 0, options.max_instructions);
    // A message set by the interrupt handler says more than the engine's code, so it is kept.
    if (err != UC_ERR_OK && m.result.error.empty()) m.result.error = uc_strerror(err);
    if (!m.result.exited && m.result.error.empty()) m.result.error = "stopped without exiting (step limit or HLT)";
    read_registers(m.uc, m.result);
    m.result.memory.resize(0x100000);
    uc_mem_read(m.uc, 0, m.result.memory.data(), m.result.memory.size());
    return m.result;
}

#else

RunResult run_plan(const LoadPlan&, const RunOptions&)
{
    RunResult r;
    r.error = "built without Unicorn";
    return r;
}

#endif

// PSP with INT 20h at offset 0, so a RET to PSP:0000 ends the program.
std::vector<uint8_t> make_psp()
{
    std::vector<uint8_t> psp(0x100, 0);
    // CD 20 is the machine code of INT 20h; the rest of the PSP stays zero.
    psp[0] = 0xCD;
    psp[1] = 0x20;
    return psp;
}

}  // namespace

bool unicorn_available()
{
#ifdef TARNWICK_HAVE_UNICORN
    return true;
#else
    return false;
#endif
}

RunResult run_com(const std::vector<uint8_t>& image, const RunOptions& options)
{
    uint16_t seg = options.load_segment;
    uint32_t base = uint32_t(seg) * 16;
    LoadPlan plan;
    plan.blocks.push_back({base, make_psp()});
    plan.blocks.push_back({base + 0x100, image});
    // Comes last so that it also overwrites an image reaching this far. With segment 1000 the PSP
    // is at 10000h, the image at 10100h and this word at 1FFFEh, where SP points.
    plan.blocks.push_back({base + 0xFFFE, {0, 0}});  // the return address 0000 on the stack
    plan.regs.cs = plan.regs.ds = plan.regs.es = plan.regs.ss = seg;
    plan.regs.ip = 0x100;
    plan.regs.sp = 0xFFFE;
    return run_plan(plan, options);
}

RunResult run_exe(const std::vector<uint8_t>& file, const RunOptions& options)
{
    if (file.size() < 0x1C || file[0] != 'M' || file[1] != 'Z') {
        RunResult r;
        r.error = "not an MZ file";
        return r;
    }
    size_t header = size_t(file_word(file, 0x08)) * 16;
    size_t pages = file_word(file, 0x04), last = file_word(file, 0x02);
    // The last page counts just its used bytes, and 0 there means a full page: 3 pages with 100 in
    // the last give 1536 - 412 = 1124.
    size_t size = pages * 512 - (last ? 512 - last : 0);
    size = std::min(size, file.size());
    // The min keeps the range in order: a header as long as the data or longer gives an empty
    // image.
    std::vector<uint8_t> image(file.begin() + std::min(header, size), file.begin() + size);

    uint16_t psp = options.load_segment;
    // The image follows the PSP, whose 100h bytes are 10h paragraphs.
    uint16_t start = uint16_t(psp + 0x10);
    size_t table = file_word(file, 0x18);
    for (size_t i = 0; i < file_word(file, 0x06); ++i) {
        // Each table entry is an offset word, then a segment word, relative to the image: 0005 and
        // 0001 point at byte 15h.
        size_t at = size_t(file_word(file, table + 4 * i + 2)) * 16 + file_word(file, table + 4 * i);
        // An entry pointing outside the image is skipped, so the patch below stays within the
        // vector.
        if (at + 1 >= image.size()) continue;
        // The stored segment is relative to the image start: 0002 with start 1010 becomes 1012.
        uint16_t w = uint16_t(image[at] | image[at + 1] << 8) + start;
        image[at] = uint8_t(w);
        image[at + 1] = uint8_t(w >> 8);
    }
    LoadPlan plan;
    plan.blocks.push_back({uint32_t(psp) * 16, make_psp()});
    plan.blocks.push_back({uint32_t(start) * 16, image});
    // SS and CS in the header are relative to the image too, while DS and ES point at the PSP.
    plan.regs.ss = uint16_t(start + file_word(file, 0x0E));
    plan.regs.sp = file_word(file, 0x10);
    plan.regs.cs = uint16_t(start + file_word(file, 0x16));
    plan.regs.ip = file_word(file, 0x14);
    plan.regs.ds = plan.regs.es = psp;
    return run_plan(plan, options);
}

RunResult run_bin(const std::vector<uint8_t>& image, const std::string& binf, const RunOptions& options)
{
    // Nineteen lines, each a value before its " ; comment".
    std::vector<uint16_t> v;
    std::istringstream lines(binf);
    for (std::string line; std::getline(lines, line) && v.size() < 19;) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        // A line with no value before its comment still takes its place as 0, or the later values
        // would land in the wrong registers.
        v.push_back(first == ";" ? 0 : hex_word(first));
    }
    // Missing lines count as 0, which keeps the fixed indexes below in range.
    v.resize(19, 0);
    // Joins two byte values into a register: 34 on the low line and 12 on the high line give 1234.
    auto pair = [&](int low, int high) { return uint16_t((v[high] & 0xFF) << 8 | (v[low] & 0xFF)); };
    LoadPlan plan;
    plan.blocks.push_back({(uint32_t(v[0]) * 16 + v[1]) & 0xFFFFF, image});
    StartRegisters& r = plan.regs;
    r.ax = pair(2, 3);
    r.bx = pair(4, 5);
    r.cx = pair(6, 7);
    r.dx = pair(8, 9);
    r.ds = v[10], r.es = v[11], r.si = v[12], r.di = v[13], r.bp = v[14];
    r.cs = v[15], r.ip = v[16], r.ss = v[17], r.sp = v[18];
    return run_plan(plan, options);
}

RunResult run_boot(const std::vector<uint8_t>& image, const RunOptions& options)
{
    // Registers not set here stay 0, which gives segment 0 throughout and DL=0. The stack grows
    // down from 7C00h, away from the image.
    LoadPlan plan;
    plan.blocks.push_back({0x7C00, image});
    plan.regs.ip = 0x7C00;
    plan.regs.sp = 0x7C00;
    return run_plan(plan, options);
}

RunResult run_output_file(const std::string& path, const RunOptions& options)
{
    std::vector<uint8_t> bytes = read_file(path);
    // Without a dot, npos + 1 is 0 and ext is the whole path, which normally ends in the COM case
    // below, as do unknown extensions. The comparison is case-sensitive.
    std::string ext = path.substr(path.find_last_of('.') + 1);
    if (ext == "exe") return run_exe(bytes, options);
    if (ext == "boot") return run_boot(bytes, options);
    if (ext == "bin") {
        // Swaps the last three letters: x.bin gives x.binf. If that cannot be read the text is
        // empty, so load address and registers are all 0.
        std::vector<uint8_t> binf = read_file(path.substr(0, path.size() - 3) + "binf");
        return run_bin(bytes, std::string(binf.begin(), binf.end()), options);
    }
    return run_com(bytes, options);
}
