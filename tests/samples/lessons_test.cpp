// The lessons of the help: each program in Samples/lessons builds with tarnwick-asm and runs
// to the output its lesson page shows, and every piece of code a page quotes is in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "samples/sample_build.h"

namespace fs = std::filesystem;

namespace {

const fs::path kHelp = fs::path(TARNWICK_SOURCE_DIR) / "resources" / "Help";
const fs::path kLessons = fs::path(TARNWICK_SOURCE_DIR) / "resources" / "Samples" / "lessons";

struct Lesson {
    const char* file;
    const char* extension;
    const char* keys;
    bool exits;  // a boot sector has nowhere to return to
};

const Lesson kTable[] = {
    {"01_registers.asm", "com", "", true},       {"02_arithmetic.asm", "com", "", true},
    {"03_jumps_loops.asm", "com", "", true},     {"04_memory.asm", "com", "", true},
    {"05_stack_procs.asm", "com", "", true},     {"06_strings_io.asm", "com", "Ada\r", true},
    {"07_macros_include.asm", "com", "", true},  {"08_video_keyboard.asm", "com", "x", true},
    {"09_boot_sector.asm", "boot", "ab\x1b", false},
};

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string unescape(std::string text)
{
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#x27;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : kEntities)
        for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::string(entity).size(), plain);
    return text;
}

// The texts of the <pre class="NAME"> blocks of a page.
std::vector<std::string> blocks(const std::string& html, const std::string& name)
{
    std::vector<std::string> found;
    const std::regex pre("<pre class=\"" + name + "\">([\\s\\S]*?)</pre>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), pre); it != std::sregex_iterator(); ++it)
        found.push_back(unescape((*it)[1]));
    return found;
}

// Output as a page shows it: line ends as LF, none at the end.
std::string as_shown(std::string text)
{
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string page_of(size_t index) { return slurp(kHelp / ("lesson" + std::to_string(index + 1) + ".html")); }

class Lessons : public ::testing::TestWithParam<size_t> {};

TEST_P(Lessons, RunsToTheOutputItsPageShows)
{
    if (!unicorn_available()) GTEST_SKIP() << "built without Unicorn";
    const Lesson& l = kTable[GetParam()];
    const std::string page = page_of(GetParam());
    ASSERT_NE(page.find(l.file), std::string::npos) << "the page names another program";
    RunOptions options;
    options.keys = l.keys;
    const RunResult r = run_sample(std::string("lessons/") + l.file, l.extension, options);
    EXPECT_EQ(r.exited, l.exits) << r.error;
    if (l.exits) {
        EXPECT_EQ(r.exit_code, 0);
    }
    const std::vector<std::string> shown = blocks(page, "output");
    EXPECT_EQ(as_shown(r.output), shown.empty() ? "" : shown[0]);
}

TEST_P(Lessons, PageQuotesTheProgramAsItIsWithExercises)
{
    const Lesson& l = kTable[GetParam()];
    const std::string page = page_of(GetParam());
    const std::string program = slurp(kLessons / l.file);
    const std::vector<std::string> quoted = blocks(page, "lesson-code");
    EXPECT_GE(quoted.size(), 4u);
    for (const std::string& code : quoted) EXPECT_NE(program.find(code), std::string::npos) << code;
    EXPECT_GE(std::count(page.begin(), page.end(), '\n'), 20);
    EXPECT_NE(page.find("<ol class=\"exercises\">\n<li>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AllLessons, Lessons, ::testing::Range(size_t(0), std::size(kTable)),
                         [](const auto& info) { return "Lesson" + std::to_string(info.param + 1); });

TEST(LessonsFolder, HoldsExactlyTheLessonsOfTheTableAndTheIndexLinksThem)
{
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(kLessons)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(std::begin(kTable), std::end(kTable), [&](const Lesson& l) { return name == l.file; }))
            << name << " is not run here";
        ++count;
    }
    EXPECT_EQ(count, std::size(kTable));
    const std::string index = slurp(kHelp / "lessons.html");
    for (size_t i = 1; i <= count; ++i) EXPECT_NE(index.find("href=\"lesson" + std::to_string(i) + ".html\""), std::string::npos) << i;
    EXPECT_NE(slurp(kHelp / "index.html").find("href=\"lessons.html\""), std::string::npos);
}

TEST(VideoLesson, WritesItsTextAndTheKeyIntoVideoMemory)
{
    if (!unicorn_available()) GTEST_SKIP() << "built without Unicorn";
    RunOptions options;
    options.keys = "x";
    const RunResult r = run_sample("lessons/08_video_keyboard.asm", "com", options);
    ASSERT_TRUE(r.exited) << r.error;
    auto cell = [&](int row, int column) {
        const uint16_t offset = uint16_t((row * 80 + column) * 2);
        return std::string{char(r.byte_at(0xB800, offset)), char(r.byte_at(0xB800, offset + 1))};
    };
    EXPECT_EQ(cell(0, 0), "L\x1E");
    EXPECT_EQ(cell(0, 21), "y\x1E");  // the last letter of the heading
    EXPECT_EQ(cell(0, 22), std::string(2, '\0'));
    EXPECT_EQ(cell(2, 0), "P\x07");
    EXPECT_EQ(cell(12, 40), "x\x4F");
    ASSERT_FALSE(r.video_calls.empty());
    EXPECT_EQ(r.video_calls[0].substr(0, 7), "AX=0003");
}

}  // namespace
