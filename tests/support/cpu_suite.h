#pragma once
// The 8086 single-step test suite run through the emulator's CPU: each test sets registers and
// memory, runs one instruction and compares registers, flags (less those the suite's metadata
// calls undefined) and memory with what a real 8086 left.
//
//   SuiteMetadata meta = load_suite_metadata(folder + "/metadata.json");
//   FileOutcome f = run_suite_file(folder + "/80.4.json.gz", meta);
//   f.documented_passed ... f.failures
//
// A test is documented when the metadata gives its opcode (and ModRM reg) the status
// "normal"; the deviations table names the behaviour the emulator keeps deliberately.
#include <map>
#include <optional>
#include <string>
#include <vector>

struct OpcodeInfo {
    std::string status = "normal";  // normal, alias, undocumented, undefined, fpu, prefix
    uint16_t flags_mask = 0xFFFF;   // AND with FLAGS: the bits the 8086 defines
};

struct SuiteMetadata {
    std::map<std::string, OpcodeInfo> opcodes;  // "80.4" for a ModRM reg entry, "27" otherwise
    // The entry of a test of the file key: by the ModRM reg of its bytes where the opcode's
    // status depends on it and the file holds every reg (C6h, 8Fh...).
    OpcodeInfo of(const std::string& key, const std::vector<uint8_t>& bytes = {}) const;
};

// The start of one test, as a deviation sees it.
struct SuiteTestStart {
    std::vector<uint8_t> bytes;  // the instruction, prefixes included
    uint16_t ip = 0;
};

// Where the emulator's CPU differs from the 8086 on purpose: the tests of these opcode files
// (of any file when none are named) for which `applies` holds (all of them when it is null).
struct Deviation {
    std::vector<std::string> opcodes;  // file keys: "60", "C0", "80.4"
    std::string reason;
    bool (*applies)(const SuiteTestStart&) = nullptr;
};
const std::vector<Deviation>& cpu_deviations();
const Deviation* deviation_for(const std::string& key, const SuiteTestStart& test);

struct FileOutcome {
    std::string key;     // "80.4": the file name before .json.gz
    std::string status;  // of the opcode, or "mixed" when it depends on the ModRM reg
    int documented = 0, documented_passed = 0;  // status "normal", outside the deviations
    int others = 0, others_passed = 0;          // the rest: aliases, undefined forms, deviations
    int deviations = 0;                         // tests the deviation table takes
    std::vector<std::string> failures;          // the first few documented ones, one line each
    std::string error;                          // the file could not be read
};

std::optional<SuiteMetadata> load_suite_metadata(const std::string& path, std::string& error);
FileOutcome run_suite_file(const std::string& path, const SuiteMetadata& metadata);
// Every XX.json.gz (or XX.N.json.gz) of the folder, in name order.
std::vector<std::string> suite_files(const std::string& folder);
