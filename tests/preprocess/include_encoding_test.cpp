#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/assemble.h"

namespace fs = std::filesystem;

namespace {

// An include file is decoded as the main source is.
TEST(IncludeEncoding, FollowsTheRulesOfTheSource)
{
    struct Case {
        std::string bytes;
        const char* image;
    };
    const Case cases[] = {
        {"DB '\xC3\xA9'\r\n", "E9"},  // UTF-8
        {"\xEF\xBB\xBF"
         "DB '\xC3\xA9'\r\n",
         "E9"},                   // UTF-8 with its mark
        {"DB '\xE9'\r\n", "E9"},  // not UTF-8: Windows-1252
        {std::string("\xFF\xFE"
                     "D\0B\0 \0'\0\xE9\0'\0",
                     14),
         "E9"},                           // UTF-16 LE with its mark
        {"DB '\xE2\x82\xAC'\r\n", "80"},  // the euro sign's Windows-1252 code
    };
    const fs::path inc = fs::temp_directory_path() / ("tarnwick-inc-enc-" + std::to_string(::getpid()) + ".inc");
    for (const auto& c : cases) {
        std::ofstream(inc, std::ios::binary) << c.bytes;
        auto a = assemble_lines({"INCLUDE " + inc.string()});
        EXPECT_TRUE(a->errors.empty()) << a->errors[0];
        EXPECT_EQ(hex_bytes(a->bytes), c.image) << c.bytes;
    }
    fs::remove(inc);
}

}  // namespace
