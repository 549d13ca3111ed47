// The lessons of the help: each program in Samples/lessons builds with tarnwick-asm and runs
// to the output its lesson page shows, and every piece of code a page quotes is in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "samples/sample_build.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path kHelp = fs::path(TARNWICK_SOURCE_DIR) / "resources" / "Help";
const fs::path kLessons = fs::path(TARNWICK_SOURCE_DIR) / "resources" / "Samples" / "lessons";

// Exit statuses of tarnwick-run besides the program's own exit code.
constexpr int kHalted = 251;

struct Lesson {
    const char* file;
    const char* extension;
    const char* keys;
    int status;  // a boot sector has nowhere to return to: it halts
};

const Lesson kTable[] = {
    {"01_registers.asm", "com", "", 0},
    {"02_arithmetic.asm", "com", "", 0},
    {"03_jumps_loops.asm", "com", "", 0},
    {"04_memory.asm", "com", "", 0},
    {"05_stack_procs.asm", "com", "", 0},
    {"06_strings_io.asm", "com", "Ada\r", 0},
    {"07_macros_include.asm", "com", "", 0},
    {"08_video_keyboard.asm", "com", "x", 0},
    {"09_boot_sector.asm", "boot", "ab\x1b", kHalted},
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
        for (size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), plain);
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

// Output as a page shows it: line ends as LF, no empty lines at the end.
std::string as_shown(std::string text)
{
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string page_of(size_t index)
{
    return slurp(kHelp / ("lesson" + std::to_string(index + 1) + ".html"));
}

class Lessons : public ::testing::TestWithParam<size_t> {};

// Builds the lesson with tarnwick-asm and runs it in tarnwick-run with its keys, and with
// --screen when the page shows a screen; gives the run's exit status and standard output.
ProgramResult build_and_run(const Lesson& l, bool screen)
{
    const SampleBuild b = build_sample(std::string("lessons/") + l.file, l.extension);
    EXPECT_EQ(b.exit_code, 0) << b.messages;
    std::vector<std::string> args = {"--max-instructions", "10000000"};
    if (*l.keys) args.insert(args.end(), {"--keys", l.keys});
    if (screen) args.push_back("--screen");
    args.push_back(b.output_path);
    return run_program(TARNWICK_BUILD_DIR "/tarnwick-run", args);
}

TEST_P(Lessons, RunsToTheOutputOrScreenItsPageShows)
{
    const Lesson& l = kTable[GetParam()];
    const std::string page = page_of(GetParam());
    ASSERT_NE(page.find(l.file), std::string::npos) << "the page names another program";
    const std::vector<std::string> output = blocks(page, "output");
    const std::vector<std::string> screen = blocks(page, "screen");
    ASSERT_EQ(output.size() + screen.size(), 1u) << "a page shows the output or the screen of its run";
    const ProgramResult r = build_and_run(l, !screen.empty());
    EXPECT_EQ(r.exit_code, l.status) << r.err;
    EXPECT_EQ(as_shown(r.out), output.empty() ? screen[0] : output[0]);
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
    for (size_t i = 1; i <= count; ++i)
        EXPECT_NE(index.find("href=\"lesson" + std::to_string(i) + ".html\""), std::string::npos) << i;
    EXPECT_NE(slurp(kHelp / "index.html").find("href=\"lessons.html\""), std::string::npos);
}

}  // namespace
