// Every file of the Samples folder: plain ASCII, its own output-type directive, and a build
// without errors and without questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "samples/sample_build.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSamples = fs::path(TARNWICK_SOURCE_DIR) / "resources" / "Samples";

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The extension of the directive's output type, or "" without one.
std::string directive_extension(const std::string& text)
{
    const std::pair<const char*, const char*> kinds[] = {
        {"#MAKE_COM#", "com"}, {"#MAKE_EXE#", "exe"}, {"#MAKE_BIN#", "bin"}, {"#MAKE_BOOT#", "boot"}};
    for (const auto& [directive, extension] : kinds)
        if (text.find(directive) != std::string::npos) return extension;
    return "";
}

TEST(SamplesFolder, TheMenuSamplesAreThere)
{
    for (const char* name : {"hello.asm", "keybrd.asm", "int10_13.asm", "float.asm", "snake.asm"})
        EXPECT_TRUE(fs::exists(kSamples / name)) << name;
}

TEST(SamplesFolder, EverySampleIsAsciiAndBuildsWithoutQuestions)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kSamples)) {
        if (entry.path().extension() != ".asm") continue;
        ++count;
        const std::string name = entry.path().filename().string();
        const std::string text = slurp(entry.path());
        EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                                [](char c) { return c == '\r' || c == '\n' || c == '\t' || (c >= ' ' && c < 127); }))
            << name << " holds characters outside plain ASCII";
        const std::string extension = directive_extension(text);
        ASSERT_FALSE(extension.empty()) << name << " has no #MAKE_...# directive";
        // Without -y a missing ORG would leave the file unbuilt.
        SampleBuild b = build_sample(name, extension);
        EXPECT_EQ(b.exit_code, 0) << name << ":\n" << b.messages;
        EXPECT_TRUE(fs::exists(b.output_path)) << name;
    }
    EXPECT_GE(count, 8);
}

}  // namespace
