#include <gtest/gtest.h>

#include <set>

#include "encoding/encoding_tables.h"

namespace {

TEST(OpcodeTable, HoldsEveryLoadedRowOnce)
{
    const auto& table = load_encoding_tables().opcode_table;
    ASSERT_EQ(table.size(), 285u);
    std::set<std::string> patterns;
    for (const auto& e : table) {
        EXPECT_TRUE(patterns.insert(e.pattern).second) << e.pattern;
        EXPECT_NE(e.pattern[0], '#');
        EXPECT_NE(e.pattern[0], '*');
    }
    EXPECT_EQ(&load_encoding_tables(), &load_encoding_tables());
}

TEST(OpcodeTable, EntriesSplitTheirEncodingWords)
{
    struct Case {
        const char* pattern;
        const char* first_byte;
        bool reg_in_opcode;
        const char* operand_code;
        const char* immediate_code;
    } cases[] = {
        {"ADD eb,ib", "80", false, "/0", "ib"}, {"MOV rw,iw", "B8", true, "rw", "iw"},
        {"XCHG AX,rw", "9r", false, "", ""},    {"AAD", "D5", false, "0A", ""},
        {"INC rw", "40", true, "rw", ""},       {"SAR ew,CL", "D3", false, "/7", ""},
        {"JMP cd", "EA", false, "cd", ""},      {"TEST eb,ib", "F6", false, "/0", "ib"},
        {"Fany", "", false, "", ""},            {"MOV AL,xb", "A0", false, "iw", ""},
    };
    for (const auto& c : cases) {
        const int i = find_opcode_entry(c.pattern);
        ASSERT_GE(i, 0) << c.pattern;
        const OpcodeEntry& e = load_encoding_tables().opcode_table[i];
        EXPECT_EQ(e.pattern, c.pattern);
        EXPECT_EQ(e.first_byte, c.first_byte) << c.pattern;
        EXPECT_EQ(e.reg_in_opcode, c.reg_in_opcode) << c.pattern;
        EXPECT_EQ(e.operand_code, c.operand_code) << c.pattern;
        EXPECT_EQ(e.immediate_code, c.immediate_code) << c.pattern;
    }
}

// Every key that the encoders build must be in the table.
TEST(OpcodeTable, HasEveryPatternTheEncodersAskFor)
{
    std::vector<std::string> keys;
    for (const char* m : {"ADD", "OR", "ADC", "SBB", "AND", "SUB", "XOR", "CMP"})
        for (const char* k : {"eb,rb", "ew,rw", "rb,eb", "rw,ew", "AL,ib", "AX,iw", "eb,ib", "ew,iw", "ew,ib"})
            keys.push_back(std::string(m) + " " + k);
    for (const char* k : {"AL,ib", "AX,iw", "eb,ib", "ew,iw", "eb,rb", "rb,eb", "ew,rw", "rw,ew"})
        keys.push_back(std::string("TEST ") + k);
    for (const char* m : {"NOT", "NEG", "MUL", "IMUL", "DIV", "IDIV", "INC", "DEC"})
        for (const char* k : {"eb", "ew"}) keys.push_back(std::string(m) + " " + k);
    keys.insert(keys.end(), {"INC rw", "DEC rw"});
    for (const char* m : {"ROL", "ROR", "RCL", "RCR", "SHL", "SAL", "SHR", "SAR"})
        for (const char* k : {"eb,1", "ew,1", "eb,CL", "ew,CL"}) keys.push_back(std::string(m) + " " + k);
    for (const char* k : {"AX,rw", "rw,AX", "eb,rb", "rb,eb", "ew,rw", "rw,ew"}) keys.push_back(std::string("XCHG ") + k);
    for (const char* k : {"AL,xb", "AX,xw", "xb,AL", "xw,AX", "eb,rb", "ew,rw", "rb,eb", "rw,ew", "ew,ES", "ew,CS",
                          "ew,SS", "ew,DS", "ES,mw", "ES,rw", "SS,mw", "SS,rw", "DS,mw", "DS,rw", "rb,ib", "rw,iw",
                          "eb,ib", "ew,iw"})
        keys.push_back(std::string("MOV ") + k);
    keys.insert(keys.end(), {"LEA rw,m", "LDS rw,ed", "LES rw,ed"});
    ASSERT_EQ(keys.size(), 161u);
    for (const auto& k : keys) EXPECT_GE(find_opcode_entry(k), 0) << k;
}

TEST(OpcodeTable, LookupIgnoresCaseAndKnowsNoExtraForms)
{
    EXPECT_EQ(find_opcode_entry("add eb,RB"), find_opcode_entry("ADD eb,rb"));
    EXPECT_GE(find_opcode_entry("add eb,RB"), 0);
    for (const char* missing : {"TEST ew,ib", "PUSH iw", "SHL eb,ib", "ADD4S", "", "ADD eb,rb "})
        EXPECT_EQ(find_opcode_entry(missing), -1) << missing;
}

TEST(ModRM, TableFollowsItsRuleAndLooksUpByNames)
{
    const auto& t = load_encoding_tables();
    EXPECT_EQ(t.modrm_table[0 * 8 + 1], 0x08);
    EXPECT_EQ(t.modrm_table[31 * 8 + 7], 0xFF);
    EXPECT_EQ(t.modrm_table[31 * 8 + 0], 0xC7);
    struct Case {
        const char* reg;
        const char* pattern;
        uint8_t byte;
    } cases[] = {
        {"3", "ew=AX", 0xD8},    {"AL", "[BP] + d8", 0x46}, {"BX", "d16 (simple var)", 0x1E},
        {"DS", "[SI]", 0x1C},    {"7", "eb=BH", 0xFF},      {"si", "[BX + DI] + d16", 0xB1},
        {"", "[SI]", 0},         {"AX", "", 0},             {"IP", "[SI]", 0},
        {"AX", "[si]", 0},       {"8", "[SI]", 0},          {"CL", "ew=ZZ", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(getTableEA_byte(c.reg, c.pattern), c.byte) << c.reg << " " << c.pattern;
}

TEST(ModRM, RegFieldAndRowIndices)
{
    struct Case {
        const char* text;
        int index;
    } tab[] = {{"sp", 4}, {"ds", 3}, {"IP", -1}, {"AX", 0}, {"bh", 7}, {"5", 5}, {"8", -1}, {"es", 0}, {"", -1}};
    for (const auto& c : tab) EXPECT_EQ(getTabIndex(c.text), c.index) << c.text;

    struct Row {
        const char* name;
        int row;
    } rows[] = {{"[BX + SI]", 0},       {"d16 (simple var)", 6}, {"[BP] + d8", 14}, {"[BX] + d16", 23},
                {"ew=AX", 24},          {"eb=AL", 24},           {"eb=BH", 31},     {"ew=DI", 31},
                {"[BX+SI]", -1},        {"[bx]", -1},            {"", -1}};
    for (const auto& r : rows) EXPECT_EQ(getRowIndex(r.name), r.row) << r.name;
}

TEST(JumpTable, ThirtySixDistinctMnemonics)
{
    const auto& t = load_encoding_tables();
    ASSERT_EQ(t.jump_mnemonics.size(), 36u);
    ASSERT_EQ(t.jump_opcodes.size(), 36u);
    EXPECT_EQ(std::set<std::string>(t.jump_mnemonics.begin(), t.jump_mnemonics.end()).size(), 36u);
    auto opcode = [&](const std::string& m) {
        for (size_t i = 0; i < t.jump_mnemonics.size(); ++i)
            if (t.jump_mnemonics[i] == m) return int(t.jump_opcodes[i]);
        return -1;
    };
    EXPECT_EQ(opcode("JA"), 0x77);
    EXPECT_EQ(opcode("JCXZ"), 0xE3);
    EXPECT_EQ(opcode("JNLE"), 0x7F);
    EXPECT_EQ(opcode("JPO"), 0x7B);
    EXPECT_EQ(opcode("LOOPNZ"), 0xE0);
    EXPECT_EQ(opcode("LOOPZ"), 0xE1);
    // Every conditional jump and loop of the opcode table agrees with the jump table.
    for (size_t i = 0; i < t.jump_mnemonics.size(); ++i) {
        const int row = find_opcode_entry(t.jump_mnemonics[i] + " cb");
        ASSERT_GE(row, 0) << t.jump_mnemonics[i];
        EXPECT_EQ(std::stoi(t.opcode_table[row].first_byte, nullptr, 16), t.jump_opcodes[i]) << t.jump_mnemonics[i];
    }
}

TEST(ShiftMnemonics, EightInAnyCase)
{
    for (const char* m : {"SHR", "shl", "Sar", "SAL", "ROR", "ROL", "RCR", "RCL"}) EXPECT_TRUE(is_shift_mnemonic(m)) << m;
    for (const char* m : {"SHLD", "SH", "", "MOV"}) EXPECT_FALSE(is_shift_mnemonic(m)) << m;
}

}  // namespace
