#pragma once
// A fresh assembler state with a recording host and a private temporary output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/asm_state.h"
#include "platform/headless_editor.h"
#include "support/fake_host.h"

class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at once apart. A parameterised test has a
        // slash in its name, so the path can be two folders deep.
        folder =
            std::filesystem::temp_directory_path() / ("tarnwick-out-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        st.output_directory = folder.string();
        st.compiling = true;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void set_image(const std::vector<uint8_t>& bytes)
    {
        for (uint8_t b : bytes) emit_byte(st, b);
    }
    std::vector<uint8_t> image() const { return {st.output_bytes.begin(), st.output_bytes.begin() + st.output_count}; }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    static std::vector<uint8_t> read(const std::string& p)
    {
        // A missing file gives an empty result, not a failure.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string read_text(const std::string& p)
    {
        auto b = read(p);
        return {b.begin(), b.end()};
    }
    // Errors as added, without the "(line) " prefix.
    std::vector<std::string> errors() const
    {
        std::vector<std::string> r;
        for (const auto& e : st.error_buffer) r.push_back(e.text);
        return r;
    }

    std::filesystem::path folder;
    FakeHost host;
    HeadlessEditor editor;
    // Declared after host and editor because it is constructed from them.
    AsmState st{host, editor};
};
