// Course programs in the MASM style of the directives (structures, REPT, IF/ELSE, EQU of the
// location), kept with the golden programs: each is assembled by tarnwick-asm and run to what it
// prints.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "samples/sample_build.h"

namespace {

struct Course {
    const char* name;
    const char* extension;
    const char* output;
    int exit_code;
};

const Course kCourses[] = {
    {"masm_dir_course_records", "exe",
     "Alice    A 91\r\nBob      B 78\r\nCarol    A 95\r\nDave     C 64\r\nTotal: 328", 0},
    {"masm_dir_course_squares", "com", "Squares from a table:\r\n0 1 4 9 16 25 36 49 64 81 ", 0},
    {"masm_dir_course_debug", "com",
     "start\r\nadding\r\nadding\r\nadding\r\nadding\r\nadding\r\n(trace)\r\ndebug build\r\n", 15},
    {"masm_dir_course_handle", "com", "Hello from a handle write\r\nSecond line, two parts\r\n", 0},
};

class MasmDirCourses : public ::testing::TestWithParam<Course> {};

TEST_P(MasmDirCourses, RunToTheirOutput)
{
    const Course& c = GetParam();
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/tests/golden/" + c.name + ".asm", std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    SampleBuild b = build_text(std::string(c.name) + ".asm", source.str(), c.extension);
    ASSERT_EQ(b.exit_code, 0) << b.messages;
    RunResult r = run_output_file(b.output_path);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, c.output);
    EXPECT_EQ(r.exit_code, c.exit_code);
}

INSTANTIATE_TEST_SUITE_P(Programs, MasmDirCourses, ::testing::ValuesIn(kCourses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
