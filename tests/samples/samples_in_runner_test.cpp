// Every shipped sample built and run by tarnwick-run, as a teacher would grade it: the
// keys typed, what it prints and the exit status.
#include <gtest/gtest.h>

#include "samples/sample_build.h"
#include "support/run_program.h"

namespace {

const std::string kRun = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-run";

// The status is that of tarnwick-run: in these cases 0 for a program that exits, 251 for binload,
// which stops at its HLT, and 252 for bootsect, which is left waiting for a key.
struct RunnerCase {
    const char* sample;
    const char* extension;
    // Written in the runner's own notation: the doubled backslash of the C++ literal leaves one
    // for tarnwick-run to read. In the keybrd case H, i, Enter, x, F1 and the exclamation mark
    // make the six keys counted; the Esc that ends it is not among them.
    std::string keys;
    int status;
    std::string out;
    // GoogleTest finds this by argument-dependent lookup and names the sample in a failure instead
    // of dumping the bytes of the struct.
    friend void PrintTo(const RunnerCase& c, std::ostream* os) { *os << c.sample; }
};

class SamplesInRunner : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(SamplesInRunner, RunToTheirOutputAndStatus)
{
    const RunnerCase& c = GetParam();
    SampleBuild b = build_sample(c.sample, c.extension);
    ASSERT_EQ(b.exit_code, 0) << b.messages;
    ProgramResult r = run_program(kRun, {"--keys", c.keys, b.output_path});
    EXPECT_EQ(r.exit_code, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
}

// Printed on each load of the boot sector. The single key of its case triggers one restart, so the
// text comes twice with the restart message between, and the second load finds no key left.
const std::string kBootRound = "Booted from my own sector!\r\nPress a key to restart.\r\n";

INSTANTIATE_TEST_SUITE_P(
    Samples, SamplesInRunner,
    ::testing::Values(RunnerCase{"hello.asm", "com", "", 0, "Hello World !\r\n"},
                      RunnerCase{
                          "float.asm", "com", "", 0,
                          "3.25 + 1.5 = 4.7500\r\n3.25 - 1.5 = 1.7500\r\n3.25 * 1.5 = 4.8750\r\n3.25 / 1.5 = 2.1667\r\n"
                          "1 / 3 = 0.3333\r\nCircle area, r = 2: 12.5663\r\nSquare root of 2 = 1.4142\r\n"},
                      RunnerCase{"macros.asm", "com", "", 0,
                                 "1 squared = 1 *\r\n2 squared = 4 **\r\n3 squared = 9 ***\r\n4 squared = 16 ****\r\n"
                                 "5 squared = 25 *****\r\n6 squared = 36 ******\r\n7 squared = 49 *******\r\n"
                                 "8 squared = 64 ********\r\nLargest value: 999\r\nFourth byte of the pattern: 2\r\n"},
                      RunnerCase{"keybrd.asm", "com", "Hi\\rx\\{f1}!\\e", 0,
                                 "Type some keys, Esc to quit:\r\nHi\r\nx[3B]!\r\nKeys pressed: 6\r\n"},
                      RunnerCase{"exeprocs.asm", "exe", "", 0,
                                 "Segments keep code and data apart.\r\nSEGMENTS KEEP CODE AND DATA APART.\r\n"
                                 ".TRAPA ATAD DNA EDOC PEEK STNEMGES\r\nLength: 34\r\n"},
                      RunnerCase{"binload.asm", "bin", "", 251, "Running in segment 0800\r\n*****\r\n"},
                      RunnerCase{"bootsect.asm", "boot", " ", 252, kBootRound + "Restarting...\r\n" + kBootRound},
                      RunnerCase{"int10_13.asm", "com", " ", 0, ""},
                      RunnerCase{"snake.asm", "com", "sxxaX\\e", 0, "Score: 0\r\n"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so the text
        // from the dot on is cut: int10_13.asm becomes int10_13.
        std::string name = info.param.sample;
        return name.substr(0, name.find('.'));
    });

}  // namespace
