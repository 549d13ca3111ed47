#pragma once
// What the writers keep between the precompile and the output stage: the load-information
// values of a BIN image.
#include <array>
#include <string>

// The load-information fields, in the order of the lines of the .binf file.
enum BinfField {
    binf_LOAD_SEGMENT,
    binf_LOAD_OFFSET,
    binf_AL,
    binf_AH,
    binf_BL,
    binf_BH,
    binf_CL,
    binf_CH,
    binf_DL,
    binf_DH,
    binf_DS,
    binf_ES,
    binf_SI,
    binf_DI,
    binf_BP,
    binf_CS,
    binf_IP,
    binf_SS,
    binf_SP,
    binf_field_count
};

struct OutputState {
    // Raised by #MAKE_BIN# and by every accepted load-information directive.
    bool binf_wanted = false;
    // Upper-cased text as the directives gave it, empty when not given.
    std::array<std::string, binf_field_count> binf_values;
};
