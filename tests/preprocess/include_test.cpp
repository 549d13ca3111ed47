// INCLUDE: where files are found, how they are read, and the limits.
#include <filesystem>
#include <fstream>

#include "pre_fixture.h"
#include "preprocess/includes.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kDir = std::string(TARNWICK_FIXTURES) + "/preprocess";

// Sets the two places the lookup starts from: the folder of the source file, and the program
// folder, whose Inc subfolder appears in the error for a missing file.
class Include : public PreTest {
protected:
    void SetUp() override
    {
        st.source_path = kDir + "/includes/main.asm";
        st.program_folder = kDir + "/prog";
    }
    // Loads the lines and expands them in place, so st.source_lines holds the result afterwards.
    // The return value is false when an include fails.
    bool include(const Lines& lines)
    {
        load(lines);
        return expand_includes(st);
    }
};

// The keyword matches in either letter case, and a leading tab, quotes and trailing spaces do not
// become part of the name.
TEST_F(Include, NameFormsFindTheSameFile)
{
    for (const char* line :
         {"INCLUDE five.inc", "include 'five.inc'", "\tInclude \"five.inc\"", "INCLUDE   five.inc  "}) {
        ASSERT_TRUE(include({line})) << line;
        EXPECT_EQ(st.source_lines, (Lines(5, "NOP"))) << line;
    }
}

// Both slashes separate folders and letter case is ignored. The two shadow.inc rows fix the order:
// CLI without extra folders, STD once kDir/extra is listed, so the listed folders win over the
// place that gives CLI.
TEST_F(Include, LookupOrder)
{
    struct Case {
        const char* line;
        Lines extra_dirs;
        Lines lines;
    } cases[] = {
        {"INCLUDE sub\\part.inc", {}, {"STC"}},
        {"INCLUDE sub/part.inc", {}, {"STC"}},
        {"INCLUDE MIXED.inc", {}, {"CLC"}},
        {"INCLUDE SUB\\PART.INC", {}, {"STC"}},
        {"INCLUDE lib.inc", {}, {"CLD"}},
        {"INCLUDE shadow.inc", {}, {"CLI"}},
        {"INCLUDE shadow.inc", {kDir + "/extra"}, {"STD"}},
    };
    for (const auto& c : cases) {
        st.include_dirs = c.extra_dirs;
        ASSERT_TRUE(include({c.line})) << c.line;
        EXPECT_EQ(st.source_lines, c.lines) << c.line;
    }
    // With no extra folders set, a full path must be found as it stands.
    st.include_dirs.clear();
    ASSERT_TRUE(include({"INCLUDE " + kDir + "/includes/five.inc"}));
    EXPECT_EQ(st.source_lines.size(), 5u);
}

// The name runs to the end of the line, so a trailing comment belongs to it and five.inc ; my
// macros is not found. An empty quoted name gives an empty path in the message.
TEST_F(Include, MissingFilesNameTheIncludeFolderPath)
{
    struct Case {
        const char* line;
        std::string error;
    } cases[] = {
        {"INCLUDE missing.inc", "(1) File not found: " + kDir + "/prog/Inc/missing.inc"},
        {"INCLUDE five.inc ; my macros", "(1) File not found: " + kDir + "/prog/Inc/five.inc ; my macros"},
        // A folder of that name is named as a folder, not as missing.
        {"INCLUDE sub", "(1) Cannot include " + kDir + "/includes/sub: it is a folder"},
        {"INCLUDE SUB", "(1) Cannot include " + kDir + "/includes/sub: it is a folder"},
        {"INCLUDE ''", "(1) File not found: "},
    };
    for (const auto& c : cases) {
        st.error_buffer.clear();
        EXPECT_FALSE(include({c.line})) << c.line;
        EXPECT_EQ(errors(), Lines{c.error}) << c.line;
    }
}

TEST_F(Include, NestedIncludesAndTheLineMap)
{
    ASSERT_TRUE(include({"NOP", "NOP", "INCLUDE nested.inc", "CLC", "INCLUDE empty.inc", "STC"}));
    EXPECT_EQ(st.source_lines, (Lines{"NOP", "NOP", "NOP", "NOP", "NOP", "NOP", "NOP", "CMC", "CLC", "STC"}));
    // Two INCLUDE lines in the source and one inside nested.inc.
    EXPECT_EQ(st.include_counter, 3);
    for (int32_t k = 2; k <= 7; ++k) EXPECT_EQ(get_starting_line(st, k), 2);
    EXPECT_EQ(get_starting_line(st, 8), 3);
    // An include that gives no lines keeps its map entry as an empty range, with last one below
    // first.
    EXPECT_EQ(st.line_map[4].last, st.line_map[4].first - 1);  // the empty file
    EXPECT_EQ(get_starting_line(st, 9), 5);
}

