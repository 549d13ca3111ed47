#include "emulator/fault_words.h"

namespace {

struct FaultWords {
    const char* code;  // the library's name of the error, as its description carries it
    const char* words;
    std::optional<StopTrouble> trouble;  // what the explanation tells of it
};

constexpr FaultWords kFaults[] = {
    {"FETCH_UNMAPPED", "The program jumped into nowhere: no memory to run at ", StopTrouble::nowhere},
    {"FETCH_PROT", "The program jumped into nowhere: no memory to run at ", StopTrouble::nowhere},
    {"INSN_INVALID", "Invalid instruction at ", StopTrouble::invalid_instruction},
    {"READ_UNMAPPED", "The program read memory that does not exist at ", StopTrouble::bad_read},
    {"READ_PROT", "The program read memory that does not exist at ", StopTrouble::bad_read},
    {"WRITE_UNMAPPED", "The program wrote to memory that does not exist at ", StopTrouble::bad_write},
    {"WRITE_PROT", "The program wrote to memory that cannot be written at ", StopTrouble::bad_write},
    {"EXCEPTION", "The CPU raised an exception it cannot go on from at ", std::nullopt},
};

const FaultWords* words_of(const std::string& library_text)
{
    if (library_text.find("fetch from non-executable") != std::string::npos) return &kFaults[1];
    for (const FaultWords& f : kFaults)
        if (library_text.find(f.code) != std::string::npos) return &f;
    return nullptr;
}

}  // namespace

std::string fault_message(const std::string& library_text, const std::string& at)
{
    if (const FaultWords* f = words_of(library_text)) return f->words + at;
    if (library_text == "it did not run") return "The CPU stopped at " + at + ": it did not run";
    return "The CPU stopped at " + at + " with an error it cannot go on from";
}

std::optional<StopTrouble> fault_trouble(const std::string& library_text)
{
    const FaultWords* f = words_of(library_text);
    return f ? f->trouble : std::nullopt;
}
