// Loads arbitrary images through every loader of the emulator and runs them within an
// instruction budget, stepping or running, with typed keys and DOS files in a scratch folder.
// A broken bound aborts, so the fuzzer keeps the input; memory is bounded by -rss_limit_mb.
#include <cstdio>
#include <cstdlib>

#include "emulator_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string broken = run_emulator_input(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "bound broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
