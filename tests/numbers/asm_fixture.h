#pragma once
// A fresh assembler state with a lookup symbol table the test fills.
#include <gtest/gtest.h>

#include <string>

#include "driver/asm_state.h"
#include "platform/headless_editor.h"
#include "support/fake_host.h"

struct AsmFixture : ::testing::Test {
    FakeHost host;
    HeadlessEditor editor;
    AsmState st{host, editor};

    // size: 1 byte variable, 2 word variable, -1 label, -5 segment.
    void define(const std::string& name, int32_t offset, int16_t size)
    {
        const char* kind = size > 0 ? "VAR" : size == -5 ? "SEGMENT" : "LABEL";
        add_primary_symbol(st, name, offset, size, kind, "");
    }
};
