#pragma once
// A fresh assembler state with source lines mapped one to one, as split_source_lines leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/asm_state.h"
#include "platform/headless_editor.h"
#include "preprocess/preprocess.h"
#include "support/fake_host.h"

class PreTest : public ::testing::Test {
protected:
    FakeHost host;
    HeadlessEditor editor;
    AsmState st{host, editor};

    void load(const std::vector<std::string>& lines)
    {
        st.compiling = true;
        st.source_lines = lines;
        st.line_map.clear();
        for (size_t i = 0; i < lines.size(); ++i) st.line_map.append({int32_t(i), int32_t(i)});
    }
    // build_EQU_Table, the scan and the macro repetitions, as the driver runs them.
    std::vector<std::string> precompile(const std::vector<std::string>& lines)
    {
        load(lines);
        build_EQU_Table(st);
        st.macros_expanded = false;
        precompile_source(st);
        for (int runs = 0; st.macros_expanded && runs < 500; ++runs) {
            st.macros_expanded = false;
            expand_macro_calls(st);
        }
        return st.precompiled_lines;
    }
    // The entries as the status window shows them.
    std::vector<std::string> errors() const { return numbered_entries(st.error_buffer); }
};
