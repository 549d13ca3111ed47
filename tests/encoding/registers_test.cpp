/*
 * Checks that register names map to their numbers in instruction encoding order, in any letter
 * case, and that a name of another register class gives -1.
 */
#include <gtest/gtest.h>

#include "encoding/operand_text.h"
#include "encoding/registers.h"

namespace {

TEST(Registers, IndexInEncodingOrderIgnoringCase)
{
    const char* reg8[] = {"AL", "cl", "Dl", "BL", "AH", "CH", "DH", "bh"};
    const char* reg16[] = {"AX", "CX", "DX", "BX", "SP", "BP", "si", "DI"};
    const char* sreg[] = {"ES", "CS", "SS", "ds"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(reg8_index(reg8[i]), i);
        EXPECT_EQ(reg16_index(reg16[i]), i);
        EXPECT_EQ(reg8_index(reg16[i]), -1);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sreg_index(sreg[i]), i);
    // Matching is exact: nothing is trimmed, unwrapped from brackets or matched by prefix.
    for (const char* text : {"", "A", " AX", "AX ", "AXX", "[AX]", "EAX", "IP"}) {
        EXPECT_EQ(reg16_index(text), -1) << text;
        EXPECT_EQ(reg8_index(text), -1) << text;
        EXPECT_EQ(sreg_index(text), -1) << text;
    }
}

TEST(Registers, BaseAndIndexRegisters)
{
    for (const char* text : {"BX", "si", "Di", "bp"}) EXPECT_TRUE(is_base_index_register(text)) << text;
    // SP is a 16-bit register, but 8086 addressing cannot use it as a base or index.
    for (const char* text : {"AX", "SP", "BX ", "", "BPX"}) EXPECT_FALSE(is_base_index_register(text)) << text;
}

}  // namespace
