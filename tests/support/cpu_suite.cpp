#include "support/cpu_suite.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "emulator/cpu.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr size_t kFailuresKept = 5;

std::optional<std::string> read_gzip(const std::string& path)
{
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return std::nullopt;
    std::string text;
    char buffer[1 << 16];
    int n = 0;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    bool ok = n == 0;
    gzclose(in);
    if (!ok) return std::nullopt;
    return text;
}

// The suite's files carry the bus cycles of every test; the driver compares states only.
json parse_states(const std::string& text)
{
    return json::parse(text, [](int, json::parse_event_t event, json& parsed) {
        return !(event == json::parse_event_t::key &&
                 (parsed == "cycles" || parsed == "queue" || parsed == "hash" || parsed == "test_hash"));
    });
}

OpcodeInfo info_of(const json& entry)
{
    OpcodeInfo info;
    info.status = entry.value("status", "normal");
    info.flags_mask = entry.value("flags-mask", 0xFFFF);
    return info;
}

struct RegisterField {
    const char* name;
    uint16_t Registers::* field;
};
constexpr RegisterField kRegisters[] = {
    {"ax", &Registers::ax}, {"bx", &Registers::bx}, {"cx", &Registers::cx}, {"dx", &Registers::dx},
    {"si", &Registers::si}, {"di", &Registers::di}, {"bp", &Registers::bp}, {"sp", &Registers::sp},
    {"cs", &Registers::cs}, {"ds", &Registers::ds}, {"es", &Registers::es}, {"ss", &Registers::ss},
    {"ip", &Registers::ip}, {"flags", &Registers::flags},
};

Registers registers_of(const json& regs, Registers r = {})
{
    for (const RegisterField& f : kRegisters)
        if (regs.contains(f.name)) r.*f.field = regs[f.name].get<uint16_t>();
    return r;
}

std::string hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

bool is_prefix(uint8_t b)
{
    return b == 0x26 || b == 0x2E || b == 0x36 || b == 0x3E || b == 0xF0 || b == 0xF2 || b == 0xF3;
}

bool is_divide(const std::string& key)
{
    return key == "D4" || key == "F6.6" || key == "F6.7" || key == "F7.6" || key == "F7.7";
}

// One test: "" when the CPU leaves what the 8086 left, else what differs.
std::string run_test(Cpu& cpu, const json& test, const std::string& key, uint16_t flags_mask)
{
    for (const auto& cell : test["initial"]["ram"]) cpu.write_byte(cell[0].get<uint32_t>(), cell[1].get<uint8_t>());
    Registers start = registers_of(test["initial"]["regs"]);
    cpu.set_registers(start);
    std::string error = cpu.run_one_instruction();
    if (!error.empty()) return "the CPU stopped: " + error;

    std::string differences;
    Registers want = registers_of(test["final"]["regs"], start), got = cpu.registers();
    for (const RegisterField& f : kRegisters) {
        uint16_t mask = std::string(f.name) == "flags" ? flags_mask : 0xFFFF;
        if ((got.*f.field & mask) != (want.*f.field & mask))
            differences += " " + std::string(f.name) + " " + hex(got.*f.field, 4) + " want " + hex(want.*f.field, 4);
    }
    // A divide error pushed FLAGS, with the undefined ones, under the return address.
    uint32_t pushed_flags = linear_address(want.ss, uint16_t(want.sp + 4));
    bool trapped = is_divide(key) && want.cs == 0 && want.ip == 0x400;
    for (const auto& cell : test["final"]["ram"]) {
        uint32_t at = cell[0].get<uint32_t>();
        uint8_t mask = 0xFF;
        if (trapped && at == pushed_flags) mask = uint8_t(flags_mask);
        if (trapped && at == ((pushed_flags + 1) & 0xFFFFF)) mask = uint8_t(flags_mask >> 8);
        uint8_t value = cell[1].get<uint8_t>();
        if ((cpu.byte_at(at) & mask) != (value & mask))
            differences += " [" + hex(at, 5) + "] " + hex(cpu.byte_at(at), 2) + " want " + hex(value, 2);
    }
    return differences;
}

}  // namespace

