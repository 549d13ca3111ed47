// The form matcher: which form of a preference list the operands fit, what part each operand
// plays in the chosen form, and that a form the table gains is taken without other code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoder_fixture.h"
#include "encoding/arithmetic.h"
#include "encoding/encoding_tables.h"
#include "encoding/form_matcher.h"
#include "encoding/opcode_rows.h"

namespace {

// "AL,xb|rb,eb" as a preference list.
std::vector<OperandKinds> forms(const std::string& list)
{
    std::vector<OperandKinds> kinds;
    for (size_t begin = 0; begin <= list.size();) {
        const size_t end = std::min(list.find('|', begin), list.size());
        kinds.push_back(operand_kinds(std::string_view(list).substr(begin, end - begin)));
        begin = end + 1;
    }
    return kinds;
}

struct FormMatcher : EncoderFixture {
    FormMatcher()
    {
        define("W", 0x0102, 2);
        define("B", 0x0104, 1);
        define("SEGA", 0x0010, -5);
        st.segment_names = {"SEGA"};
    }

    // The kinds of the chosen form, "" when none fits.
    std::string chosen(const char* mnemonic, const char* list, const std::string& a, const std::string& b)
    {
        const std::optional<FormMatch> m = match_form(st, mnemonic, {a, b}, forms(list));
        return m ? kinds_text(m->kinds) : "";
    }
};

std::string text(const std::string* operand)
{
    return operand ? *operand : "-";
}

struct ChoiceCase {
    const char* mnemonic;
    const char* forms;
    const char* a;
    const char* b;
    const char* chosen;
};

TEST_F(FormMatcher, TheFirstFormOfTheListThatTheTableHoldsAndTheOperandsFitIsChosen)
{
    const ChoiceCase cases[] = {
        // The list's order decides between forms that both fit.
        {"ADD", "rb,eb|eb,rb", "AL", "BL", "rb,eb"},
        {"ADD", "eb,rb|rb,eb", "AL", "BL", "eb,rb"},
        {"INC", "eb|rw|ew", "[BX]", "", "eb"},
        {"INC", "eb|rw|ew", "WORD PTR [BX]", "", "ew"},
        {"INC", "eb|rw|ew", "CX", "", "rw"},
        // A form the table lacks for the mnemonic is passed over.
        {"NEG", "eb|rw|ew", "CX", "", "ew"},
        {"TEST", "ew,ib|ew,iw", "CX", "1", "ew,iw"},
        {"MOV", "CS,rw", "CS", "AX", ""},
        {"FOO", "eb", "AL", "", ""},
        // Beside a word operand an immediate byte is sign-extended.
        {"ADD", "ew,ib|ew,iw", "CX", "0FFFFh", "ew,ib"},
        {"ADD", "ew,ib|ew,iw", "CX", "-128", "ew,ib"},
        {"ADD", "ew,ib|ew,iw", "CX", "255", "ew,iw"},
        {"ADD", "eb,ib", "CL", "255", "eb,ib"},
        {"ADD", "eb,ib", "CL", "256", ""},
        // A segment's value is a word the loader relocates, never a byte.
        {"ADD", "AL,ib|ew,ib|ew,iw", "AL", "SEGA", ""},
        {"ADD", "ew,ib|ew,iw", "CX", "SEGA", "ew,iw"},
        // A direct variable of the accumulator's size, or of none.
        {"MOV", "AL,xb|rb,eb", "al", "B", "AL,xb"},
        {"MOV", "AL,xb|rb,eb", "AL", "[1234h]", "AL,xb"},
        {"MOV", "AL,xb|rb,eb", "AL", "W", ""},
        {"MOV", "AX,xw|rw,ew", "AX", "B", ""},
        {"MOV", "xw,AX", "W", "ax", "xw,AX"},
        {"MOV", "AL,xb|rb,eb", "AL", "B[SI]", "rb,eb"},
        // Segment registers, and memory without a register for them.
        {"MOV", "DS,mw|DS,rw", "ds", "AX", "DS,rw"},
        {"MOV", "DS,mw|DS,rw", "DS", "[BX]", "DS,mw"},
        {"MOV", "DS,mw|DS,rw", "DS", "AL", ""},
        {"MOV", "ew,ES|ew,DS|ew,rw", "[BX]", "ds", "ew,DS"},
        // A shift count is any immediate byte; the by-one form is repeated for it.
        {"SHL", "ew,CL|ew,1", "AX", "cl", "ew,CL"},
        {"SHL", "ew,CL|ew,1", "AX", "5", "ew,1"},
        {"SHL", "ew,CL|ew,1", "AX", "DX", ""},
        {"XCHG", "AX,rw|rw,AX", "CX", "AX", "rw,AX"},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(chosen(c.mnemonic, c.forms, c.a, c.b), c.chosen) << c.mnemonic << " " << c.a << "," << c.b;
}

struct PartsCase {
    const char* mnemonic;
    const char* form;
    const char* a;
    const char* b;
    const char* ea;
    const char* reg_field;
    const char* memory;
    const char* value;
};

TEST_F(FormMatcher, TheKindsSayWhichOperandPlaysEachPart)
{
    const PartsCase cases[] = {
        {"ADD", "rb,eb", "CL", "[SI]", "[SI]", "CL", "[SI]", "-"},
        {"ADD", "eb,rb", "[SI]", "CL", "[SI]", "CL", "[SI]", "-"},
        {"ADD", "eb,ib", "[SI]", "1", "[SI]", "-", "[SI]", "1"},
        {"ADD", "AX,iw", "AX", "300", "-", "-", "-", "300"},
        {"MOV", "AL,xb", "AL", "B", "-", "-", "B", "B"},
        {"MOV", "DS,rw", "DS", "AX", "AX", "-", "-", "-"},
        {"MOV", "DS,mw", "DS", "[BX]", "[BX]", "-", "[BX]", "-"},
        {"MOV", "ew,ES", "[BX]", "ES", "[BX]", "-", "[BX]", "-"},
        {"MOV", "rb,ib", "CL", "7", "-", "-", "-", "7"},
        {"XCHG", "rw,AX", "CX", "AX", "-", "-", "-", "CX"},
        {"INC", "rw", "CX", "", "-", "-", "-", "-"},
        {"SHL", "ew,1", "[SI]", "3", "[SI]", "-", "[SI]", "3"},
    };
    for (const PartsCase& c : cases) {
        const std::string a = c.a, b = c.b;
        const std::optional<FormMatch> m = match_form(st, c.mnemonic, {a, b}, forms(c.form));
        ASSERT_TRUE(m) << c.mnemonic << " " << c.a << "," << c.b;
        EXPECT_EQ(text(m->ea), c.ea) << c.mnemonic << " " << c.form;
        EXPECT_EQ(text(m->reg_field), c.reg_field) << c.mnemonic << " " << c.form;
        EXPECT_EQ(text(m->memory), c.memory) << c.mnemonic << " " << c.form;
        EXPECT_EQ(text(m->value), c.value) << c.mnemonic << " " << c.form;
    }
}

TEST_F(FormMatcher, AFormTheTableGainsIsTakenByItsFamily)
{
    encode([](EncodingContext& s, const std::string& l) { compile_ALU(s, l, "TEST"); }, "TEST CX,1");
    EXPECT_EQ(emitted_hex(), "F7 C1 01 00");

    // One row more and TEST takes the shorter form, with no other change (the row is made up).
    std::vector<OpcodeRow> rows(stored_opcode_rows().begin(), stored_opcode_rows().end());
    rows.insert(rows.end(), added_opcode_rows().begin(), added_opcode_rows().end());
    rows.push_back({"TEST ew,ib", "83 /0 ib"});
    const EncodingTables gained = build_encoding_tables(rows);
    st.tables = &gained;
    encode([](EncodingContext& s, const std::string& l) { compile_ALU(s, l, "TEST"); }, "TEST CX,1");
    EXPECT_EQ(emitted_hex(), "83 C1 01");
    EXPECT_TRUE(errors().empty());
    st.tables = &load_encoding_tables();
}

}  // namespace
