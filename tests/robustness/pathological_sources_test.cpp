// Sources built to make the assembler loop, grow or overflow: each must end by itself with a
// message that says what went wrong (or, for merely large programs, with a normal result).
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "robustness/robustness_run.h"

namespace {

std::string nested(const std::string& open, const std::string& close, int depth)
{
    std::string text = "#MAKE_EXE#\r\n";
    for (int i = 0; i < depth; ++i) text += "n" + std::to_string(i) + " " + open + "\r\n NOP\r\n";
    for (int i = depth - 1; i >= 0; --i) text += "n" + std::to_string(i) + " " + close + "\r\n";
    return text;
}

// Thousands of macros besides one that calls itself: every round of expansion looks every
// line up among all the names.
std::string many_macros(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += "m" + std::to_string(i) + " MACRO\r\n NOP\r\nENDM\r\n";
    text += "r MACRO\r\n" + repeat_lines(" NOP", 60) + " r\r\nENDM\r\n r\r\n";
    return text;
}

std::string many_labels(int count)
{
    std::string text = "#MAKE_COM#\r\nORG 100h\r\n JMP l" + std::to_string(count - 1) + "\r\n";
    for (int i = 0; i < count; ++i) text += "l" + std::to_string(i) + ": NOP\r\n";
    return text + " RET\r\n";
}

// Bytes from a fixed linear congruential sequence: the same garbage on every run.
std::string garbage(size_t n)
{
    std::string bytes(n, '\0');
    uint32_t x = 12345;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = char(x >> 16);
    }
    return bytes;
}

