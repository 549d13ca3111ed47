// The emulator fuzzer's kept inputs (fuzz/seeds/emulator: the seeds and what the fuzzer found
// worth keeping), replayed through the same loading and bounded run as the fuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "emulator_input.h"

namespace fs = std::filesystem;

namespace {

TEST(EmulatorFuzzCorpus, EveryInputKeepsItsBounds)
{
    fs::path folder = fs::path(TARNWICK_SOURCE_DIR) / "fuzz" / "seeds" / "emulator";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(run_emulator_input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "")
            << entry.path().filename();
        ++inputs;
    }
    EXPECT_GT(inputs, 10);
}

}  // namespace
