// The include library: learn.inc macros and learnlib.inc procedures used from a program in
// a folder of its own, so INCLUDE finds them in the program's Inc folder.
#include <gtest/gtest.h>

#include "samples/sample_build.h"

namespace {

class IncludeLibrary : public ::testing::Test {
protected:
    // Builds a COM program whose body is the given lines, with both library files included.
    RunResult run_body(const std::string& body, const RunOptions& options = {})
    {
        std::string source = "#MAKE_COM#\r\nORG 100h\r\nINCLUDE learn.inc\r\n" + body +
                             "EXIT_DOS 0\r\nINCLUDE learnlib.inc\r\nmsg DB 'from memory$'\r\nnum DW 4321\r\n";
        SampleBuild b = build_text("lib.asm", source, "com");
        EXPECT_EQ(b.exit_code, 0) << b.messages;
        return run_output_file(b.output_path, options);
    }
};

TEST_F(IncludeLibrary, NumberProceduresPrintEveryRange)
{
    struct Case {
        const char* procedure;
        const char* value;
        const char* printed;
    } cases[] = {
        {"PRINT_DEC", "0", "0"},          {"PRINT_DEC", "7", "7"},          {"PRINT_DEC", "10", "10"},
        {"PRINT_DEC", "65535", "65535"},  {"PRINT_DEC", "0FFFFh", "65535"}, {"PRINT_SDEC", "0", "0"},
        {"PRINT_SDEC", "32767", "32767"}, {"PRINT_SDEC", "0FFFFh", "-1"},   {"PRINT_SDEC", "8000h", "-32768"},
        {"PRINT_SDEC", "-250", "-250"},   {"PRINT_HEX", "0", "0000"},       {"PRINT_HEX", "0ABCDh", "ABCD"},
        {"PRINT_HEX", "90Fh", "090F"},    {"PRINT_HEX_BYTE", "5Ah", "5A"},  {"PRINT_HEX_BYTE", "0C7h", "C7"},
    };
    std::string body, expected;
    int n = 0;
    for (const auto& c : cases) {
        // The procedures keep AX: BX holds a copy, and INT 3 marks a difference.
        std::string same = "same_" + std::to_string(n++);
        body += std::string("MOV AX, ") + c.value + "\r\nMOV BX, AX\r\nCALL " + c.procedure + "\r\nCMP AX, BX\r\nJE " +
                same + "\r\nINT 3\r\n" + same + ":\r\nPRINT_CHAR '|'\r\n";
        expected += std::string(c.printed) + "|";
    }
    RunResult r = run_body(body);
    ASSERT_TRUE(r.exited) << r.error;  // an INT 3 (a procedure changed AX) stops the run
    EXPECT_EQ(r.output, expected);
}

TEST_F(IncludeLibrary, OutputMacrosPrintTextCharactersAndNumbers)
{
    RunResult r = run_body(
        "PRINT_TEXT 'Hello, you'\r\nNEW_LINE\r\nPRINT_STR msg\r\nPRINT_CHAR ':'\r\n"
        "PRINT_NUM num\r\nPRINT_CHAR ASCII_LF\r\nMOV CL, 'z'\r\nPRINT_CHAR CL\r\nPRINT_NUM 77\r\n"
        "PRINT_TEXT 'again'\r\nMOV SI, OFFSET msg\r\nMOV BYTE PTR [SI+4], 0\r\nCALL PRINT_ASCIIZ\r\n");
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "Hello, you\r\nfrom memory:4321\nz77againfrom");
}

// The example of the include library's help page.
TEST_F(IncludeLibrary, HelpPageExampleRuns)
{
    RunResult r = run_body("PRINT_TEXT 'Twelve squared is '\r\nMOV AX, 12\r\nMUL AX\r\nCALL PRINT_DEC\r\nNEW_LINE\r\n");
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "Twelve squared is 144\r\n");
}

TEST_F(IncludeLibrary, KeyScreenAndExitMacros)
{
    RunOptions options;
    options.keys = "k";
    RunResult r = run_body(
        "CLEAR_SCREEN\r\nSET_CURSOR 18, 5\r\nREAD_KEY\r\nMOV DL, AL\r\nMOV AH, 2\r\nINT 21h\r\n"
        "EXIT_DOS 3\r\n",
        options);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.output, "k");
    // The cursor went to row 5, column 18 of page 0, where the key was echoed.
    EXPECT_EQ(r.screen_text(5, 18, 1), "k");
    EXPECT_EQ(r.machine->cursor().row, 5);
    EXPECT_EQ(r.machine->cursor().column, 19);
    EXPECT_EQ(r.machine->video_mode(), kTextMode);
}

}  // namespace