OpcodeInfo SuiteMetadata::of(const std::string& key, const std::vector<uint8_t>& bytes) const
{
    auto it = opcodes.find(key);
    if (it == opcodes.end()) return OpcodeInfo{};
    size_t at = 0;
    while (at < bytes.size() && is_prefix(bytes[at])) ++at;
    if (key.find('.') != std::string::npos || at + 1 >= bytes.size()) return it->second;
    auto by_reg = opcodes.find(key + "." + std::to_string((bytes[at + 1] >> 3) & 7));
    return by_reg == opcodes.end() ? it->second : by_reg->second;
}

bool crosses_segment_end(const SuiteTestStart& test)
{
    return test.ip + test.bytes.size() > 0x10000;
}

// The one table of deliberate differences from the 8086, each with its reason.
const std::vector<Deviation>& cpu_deviations()
{
    static const std::vector<Deviation> table = {
        {{"60", "61", "62", "63", "64", "65", "66", "67", "68", "69", "6A", "6B", "6C", "6D", "6E", "6F", "C0", "C1",
          "C8", "C9"},
         "The 8086 decodes these as aliases (60h-6Fh of the jumps 70h-7Fh, C0h/C1h of RET, C8h/C9h of RETF); they "
         "run as the later x86 instructions (PUSHA, POPA, PUSH imm, IMUL imm, INS/OUTS, shifts by an immediate, "
         "ENTER, LEAVE), which the assembler emits and programs written for it use.",
         nullptr},
        {{},
         "An instruction that runs across offset FFFFh of its code segment: the 8086 fetches the rest from offset 0 "
         "of the segment, Unicorn from the next 64 KiB. A later x86 stops such a program with a fault; no program "
         "places code there.",
         &crosses_segment_end},
    };
    return table;
}

const Deviation* deviation_for(const std::string& key, const SuiteTestStart& test)
{
    for (const Deviation& d : cpu_deviations()) {
        bool named = d.opcodes.empty() || std::find(d.opcodes.begin(), d.opcodes.end(), key) != d.opcodes.end();
        if (named && (!d.applies || d.applies(test))) return &d;
    }
    return nullptr;
}

std::optional<SuiteMetadata> load_suite_metadata(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    json doc = json::parse(in, nullptr, false);
    if (!in.is_open() || doc.is_discarded() || !doc.contains("opcodes")) {
        error = "cannot read the suite's metadata " + path;
        return std::nullopt;
    }
    SuiteMetadata meta;
    for (const auto& [opcode, entry] : doc["opcodes"].items()) {
        meta.opcodes[opcode] = info_of(entry);
        if (entry.contains("reg"))
            for (const auto& [reg, sub] : entry["reg"].items()) meta.opcodes[opcode + "." + reg] = info_of(sub);
    }
    return meta;
}

std::vector<std::string> suite_files(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 8 && name.ends_with(".json.gz")) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

FileOutcome run_suite_file(const std::string& path, const SuiteMetadata& metadata)
{
    FileOutcome outcome;
    std::string name = fs::path(path).filename().string();
    outcome.key = name.substr(0, name.size() - std::string(".json.gz").size());
    for (char& c : outcome.key) c = char(std::toupper(static_cast<unsigned char>(c)));
    OpcodeInfo file_info = metadata.of(outcome.key);
    outcome.status = metadata.opcodes.count(outcome.key + ".0") && outcome.key.find('.') == std::string::npos
                         ? "mixed"
                         : file_info.status;
    std::optional<std::string> text = read_gzip(path);
    json tests = text ? parse_states(*text) : json();
    if (!tests.is_array()) {
        outcome.error = "cannot read " + path;
        return outcome;
    }
    Cpu cpu(MemoryLayout::flat);
    cpu.run_without_pc();
    for (size_t i = 0; i < tests.size(); ++i) {
        SuiteTestStart start{tests[i]["bytes"].get<std::vector<uint8_t>>(), tests[i]["initial"]["regs"]["ip"]};
        OpcodeInfo info = metadata.of(outcome.key, start.bytes);
        const Deviation* deviation = deviation_for(outcome.key, start);
        if (deviation) ++outcome.deviations;
        std::string differences = run_test(cpu, tests[i], outcome.key, info.flags_mask);
        bool documented = info.status == "normal" && !deviation;
        (documented ? outcome.documented : outcome.others) += 1;
        if (differences.empty()) (documented ? outcome.documented_passed : outcome.others_passed) += 1;
        else if (documented && outcome.failures.size() < kFailuresKept)
            outcome.failures.push_back(outcome.key + " #" + std::to_string(i) + " " +
                                       tests[i].value("name", std::string()) + ":" + differences);
    }
    return outcome;
}
