#pragma once
// Small programs for the emulator tests, assembled with our own assembler and run as COM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/assemble.h"
#include "support/emulator_run.h"

// The bytes of a COM program whose body is the lines (after #MAKE_COM# and ORG 100h).
inline std::vector<uint8_t> com_image(const std::vector<std::string>& body)
{
    std::vector<std::string> lines = {"#MAKE_COM#", "ORG 100h"};
    lines.insert(lines.end(), body.begin(), body.end());
    auto a = assemble_lines(lines);
    EXPECT_TRUE(a->errors.empty()) << ::testing::PrintToString(a->errors);
    return a->bytes;
}

inline RunResult run_com(const std::vector<std::string>& body, const RunOptions& options = {})
{
    return run_image(ProgramKind::com, com_image(body), options);
}

// A machine with the COM program loaded, for the debugger tests.
inline std::shared_ptr<Machine> loaded_com(const std::vector<std::string>& body)
{
    auto m = std::make_shared<Machine>();
    LoadResult l = m->load_image(ProgramKind::com, com_image(body));
    EXPECT_TRUE(l.ok) << l.message;
    return m;
}
