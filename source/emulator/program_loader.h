#pragma once
// Turns a program file into what goes where in memory and the registers it starts with.
// Pure: nothing here touches the CPU, so every check of a damaged image is a plain test.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "emulator/program_kind.h"
#include "emulator/registers.h"

struct LoadPlan {
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> blocks;  // linear address, bytes
    Registers registers;
    uint32_t image_base = 0;
    uint16_t psp = 0;                // 0 for BIN and BOOT
    uint16_t memory_paragraphs = 0;  // the program's own memory block from the PSP
    std::vector<std::string> warnings;
};

struct PlanResult {
    std::optional<LoadPlan> plan;
    std::string error;
    bool binf_defaults_offered = false;
};

PlanResult plan_com(const std::vector<uint8_t>& image, const LoadOptions& options);
PlanResult plan_exe(const std::vector<uint8_t>& file, const LoadOptions& options);
// What a refusal for the .binf adds: the defaults that can stand in for it.
extern const char* const kBinfDefaultsOffer;
// binf: the text of the .binf file; nothing when there is none.
PlanResult plan_bin(const std::vector<uint8_t>& image, const std::optional<std::string>& binf,
                    const LoadOptions& options);
PlanResult plan_boot(const std::vector<uint8_t>& image);

// The nineteen values of a .binf (load segment, load offset, AL, AH, BL, BH, CL, CH, DL, DH,
// DS, ES, SI, DI, BP, CS, IP, SS, SP), or the message naming the first damaged line.
struct BinfValues {
    uint16_t v[19] = {};
};
std::pair<std::optional<BinfValues>, std::string> parse_binf(const std::string& text);
