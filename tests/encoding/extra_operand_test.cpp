// A third operand on a two-operand instruction is refused, never dropped: the line used to be
// assembled as if it were not there. The refusal shows the operand; no explanation misreads it
// as an undefined name.
#include <gtest/gtest.h>

#include "support/assemble.h"

namespace {

struct Case {
    const char* line;
    const char* error;  // the start of the first error; "" when the line assembles
};

const Case kCases[] = {
    {"MOV AH, 3Eh, 5", "(1) Wrong parameters: MOV  AH, 3Eh, 5"},
    {"MOV AX, [BX], 3", "(1) Wrong parameters: MOV  AX, [BX], 3"},
    {"ADD AX, 1, 2", "(1) Wrong parameters: ADD  AX, 1, 2"},
    {"XCHG AX, BX, CX", "(1) Wrong parameters: XCHG  AX, BX, CX"},
    {"SHL AX, 1, 2", "(1) Wrong parameters: SHL  AX, 1, 2"},
    {"LEA SI, [BX], 2", "(1) Wrong parameters: LEA  SI, [BX], 2"},
    {"IN AL, 60h, 3", "(1) IN AL, 60h, 3 - "},
    // A comma inside quotes is no separator, and trailing commas add no operand.
    {"MOV AL, ','", ""},
    {"MOV AX, 1 , ,", ""},
};

TEST(ExtraOperand, IsRefusedNotDropped)
{
    for (const Case& c : kCases) {
        const auto a = assemble_lines({c.line, "RET"});
        if (*c.error == '\0') {
            EXPECT_TRUE(a->errors.empty()) << c.line << ": " << testing::PrintToString(a->errors);
            continue;
        }
        ASSERT_FALSE(a->errors.empty()) << c.line;
        EXPECT_EQ(a->errors[0].rfind(c.error, 0), 0u) << c.line << ": " << a->errors[0];
        for (const std::string& e : a->errors)
            EXPECT_EQ(e.find("undefined variable"), std::string::npos) << c.line << ": " << e;
    }
}

}  // namespace
