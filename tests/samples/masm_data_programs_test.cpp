// Course programs of the data forms (DD, typed data, operators, DUP, continued lists), of the
// decision and loop directives and of TASM's register lists (tests/golden/masm_data_*.asm,
// masm_flow_*.asm, masm_tasm_*.asm), built by tarnwick-asm and run in tarnwick-run to their output.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "samples/sample_build.h"
#include "support/run_program.h"

namespace {

const std::string kRun = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-run";

struct CourseProgram {
    const char* name;  // tests/golden/NAME.asm
    const char* extension;
    int status;
    std::string out;
    friend void PrintTo(const CourseProgram& c, std::ostream* os) { *os << c.name; }
};

std::string golden_source(const std::string& name)
{
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/tests/golden/" + name + ".asm", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MasmDataPrograms : public ::testing::TestWithParam<CourseProgram> {};

TEST_P(MasmDataPrograms, RunToTheirOutput)
{
    const CourseProgram& c = GetParam();
    SampleBuild b = build_text(std::string(c.name) + ".asm", golden_source(c.name), c.extension);
    ASSERT_EQ(b.exit_code, 0) << b.messages;
    ProgramResult r = run_program(kRun, {b.output_path});
    EXPECT_EQ(r.exit_code, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Course, MasmDataPrograms,
    ::testing::Values(
        CourseProgram{"masm_data_array_sum", "com", 0, "Items: 5\r\nSum: 5000"},
        // Halted by CLI / HLT once the message is out.
        CourseProgram{"masm_data_boot_pad", "boot", 251, "Boot sector of 510 bytes and a signature\r\n"},
        CourseProgram{"masm_data_dword_table", "exe", 0, "Sum: 141F2517\r\nFar pointer matches CS:report\r\n"},
        CourseProgram{"masm_data_operators", "com", 0,
                      "12 12 4 20 10 7 2 4 2 18 52 2 48 15 48 255 240 1 1 0 1 0 1 0 17 "},
        CourseProgram{"masm_data_continued", "com", 0,
                      "Squares:0 1 4 9 16 25 36 49 64 81 \r\n*** *** \r\n"},
        // The count of the stars and LENGTHOF follow labels that move while the jumps settle.
        CourseProgram{"masm_data_forward", "com", 0, "****\r\n44"},
        // Grades, signs of an SWORD table, odd digits up to a .BREAK, three stars, bit and carry.
        CourseProgram{"masm_flow_decisions", "exe", 0, "ABFBC -+0- 135 ***bc"},
        // PUSH and POP of register lists keep BX and CX for the caller.
        CourseProgram{"masm_tasm_register_lists", "exe", 0, "4071!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