TEST_F(Include, IncludedLinesGoThroughTheWholePrecompile)
{
    load({"INCLUDE macros.inc", "PUSHALL"});
    ASSERT_TRUE(expand_includes(st));
    build_EQU_Table(st);
    precompile_source(st);
    EXPECT_EQ(st.precompiled_lines, (Lines{"", "", "", "PUSH AX"}));
    EXPECT_EQ(get_starting_line(st, 3), 1);
}

// The counter is raised before the limit is tested, so it ends at 701, one past the last file
// allowed. The error carries the number of the INCLUDE in the main source.
TEST_F(Include, SelfIncludeEndsAfter700Files)
{
    EXPECT_FALSE(include({"NOP", "INCLUDE self.inc"}));
    EXPECT_EQ(errors(), Lines{"(2) Recursive include file? , " + kDir + "/includes/self.inc"});
    EXPECT_EQ(st.include_counter, 701);
}

TEST_F(Include, StopsWhenCompilingIsLowered)
{
    load({"INCLUDE five.inc"});
    st.compiling = false;
    EXPECT_FALSE(expand_includes(st));
    EXPECT_EQ(st.source_lines, Lines{"INCLUDE five.inc"});
}

// Gives each test a folder of its own, named after the random seed and the test, for files with
// exact bytes; TearDown removes it.
class IncludeBytes : public Include {
protected:
    fs::path dir;
    void SetUp() override
    {
        // The base sets source_path too, so it has to run before the path is moved to the
        // temporary folder.
        Include::SetUp();
        dir = fs::temp_directory_path() /
              ("tarnwick_inc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        st.source_path = (dir / "main.asm").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
};

// CR LF is one line end, but LF CR is two, so A\n\rB has an empty line in the middle. A form feed
// ends a line as well. The end after the last line adds no further line, and LAST checks that the
// included text does not run into the line after it.
TEST_F(IncludeBytes, EveryLineEndEndsALine)
{
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "A\r\nB\rC\nD\fE\r\n",
         {"A", "B", "C", "D", "E"}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"A\n\rB\n", {"A", "", "B"}},
        {"\r\n", {""}},
        {std::string("caf\xC3\xA9 \xFF\x00\x01", 9), {std::string("caf\xC3\xA9 \xFF\x00\x01", 9)}},
    };
    for (const auto& c : cases) {
        write("x.inc", c.bytes);
        ASSERT_TRUE(include({"INCLUDE x.inc", "LAST"}));
        Lines expected = c.lines;
        expected.push_back("LAST");
        EXPECT_EQ(st.source_lines, expected);
    }
}

// A refused file leaves the source untouched, with its INCLUDE line still in place.
TEST_F(IncludeBytes, TooManyLinesAreRefused)
{
    write("big.inc", std::string(40000, '\n'));
    EXPECT_FALSE(include({"INCLUDE big.inc"}));
    EXPECT_EQ(errors(), Lines{"(1) Include file is too long!!!, " + (dir / "big.inc").string()});
    EXPECT_EQ(st.source_lines, Lines{"INCLUDE big.inc"});
}

TEST_F(IncludeBytes, UnreadableFileGivesTheSystemDescription)
{
    write("locked.inc", "NOP\n");
    fs::permissions(dir / "locked.inc", fs::perms::none);
    // A user such as root can open the file despite its permissions, and the expected error would
    // then not occur.
    if (std::ifstream(dir / "locked.inc")) GTEST_SKIP() << "permissions do not apply to this user";
    EXPECT_FALSE(include({"INCLUDE locked.inc"}));
    EXPECT_EQ(errors(), Lines{"(1) Permission denied, " + (dir / "locked.inc").string()});
}

// With an empty source_path the lookup falls back on the current folder. The result is kept in ok
// so that the old folder is restored before an assertion can leave the function.
TEST_F(IncludeBytes, UnsavedSourceLooksInTheCurrentFolder)
{
    write("here.inc", "HLT\n");
    st.source_path.clear();
    auto old = fs::current_path();
    fs::current_path(dir);
    bool ok = include({"INCLUDE here.inc"});
    fs::current_path(old);
    ASSERT_TRUE(ok);
    EXPECT_EQ(st.source_lines, Lines{"HLT"});
}

// The ends are handled separately: the quotes need not match, one may be missing, and a doubled
// quote loses just its outer one. A lone quote is both first and last character, yet must be
// removed only once.
TEST(StripQuotes, RemovesOneQuoteAtEachEnd)
{
    EXPECT_EQ(strip_quotes("\"a.inc\""), "a.inc");
    EXPECT_EQ(strip_quotes("'a.inc\""), "a.inc");
    EXPECT_EQ(strip_quotes("''a''"), "'a'");
    EXPECT_EQ(strip_quotes("a.inc'"), "a.inc");
    EXPECT_EQ(strip_quotes("'"), "");
}

}  // namespace
