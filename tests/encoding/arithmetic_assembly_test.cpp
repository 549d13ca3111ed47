/*
 * Assembles short whole programs and compares the final bytes, their disassembly and the reported
 * errors, which covers label addresses and stopping that tests of single lines do not reach.
 */
#include <gtest/gtest.h>

#include "support/assemble.h"
#include "support/ndisasm.h"

namespace {

// Whole programs through the driver: sizes settle over the passes and errors stop the run.
TEST(ArithmeticAssembly, ProgramSettlesFormsAcrossPasses)
{
    auto a = assemble_lines({
        "#make_COM#",
        "org 100h",
        "  add bx, table_end",
        "  cmp al, 'A'",
        "  test word ptr [bx], 5",
        "  rcl dx, 2",
        "  les di, farptr",
        "  dec count",
        "  ret",
        "count db 3",
        "farptr dw 0, 0",
        "table_end:",
    });
    ASSERT_TRUE(a->errors.empty()) << a->errors[0];
    // The code takes 23 bytes from 100h, so count is at 117h, farptr at 118h and table_end at
    // 11Ch, as the operands show.
    EXPECT_EQ(hex_bytes(a->bytes),
              "81 C3 1C 01 3C 41 F7 07 05 00 D1 D2 D1 D2 C4 3E 18 01 FE 0E 17 01 C3 03 00 00 00 00");
    // Only the code is decoded; the data behind it would read as instructions.
    EXPECT_EQ(ndisasm(std::vector<uint8_t>(a->bytes.begin(), a->bytes.begin() + 23)),
              (std::vector<std::string>{"add bx,0x11c", "cmp al,0x41", "test word [bx],0x5", "rcl dx,1", "rcl dx,1",
                                        "les di,[0x118]", "dec byte [0x117]", "ret"}));
}

TEST(ArithmeticAssembly, FirstWrongOperandEndsTheCompilation)
{
    auto a = assemble_lines({
        "org 100h",
        "  add ax, 1",
        "  add al, bx",
        "  shl ax, dx",
    });
    ASSERT_EQ(a->errors.size(), 2u);
    EXPECT_NE(a->errors[0].find("Wrong parameters: ADD  al, bx"), std::string::npos) << a->errors[0];
    EXPECT_NE(a->errors[1].find("8 bit and 16 bit Register"), std::string::npos) << a->errors[1];
    EXPECT_EQ(a->errors[0].substr(0, 4), "(3) ");
}

}  // namespace
