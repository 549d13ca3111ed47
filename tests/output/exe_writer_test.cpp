/*
 * Checks build_EXE field by field: sizes, stack and entry registers, relocation entries and
 * checksum, and the refusal of too many relocations. Tests fill the shared state with an image,
 * symbols, segment sizes and relocation texts; build() then writes noname.exe and returns its
 * bytes, from which word() reads the header. The last test assembles complete sources instead, to
 * see which operands lead to a relocation in the first place.
 */
#include "numbers/symbol_table.h"
#include "output/exe_checksum.h"
#include "output/writers.h"
#include "output_fixture.h"
#include "support/assemble.h"

namespace {

class ExeWriter : public OutputFixture {
protected:
    // Expects success and reads the fixed default name, so a test of a refused image has to call
    // build_EXE itself.
    std::vector<uint8_t> build()
    {
        bool save_without_asking = true;
        EXPECT_TRUE(build_EXE(st, save_without_asking));
        return read(path("noname.exe"));
    }
    // Header words are stored low byte first.
    static uint16_t word(const std::vector<uint8_t>& f, size_t at) { return uint16_t(f[at] | f[at + 1] << 8); }
    // Takes a copy, because a file of odd length is padded with a zero byte before its words are
    // added modulo 65536.
    static uint16_t word_sum(std::vector<uint8_t> f)
    {
        if (f.size() % 2) f.push_back(0);
        uint16_t sum = 0;
        for (size_t i = 0; i < f.size(); i += 2) sum = uint16_t(sum + word(f, i));
        return sum;
    }
};

TEST_F(ExeWriter, HeaderSizesFollowTheImage)
{
    struct Case {
        size_t image;
        uint16_t last_page, pages;
    };
    // Pages are 512 bytes and include the header's own. An image of 513 bytes makes a file of
    // 1025: three pages with 1 byte in the last. A full last page is written as 0, as for 512 and
    // for the empty image.
    const Case cases[] = {{100, 100, 2}, {512, 0, 2}, {0, 0, 1}, {513, 1, 3}};
    for (const auto& c : cases) {
        // Empties the output, so that each row's file holds its own image alone.
        reset_output(st);
        set_image(std::vector<uint8_t>(c.image, 0x90));
        auto f = build();
        ASSERT_EQ(f.size(), 512 + c.image);
        EXPECT_EQ(f[0], 0x4D);
        EXPECT_EQ(f[1], 0x5A);
        EXPECT_EQ(word(f, 0x02), c.last_page) << c.image;
        EXPECT_EQ(word(f, 0x04), c.pages) << c.image;
        EXPECT_EQ(word(f, 0x06), 0);
        // The header size is in paragraphs of 16 bytes: 20h * 16 = 512.
        EXPECT_EQ(word(f, 0x08), 0x20);
        EXPECT_EQ(word(f, 0x0A), 0);
        EXPECT_EQ(word(f, 0x0C), 0xFFFF);
        EXPECT_EQ(word(f, 0x18), 0x1E);
        EXPECT_EQ(word(f, 0x1A), 0);
        EXPECT_EQ(word(f, 0x1C), 1);
        EXPECT_TRUE(std::equal(f.begin() + 512, f.end(), image().begin()));
    }
}

TEST_F(ExeWriter, LoadParametersComeFromSegmentsAndTheEndLabel)
{
    // Segment values are paragraphs that follow from the sizes below: DSEG takes 10h bytes, so
    // SSEG is at 1; its 100h bytes are 10h paragraphs, which puts CSEG at 11h.
    add_primary_symbol(st, "DSEG", 0, -5, "SEGMENT", "DSEG");
    add_primary_symbol(st, "SSEG", 1, -5, "SEGMENT", "SSEG");
    add_primary_symbol(st, "CSEG", 0x11, -5, "SEGMENT", "CSEG");
    add_primary_symbol(st, "START", 0, -1, "LABEL", "CSEG");
    st.segment_sizes = {"DSEG 10 ", "SSEG 100 STACK", "CSEG 5 "};
    st.entry_label = "start";
    // Each text holds an offset and a segment start in hex bytes. The file wants the start in
    // paragraphs, so 110h becomes 11h, and the entry is the offset word followed by that segment
    // word.
    st.relocation_table = {"3 110", "1A 0"};
    set_image(std::vector<uint8_t>(0x115, 0));
    auto f = build();
    // The stack starts in SSEG with SP at its size; the entry point below is START's offset and
    // segment, found although the label is given in lower case.
    EXPECT_EQ(word(f, 0x0E), 0x0001);
    EXPECT_EQ(word(f, 0x10), 0x0100);
    EXPECT_EQ(word(f, 0x14), 0x0000);
    EXPECT_EQ(word(f, 0x16), 0x0011);
    EXPECT_EQ(word(f, 0x06), 2);
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 0x1E, f.begin() + 0x26),
              (std::vector<uint8_t>{0x03, 0x00, 0x11, 0x00, 0x1A, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(st.status_lines.empty());
}

TEST_F(ExeWriter, MissingStackAndEntryGiveZerosAndStatusLines)
{
    set_image({0xCD, 0x20});
    auto f = build();
    EXPECT_EQ(word(f, 0x0E), 0);
    EXPECT_EQ(word(f, 0x10), 0);
    EXPECT_EQ(word(f, 0x14), 0);
    EXPECT_EQ(word(f, 0x16), 0);
    // A missing stack or entry is noted in the status lines but does not stop the build.
    EXPECT_EQ(st.status_lines, (std::vector<std::string>{"NO STACK!", "NO ENTRY POINT! (CS,IP set to zero)"}));
}

TEST_F(ExeWriter, ChecksumMakesTheWordSumFFFF)
{
    st.relocation_table = {"3 110"};
    // Odd lengths matter, because the last byte then has no partner and counts as the low half of
    // a word.
    for (size_t n : {0u, 1u, 2u, 77u, 1000u}) {
        reset_output(st);
        for (size_t i = 0; i < n; ++i) emit_byte(st, uint8_t(i * 37 + 11));
        EXPECT_EQ(word_sum(build()), 0xFFFF) << n;
    }
}

TEST_F(ExeWriter, ChecksumStepsAlternateBytesOfAWord)
{
    ExeChecksum sum;
    add_to_checksum(sum, 0x34);
    add_to_checksum(sum, 0x12);
    // The sum starts at FFFFh and each word is subtracted, the first byte being the low half.
    // After two bytes odd is false again, ready for the next word.
    EXPECT_EQ(sum.value, uint16_t(0xFFFF - 0x1234));
    EXPECT_FALSE(sum.odd);
}

TEST_F(ExeWriter, ManyRelocationsGrowTheHeaderByWholePages)
{
    // The entries start at 1Eh: 120 of them end at 30 + 480 = 510 and still fit one page, but 121
    // need 514 bytes. The header grows to 1024 bytes, or 64 paragraphs.
    for (int i = 0; i < 121; ++i) st.relocation_table.push_back("0 0");
    // A distinct last entry shows that the one lying across the page border is written whole and
    // in its place.
    st.relocation_table.back() = "FFFF 1230";
    set_image({0x90, 0x90});
    auto f = build();
    ASSERT_EQ(f.size(), 1024u + 2);
    EXPECT_EQ(word(f, 0x08), 64);
    EXPECT_EQ(word(f, 0x06), 121);
    EXPECT_EQ(word(f, 0x02), 2);
    EXPECT_EQ(word(f, 0x04), 3);
    EXPECT_EQ(word(f, 0x1E + 120 * 4), 0xFFFF);
    EXPECT_EQ(word(f, 0x1E + 120 * 4 + 2), 0x123);
    EXPECT_EQ(f[1024], 0x90);
    EXPECT_EQ(word_sum(f), 0xFFFF);
}

}  // namespace

namespace {

TEST_F(ExeWriter, MoreRelocationsThanTheHeaderCountsAreRefused)
{
    set_image(std::vector<uint8_t>(4, 0x90));
    // The header keeps the count in one word, so 65535 is the most it can state; that number
    // itself must still build, as checked below.
    st.relocation_table.assign(70000, "0 0");
    bool save_without_asking = true;
    EXPECT_FALSE(build_EXE(st, save_without_asking));
    EXPECT_FALSE(std::filesystem::exists(path("noname.exe")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Error building EXE: Too many relocations: 70000, at most 65535.");

    st.relocation_table.assign(65535, "0 0");
    auto f = build();
    EXPECT_EQ(word(f, 0x06), 65535);
}

// A segment value is a word the loader relocates, whatever the operand's size would be otherwise.
TEST(SegmentValue, IsAlwaysAWordWithItsRelocation)
{
    struct Case {
        const char* line;
        const char* bytes;  // of the line; "" for an error
    };
    // The plain 5 into [BX] defaults to a byte move, C6, while a segment name in the same place
    // forces the word form, C7. A destination known to be a byte is an error.
    const Case cases[] = {
        {"MOV [BX], CSEG", "C7 07 00 00"},
        {"MOV [BX], DSEG", "C7 07 01 00"},
        {"MOV WORD PTR [BX], CSEG", "C7 07 00 00"},
        {"MOV WV, DSEG", "C7 06 0A 00 01 00"},
        {"MOV AX, DSEG", "B8 01 00"},
        {"MOV BYTE PTR [BX], CSEG", ""},
        {"MOV BV, DSEG", ""},
        {"MOV AL, DSEG", ""},
        {"MOV [BX], 5", "C6 07 05"},
    };
    for (const auto& c : cases) {
        // ORG fixes the addresses that the expected bytes contain: WV is at 0Ah, and CSEG ends at
        // 10h, one paragraph, so DSEG has the value 1.
        auto a = assemble_lines({"#MAKE_EXE#", "CSEG SEGMENT", "START:", c.line, "RET", "ORG 0Ah", "WV DW 0", "BV DB 0",
                                 "ORG 10h", "CSEG ENDS", "DSEG SEGMENT", "DB 1", "DSEG ENDS", "END START"});
        if (!*c.bytes) {
            EXPECT_FALSE(a->errors.empty()) << c.line;
            continue;
        }
        ASSERT_TRUE(a->errors.empty()) << c.line << ": " << a->errors[0];
        const std::string hex = hex_bytes(a->bytes);
        // The tested line comes first in the segment, so its code is the start of the output.
        EXPECT_EQ(hex.substr(0, std::string(c.bytes).size()), c.bytes) << c.line;
        const bool segment = std::string(c.line).find("SEG") != std::string::npos;
        ASSERT_EQ(a->st->relocation_table.size(), segment ? 1u : 0u) << c.line;
        if (segment) {
            // n bytes print as 3n - 1 characters, which gives n back. The segment word is the last
            // two bytes of the instruction, so the relocation offset is n - 2: B8 01 00 has three
            // bytes and relocates at 1.
            const size_t length = (std::string(c.bytes).size() + 1) / 3;
            EXPECT_EQ(a->st->relocation_table[0], (length == 3 ? "1 0" : length == 4 ? "2 0" : "4 0")) << c.line;
        }
    }
}

}  // namespace