std::string utf16le(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// 200 bytes of data per line.
std::string data_lines(size_t lines)
{
    std::string dw = " DW 0";
    for (int i = 1; i < 100; ++i) dw += ",0";
    return repeat_lines(dw, lines);
}

// One line of `count` items: "head item0 sep item1 sep ... tail".
std::string one_long_line(const std::string& head, const std::string& item, const std::string& separator, int count,
                          const std::string& tail)
{
    std::string line = head;
    for (int i = 0; i < count; ++i) line += (i ? separator : "") + item + std::to_string(i);
    return line + tail;
}

struct Case {
    const char* name;
    std::function<std::string()> text;
    const char* fixture;   // the text's file, so INCLUDE looks beside it; nullptr for none
    const char* expected;  // a message the user sees
    bool errors = true;    // false: a large but sound program, assembled without errors
};

const Case kCases[] = {
    {"self_including_file", [] { return read_fixture("self_include.asm"); }, "self_include.asm",
     "Recursive include file?"},
    {"mutually_including_files", [] { return read_fixture("mutual_include.asm"); }, "mutual_include.asm",
     "Recursive include file?"},
    {"self_calling_macro", [] { return std::string("m MACRO\r\n m\r\nENDM\r\n m\r\n"); }, nullptr,
     "Recursive MACRO definition is over 500"},
    {"self_calling_macro_among_2000", [] { return many_macros(2000); }, nullptr,
     "Recursive MACRO definition is over 500"},
    {"doubling_macro", [] { return std::string("m MACRO\r\n m\r\n m\r\nENDM\r\n m\r\n"); }, nullptr,
     "MACRO expansion is too long!"},
    {"self_growing_equ", [] { return std::string("x EQU x+1\r\n MOV AX, x\r\n"); }, nullptr,
     "Text macro expansion exceeds maximum line length in EQU."},
    {"forty_thousand_lines", [] { return "#MAKE_COM#\r\nORG 100h\r\n" + repeat_lines(" NOP", 40000); }, nullptr,
     "Compiled in 1 passes.", false},
    {"megabyte_line_of_data",
     [] {
         std::string line = " DB 1";
         while (line.size() < (1 << 20)) line += ",1";
         return "#MAKE_BIN#\r\n" + line + "\r\n";
     },
     nullptr, "The segment is over 64K, its offsets pass FFFFh: (NOSEG)"},
    // Fifty levels cannot fit the analyser whatever they hold: said as such, in every place
    // an expression is evaluated, with any kind of bracket.
    {"fifty_nested_parentheses",
     [] { return "#MAKE_COM#\r\nORG 100h\r\n MOV AX, " + std::string(50, '(') + "1" + std::string(50, ')') + "\r\n"; },
     nullptr, "The expression is too deeply nested: 50 levels of brackets, at most 49"},
    {"fifty_nested_parentheses_into_a_byte_register",
     [] { return "#MAKE_COM#\r\nORG 100h\r\n mov al, " + std::string(50, '(') + "1" + std::string(50, ')') + "\r\n"; },
     nullptr, "The expression is too deeply nested: 50 levels of brackets, at most 49"},
    {"sixty_nested_braces_in_data",
     [] { return "#MAKE_COM#\r\nORG 100h\r\n DB " + std::string(60, '{') + "1" + std::string(60, '}') + "\r\n"; },
     nullptr, "The expression is too deeply nested: 60 levels of brackets, at most 49"},
    {"fifty_nested_parentheses_as_dup_count",
     [] {
         return "#MAKE_COM#\r\nORG 100h\r\n DB " + std::string(50, '(') + "2" + std::string(50, ')') +
                " DUP (0)\r\n";
     },
     nullptr, "DUP The expression is too deeply nested: 50 levels of brackets, at most 49"},
    {"megabyte_line_of_words", [] { return std::string(1 << 20, 'A'); }, nullptr, "Illegal instruction:"},
    {"com_image_over_one_segment", [] { return "#MAKE_COM#\r\nORG 100h\r\n" + data_lines(330); }, nullptr,
     "The segment is over 64K, its offsets pass FFFFh: (NOSEG)"},
    // Without ORG 100h (the question answered Yes) the image fits its offsets but not the
    // space DOS leaves a COM program above its prefix.
    {"com_image_over_its_load_space", [] { return "#MAKE_COM#\r\n" + data_lines(327); }, nullptr,
     "The program is too large: 65400 bytes, at most 65280.", false},
    {"bin_image_over_one_segment", [] { return "#MAKE_BIN#\r\n" + data_lines(330); }, nullptr,
     "The segment is over 64K, its offsets pass FFFFh: (NOSEG)"},
    {"com_image_just_inside_its_segment",
     [] { return "#MAKE_COM#\r\nORG 100h\r\n JMP x\r\n" + data_lines(326) + "x: RET\r\n"; }, nullptr,
     "Compiled in 2 passes.", false},
    {"exe_segment_over_64k",
     [] {
         return "#MAKE_EXE#\r\nCSEG SEGMENT\r\nstart: JMP x\r\n" + data_lines(330) +
                "x: RET\r\nCSEG ENDS\r\nEND start\r\n";
     },
     nullptr, "The segment is over 64K, its offsets pass FFFFh: CSEG"},
    {"boot_image_past_ffffh", [] { return "#MAKE_BOOT#\r\nORG 7C00h\r\n JMP x\r\n" + data_lines(180) + "x: RET\r\n"; },
     nullptr, "The segment is over 64K, its offsets pass FFFFh: (NOSEG)"},
    {"bin_origin_near_ffffh", [] { return "#MAKE_BIN#\r\nORG 0FF00h\r\n JMP x\r\n" + data_lines(2) + "x: RET\r\n"; },
     nullptr, "The segment is over 64K, its offsets pass FFFFh: (NOSEG)"},
    {"ten_thousand_labels", [] { return many_labels(10000); }, nullptr, "Compiled in 2 passes.", false},
    {"deeply_nested_procedures", [] { return nested("PROC", "ENDP", 5000); }, nullptr, "No ENDP for: n4998"},
    {"deeply_nested_segments", [] { return nested("SEGMENT", "ENDS", 5000); }, nullptr, "No ENDS for: n4998"},
    {"binary_garbage", [] { return garbage(64 * 1024); }, nullptr, "Wrong directive:"},
    // A line of many labels or prefixes, or a header or LOCAL line of many names, costs its
    // length, not its length squared.
    {"line_of_100000_labels",
     [] { return "#MAKE_COM#\r\nORG 100h\r\n" + one_long_line("", "l", ": ", 100000, ": NOP\r\n RET\r\n"); }, nullptr,
     "Compiled in 2 passes.", false},
    {"line_of_100000_labels_without_blanks",
     [] { return "#MAKE_COM#\r\nORG 100h\r\n" + one_long_line("", "l", ":", 100000, ":NOP\r\n RET\r\n"); }, nullptr,
     "Compiled in 2 passes.", false},
    // DUP groups are emitted as data, each group's bytes copied: the work is the size of the
    // data, which the segment bounds.
    {"dup_filling_a_segment", [] { return std::string("#MAKE_BIN#\r\n DB 255 DUP(256 DUP(1))\r\n"); }, nullptr,
     "Compiled in 1 passes.", false},
    {"dup_nested_past_the_segment",
     [] { return std::string("#MAKE_BIN#\r\n DB 30000 DUP(30000 DUP(30000 DUP(1)))\r\n"); }, nullptr,
     "DUP count too large: the data would pass the end of the 64K segment: 30000"},
    {"dup_nested_200_deep",
     [] {
         std::string groups;
         for (int i = 0; i < 200; ++i) groups += "1 DUP(";
         return "#MAKE_BIN#\r\n DB " + groups + "1" + std::string(200, ')') + "\r\n";
     },
     nullptr, "DUP groups are nested too deeply (at most 64 levels)."},
    {"line_of_100000_prefixes",
     [] {
         std::string prefixes;
         for (int i = 0; i < 100000; ++i) prefixes += "CS: ";
         return "#MAKE_COM#\r\nORG 100h\r\n" + prefixes + "NOP\r\n RET\r\n";
     },
     nullptr, "The segment is over 64K, its offsets pass FFFFh: (NOSEG)"},
    {"macro_of_200000_parameters",
     [] {
         return "#MAKE_COM#\r\nORG 100h\r\n" + one_long_line("m MACRO ", "p", ",", 200000, "\r\n NOP\r\nENDM\r\n") +
                one_long_line(" m ", "", ",", 200000, "\r\n RET\r\n");
     },
     nullptr, "Compiled in 1 passes.", false},
    {"local_of_200000_names",
     [] {
         return "#MAKE_COM#\r\nORG 100h\r\nm MACRO\r\n" + one_long_line("LOCAL ", "n", ",", 200000, "\r\n") +
                " NOP\r\nENDM\r\n m\r\n RET\r\n";
     },
     nullptr, "Compiled in 1 passes.", false},
    {"utf16_text", [] { return utf16le("#MAKE_COM#\r\nORG 100h\r\n MOV AX, 1\r\n RET\r\n"); }, nullptr,
     "file NOT built, there are errors!"},
};

// Test names and failures show the case by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class PathologicalSource : public ::testing::TestWithParam<Case> {};

TEST_P(PathologicalSource, EndsWithAClearMessage)
{
    const Case& c = GetParam();
    auto run = robust_compile(c.text(), c.fixture ? fixture_path(c.fixture) : std::string());
    EXPECT_FALSE(run->st->compiling);
    EXPECT_LT(run->host.events_processed, kEventGuard);
    EXPECT_FALSE(run->internal_failure());
    EXPECT_EQ(!run->st->error_list.empty(), c.errors);
    EXPECT_TRUE(run->says(c.expected)) << "expected: " << c.expected << "\nfirst lines seen:\n"
                                       << [&] {
                                              std::string s;
                                              auto all = run->everything();
                                              for (size_t i = 0; i < all.size() && i < 6; ++i) {
                                                  for (unsigned char ch : all[i].substr(0, 200))
                                                      s += ch >= 32 && ch < 127 ? char(ch) : '.';
                                                  s += "\n";
                                              }
                                              return s;
                                          }();
}

INSTANTIATE_TEST_SUITE_P(Robustness, PathologicalSource, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
