#include "emulator/fault_words.h"

namespace {

struct FaultWords {
    const char* code;  // the library's name of the error, as its description carries it
    const char* words;
};

constexpr FaultWords kFaults[] = {
    {"FETCH_UNMAPPED", "The program jumped into nowhere: no memory to run at "},
    {"FETCH_PROT", "The program jumped into nowhere: no memory to run at "},
    {"INSN_INVALID", "Invalid instruction at "},
    {"READ_UNMAPPED", "The program read memory that does not exist at "},
    {"READ_PROT", "The program read memory that does not exist at "},
    {"WRITE_UNMAPPED", "The program wrote to memory that does not exist at "},
    {"WRITE_PROT", "The program wrote to memory that cannot be written at "},
    {"EXCEPTION", "The CPU raised an exception it cannot go on from at "},
};

}  // namespace

std::string fault_message(const std::string& library_text, const std::string& at)
{
    if (library_text.find("fetch from non-executable") != std::string::npos) return kFaults[1].words + at;
    for (const FaultWords& f : kFaults)
        if (library_text.find(f.code) != std::string::npos) return f.words + at;
    if (library_text == "it did not run") return "The CPU stopped at " + at + ": it did not run";
    return "The CPU stopped at " + at + " with an error it cannot go on from";
}
