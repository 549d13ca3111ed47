// Inputs the fuzzer found that crashed, hung or ran for too long, kept as they were found.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/text_encoding.h"
#include "robustness/robustness_run.h"

namespace {

struct Finding {
    const char* file;      // under fixtures/robustness/fuzz/
    const char* expected;  // a message the user sees
};

const Finding kFindings[] = {
    // A macro whose body calls it, among damaged lines: 500 rounds of expansion, each
    // scanning every line for macro names.
    {"self_calling_macro_in_garbage.asm", "Recursive MACRO definition is over 500"},
    // Damaged data whose DUP group has text behind it and a count that cannot be evaluated:
    // reported, the data never left out in silence.
    {"line_reading_compiler_error.asm", "DUP syntax error!"},
    // The line of that finding that reads "Compiler error:", alone: it is echoed in an ordinary
    // error, with no internal failure.
    {"line_reading_compiler_error_alone.asm", "Compiler error:DSEG ENDS - unmatched!"},
};

// Test names and failures show the case by its name, not its bytes.
void PrintTo(const Finding& c, std::ostream* os)
{
    *os << c.file;
}

class FuzzFinding : public ::testing::TestWithParam<Finding> {};

TEST_P(FuzzFinding, EndsWithItsMessage)
{
    const Finding& f = GetParam();
    std::string name = std::string("fuzz/") + f.file;
    auto run = robust_compile(source_bytes_to_cp1252(read_fixture(name)), fixture_path(name));
    EXPECT_FALSE(run->st->compiling);
    EXPECT_LT(run->host.events_processed, kEventGuard);
    EXPECT_FALSE(run->internal_failure());
    EXPECT_TRUE(run->says(f.expected)) << f.expected;
}

INSTANTIATE_TEST_SUITE_P(Robustness, FuzzFinding, ::testing::ValuesIn(kFindings), [](const auto& info) {
    std::string n = info.param.file;
    return n.substr(0, n.find('.'));
});

}  // namespace
