#pragma once
// A fresh assembler state for calling encoders directly, with a symbol table the test fills
// and the emitted bytes and error texts to check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/asm_state.h"
#include "platform/headless_editor.h"
#include "support/fake_host.h"

using Encoder = void (*)(EncodingContext&, const std::string&);

struct Case {
    Encoder encode;
    const char* line;
    const char* bytes;
};

struct EncoderFixture : ::testing::Test {
    FakeHost host;
    HeadlessEditor editor;
    AsmState st{host, editor};
    int32_t start = 0;  // location counter before each encoded line

    EncoderFixture() { st.compiling = true; }

    // size: 1 byte variable, 2 word variable, -1 label, -5 segment.
    void define(const std::string& name, int32_t offset, int16_t size)
    {
        const char* kind = size > 0 ? "VAR" : size == -5 ? "SEGMENT" : "LABEL";
        add_primary_symbol(st, name, offset, size, kind, "");
    }

    // Makes cMT answer `translated` for `english`, as a loaded language file would.
    void translate(const std::string& english, const std::string& translated)
    {
        Translations& t = st.translations;
        t.lang_exists = true;
        t.english_index.emplace(english, t.translated.size());
        t.english.push_back(english);
        t.translated.push_back(translated);
    }

    // Back to an empty output and no errors, as before a new line.
    void restart()
    {
        reset_output(st);
        st.location_counter = 0;
        st.error_buffer.clear();
        st.compiling = true;
    }

    void encode_at(Encoder e, const std::string& line, int32_t at)
    {
        restart();
        st.location_counter = at;
        e(st, line);
    }

    void encode(Encoder e, const std::string& line) { encode_at(e, line, start); }

    void expect_encodings(const std::vector<Case>& cases)
    {
        for (const auto& c : cases) {
            encode(c.encode, c.line);
            EXPECT_EQ(emitted_hex(), c.bytes) << c.line;
            EXPECT_EQ(st.location_counter, start + st.output_count) << c.line;
            EXPECT_TRUE(errors().empty()) << c.line << ": " << (errors().empty() ? "" : errors()[0]);
            EXPECT_TRUE(st.compiling) << c.line;
        }
    }

    // Refused lines emit nothing, keep the location counter and stop the compilation.
    void expect_refused(Encoder e, const std::string& line, const std::vector<std::string>& messages)
    {
        encode(e, line);
        EXPECT_EQ(st.output_count, 0) << line;
        EXPECT_EQ(st.location_counter, start) << line;
        EXPECT_FALSE(st.compiling) << line;
        EXPECT_EQ(errors(), messages) << line;
    }

    std::vector<uint8_t> emitted() const
    {
        return {st.output_bytes.begin(), st.output_bytes.begin() + st.output_count};
    }

    std::string emitted_hex() const
    {
        static const char* digits = "0123456789ABCDEF";
        std::string s;
        for (uint8_t b : emitted()) {
            if (!s.empty()) s += ' ';
            s += digits[b >> 4];
            s += digits[b & 15];
        }
        return s;
    }

    // Error texts without their "(line) " prefix.
    std::vector<std::string> errors() const
    {
        std::vector<std::string> texts;
        for (const ErrorEntry& e : st.error_buffer) texts.push_back(e.text);
        return texts;
    }
};
