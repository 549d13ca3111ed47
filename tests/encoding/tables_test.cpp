/*
 * Checks the static encoding data: the opcode table with its lookups, the ModRM table, the jump
 * table and the list of shift mnemonics. load_encoding_tables hands out one shared object, which
 * lets tests compare entries by address. Opcode rows can be reached by their pattern text or by
 * mnemonic and operand kinds, and both ways must lead to the same row. Other tests here hold the
 * tables against one another or against the ModRM bit layout.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "encoding/encoding_tables.h"

namespace {

TEST(OpcodeTable, HoldsEveryLoadedRowOnce)
{
    const auto& table = load_encoding_tables().opcode_table;
    ASSERT_EQ(stored_opcode_rows().size(), 285u);
    // The table is the stored rows plus the added ones, so a row that is dropped or loaded twice
    // changes the count.
    ASSERT_EQ(table.size(), 285u + added_opcode_rows().size());
    std::set<std::string> patterns;
    for (const auto& e : table) {
        // insert reports false for a pattern already seen, which would leave one of the two rows
        // hidden from a lookup by text.
        EXPECT_TRUE(patterns.insert(e.pattern).second) << e.pattern;
        EXPECT_NE(e.pattern[0], '#');
        EXPECT_NE(e.pattern[0], '*');
        // An operand text that the parser does not recognise would show up as kUnknown.
        EXPECT_NE(e.operands.first, OperandKind::kUnknown) << e.pattern;
        EXPECT_NE(e.operands.second, OperandKind::kUnknown) << e.pattern;
    }
    // Repeated calls must return the same object, because pointers to its entries are kept and
    // compared.
    EXPECT_EQ(&load_encoding_tables(), &load_encoding_tables());
}

TEST(OpcodeTable, EntriesDecodeTheirEncodingWords)
{
    using K = OperandKind;
    // Spells out how a row is decoded. A kDigit row puts a fixed number into the middle bits of
    // the ModRM byte, such as 7 for SAR or 3 for DS. The kinds of reg_in_opcode add a register
    // number to the opcode byte instead. MOV AL,xb has a trailing word although its data is a
    // byte, because what follows the opcode is a 16-bit address.
    struct Case {
        const char* pattern;
        std::vector<uint8_t> opcode;
        RegInOpcode reg_in_opcode;
        ModRMField modrm;
        uint8_t digit;
        Trailing trailing;
        OperandKinds operands;
    } cases[] = {
        {"ADD eb,ib", {0x80}, RegInOpcode::kNone, ModRMField::kDigit, 0, Trailing::kIb, {K::kEb, K::kIb}},
        {"MOV rw,iw", {0xB8}, RegInOpcode::kWordRegister, ModRMField::kNone, 0, Trailing::kIw, {K::kRw, K::kIw}},
        {"MOV rb,ib", {0xB0}, RegInOpcode::kByteRegister, ModRMField::kNone, 0, Trailing::kIb, {K::kRb, K::kIb}},
        {"XCHG AX,rw", {0x90}, RegInOpcode::kLowDigit, ModRMField::kNone, 0, Trailing::kNone, {K::kAX, K::kRw}},
        {"AAD", {0xD5, 0x0A}, RegInOpcode::kNone, ModRMField::kNone, 0, Trailing::kNone, {}},
        {"INC rw", {0x40}, RegInOpcode::kWordRegister, ModRMField::kNone, 0, Trailing::kNone, {K::kRw}},
        {"SAR ew,CL", {0xD3}, RegInOpcode::kNone, ModRMField::kDigit, 7, Trailing::kNone, {K::kEw, K::kCL}},
        {"ROL eb,1", {0xD0}, RegInOpcode::kNone, ModRMField::kDigit, 0, Trailing::kNone, {K::kEb, K::kOne}},
        {"JMP cd", {0xEA}, RegInOpcode::kNone, ModRMField::kNone, 0, Trailing::kCd, {K::kCd}},
        {"TEST eb,ib", {0xF6}, RegInOpcode::kNone, ModRMField::kDigit, 0, Trailing::kIb, {K::kEb, K::kIb}},
        {"Fany", {}, RegInOpcode::kNone, ModRMField::kNone, 0, Trailing::kNone, {}},
        {"MOV AL,xb", {0xA0}, RegInOpcode::kNone, ModRMField::kNone, 0, Trailing::kIw, {K::kAL, K::kXb}},
        {"ADC rw,ew", {0x13}, RegInOpcode::kNone, ModRMField::kRegister, 0, Trailing::kNone, {K::kRw, K::kEw}},
        {"INT 3", {0xCC}, RegInOpcode::kNone, ModRMField::kNone, 0, Trailing::kNone, {K::kThree}},
        {"REPNE (prfix)", {0xF2}, RegInOpcode::kNone, ModRMField::kNone, 0, Trailing::kNone, {K::kNote}},
        {"MOV ew,DS", {0x8C}, RegInOpcode::kNone, ModRMField::kDigit, 3, Trailing::kNone, {K::kEw, K::kDS}},
        {"SEG SS", {0x36}, RegInOpcode::kNone, ModRMField::kNone, 0, Trailing::kNone, {K::kSS}},
        {"PUSH iw", {0x68}, RegInOpcode::kNone, ModRMField::kNone, 0, Trailing::kIw, {K::kIw}},
    };
    for (const auto& c : cases) {
        const int i = find_opcode_entry(c.pattern);
        // Stops before the index is used, since a missing pattern gives -1.
        ASSERT_GE(i, 0) << c.pattern;
        const OpcodeEntry& e = load_encoding_tables().opcode_table[i];
        EXPECT_EQ(e.pattern, c.pattern);
        // Only the first opcode_size bytes belong to the row, so the rest of the storage is left
        // out of the comparison.
        EXPECT_EQ(std::vector<uint8_t>(e.opcode.begin(), e.opcode.begin() + e.opcode_size), c.opcode) << c.pattern;
        EXPECT_EQ(e.reg_in_opcode, c.reg_in_opcode) << c.pattern;
        EXPECT_EQ(e.modrm, c.modrm) << c.pattern;
        // The digit has a meaning only when it fills the ModRM byte, so other rows do not pin its
        // value.
        if (c.modrm == ModRMField::kDigit) {
            EXPECT_EQ(e.digit, c.digit) << c.pattern;
        }
        EXPECT_EQ(e.trailing, c.trailing) << c.pattern;
        EXPECT_TRUE(e.operands == c.operands) << c.pattern;
        // Compares addresses, so an equal entry elsewhere would not pass.
        EXPECT_EQ(find_form(load_encoding_tables(), e.mnemonic, c.operands), &e) << c.pattern;
    }
}

TEST(OpcodeTable, FormsAreFoundByMnemonicInAnyCaseAndKinds)
{
    const EncodingTables& t = load_encoding_tables();
    EXPECT_EQ(find_form(t, "add", form_kinds("eb,rb"))->pattern, "ADD eb,rb");
    // A form the table does not have gives a null pointer, so callers must test the result before
    // using it.
    EXPECT_EQ(find_form(t, "TEST", form_kinds("ew,ib")), nullptr);
    EXPECT_EQ(find_form(t, "POP", {OperandKind::kCS}), nullptr);
    EXPECT_EQ(find_form(t, "NOPE"), nullptr);
    EXPECT_EQ(find_form(t, "NOP")->opcode[0], 0x90);
    // kinds_text reverses form_kinds, keeping the letter case used in the table's patterns.
    EXPECT_EQ(kinds_text(form_kinds("eb,CL")), "eb,CL");
    EXPECT_EQ(kinds_text(form_kinds("rw,m")), "rw,m");
    EXPECT_EQ(kinds_text({}), "");
    // The prefixes stand in the order ES, CS, SS, DS, the numbering of segment registers in an
    // instruction.
    EXPECT_EQ(t.segment_overrides, (std::array<uint8_t, 4>{0x26, 0x2E, 0x36, 0x3E}));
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
    for (const char* k : {"AX,rw", "rw,AX", "eb,rb", "rb,eb", "ew,rw", "rw,ew"})
        keys.push_back(std::string("XCHG ") + k);
    for (const char* k :
         {"AL,xb", "AX,xw", "xb,AL", "xw,AX", "eb,rb", "ew,rw", "rb,eb", "rw,ew", "ew,ES", "ew,CS", "ew,SS",
          "ew,DS", "ES,mw", "ES,rw", "SS,mw", "SS,rw", "DS,mw", "DS,rw", "rb,ib", "rw,iw", "eb,ib", "ew,iw"})
        keys.push_back(std::string("MOV ") + k);
    keys.insert(keys.end(), {"LEA rw,m", "LDS rw,ed", "LES rw,ed"});
    // Guards the list itself: 72 arithmetic keys, 8 for TEST, 16 with a single operand, 2 short
    // INC and DEC, 32 shifts, 6 for XCHG, 22 for MOV and 3 address loads make 161. A key added
    // above must raise this number.
    ASSERT_EQ(keys.size(), 161u);
    for (const auto& k : keys) EXPECT_GE(find_opcode_entry(k), 0) << k;
}

TEST(OpcodeTable, LookupIgnoresCaseAndKnowsNoExtraForms)
{
    EXPECT_EQ(find_opcode_entry("add eb,RB"), find_opcode_entry("ADD eb,rb"));
    // Needed beside the line above, since two failed lookups would also be equal at -1.
    EXPECT_GE(find_opcode_entry("add eb,RB"), 0);
    // A trailing blank is enough to miss, because the pattern is compared whole and not trimmed.
    for (const char* missing : {"TEST ew,ib", "SHL eb,ib", "ADD4S", "", "ADD eb,rb "})
        EXPECT_EQ(find_opcode_entry(missing), -1) << missing;
}

TEST(ModRM, TableFollowsItsRuleAndLooksUpByNames)
{
    const auto& t = load_encoding_tables();
    // An entry's index is row * 8 + reg, with row = mod * 8 + rm, and its byte is mod * 64 + reg *
    // 8 + rm. Row 31 is mod 3 with rm 7, so reg 0 there gives C0h + 7 = C7h.
    EXPECT_EQ(t.modrm_table[0 * 8 + 1], 0x08);
    EXPECT_EQ(t.modrm_table[31 * 8 + 7], 0xFF);
    EXPECT_EQ(t.modrm_table[31 * 8 + 0], 0xC7);
    struct Case {
        const char* reg;
        const char* pattern;
        uint8_t byte;
    } cases[] = {
        {"3", "ew=AX", 0xD8},
        {"AL", "[BP] + d8", 0x46},
        {"BX", "d16 (simple var)", 0x1E},
        {"DS", "[SI]", 0x1C},
        {"7", "eb=BH", 0xFF},
        {"si", "[BX + DI] + d16", 0xB1},
        {"", "[SI]", 0},
        {"AX", "", 0},
        {"IP", "[SI]", 0},
        {"AX", "[si]", 0},
        {"8", "[SI]", 0},
        {"CL", "ew=ZZ", 0},
    };
    // For example, "[BP] + d8" is mod 1 with rm 6, so AL with number 0 gives 40h + 6 = 46h.
    // Register names match in any case, but the address pattern must be spelled exactly. An
    // unknown name on either side gives 0, which is also the byte for reg 0 in row 0.
    for (const auto& c : cases) EXPECT_EQ(table_ea_byte(c.reg, c.pattern), c.byte) << c.reg << " " << c.pattern;
}

TEST(ModRM, RegFieldAndRowIndices)
{
    struct Case {
        const char* text;
        int index;
    } tab[] = {{"sp", 4}, {"ds", 3}, {"IP", -1}, {"AX", 0}, {"bh", 7}, {"5", 5}, {"8", -1}, {"es", 0}, {"", -1}};
    // Byte, word and segment registers share the numbers 0 to 7, and a digit in that range stands
    // for itself, so one function serves registers and the table's fixed digits.
    for (const auto& c : tab) EXPECT_EQ(getTabIndex(c.text), c.index) << c.text;

    struct Row {
        const char* name;
        int row;
    } rows[] = {{"[BX + SI]", 0}, {"d16 (simple var)", 6}, {"[BP] + d8", 14}, {"[BX] + d16", 23}, {"ew=AX", 24},
                {"eb=AL", 24},    {"eb=BH", 31},           {"ew=DI", 31},     {"[BX+SI]", -1},    {"[bx]", -1},
                {"", -1}};
    // Blanks and letter case count here. A byte and a word register with the same number share a
    // row, as AL and AX do in row 24, because the operand width is not part of the ModRM byte.
    for (const auto& r : rows) EXPECT_EQ(getRowIndex(r.name), r.row) << r.name;
}

TEST(JumpTable, ThirtySixDistinctMnemonics)
{
    const auto& t = load_encoding_tables();
    ASSERT_EQ(t.jump_mnemonics.size(), 36u);
    ASSERT_EQ(t.jump_opcodes.size(), 36u);
    // Counts distinct mnemonics and not opcodes, since several names share an opcode, such as JA
    // and JNBE.
    EXPECT_EQ(std::set<std::string>(t.jump_mnemonics.begin(), t.jump_mnemonics.end()).size(), 36u);
    // Searches the two parallel lists by hand, independently of jump_opcode. The -1 for a missing
    // name cannot equal any opcode byte.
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
        // Jumps are stored in the opcode table with a one-byte displacement, hence the " cb" in
        // the key.
        const int row = find_opcode_entry(t.jump_mnemonics[i] + " cb");
        ASSERT_GE(row, 0) << t.jump_mnemonics[i];
        EXPECT_EQ(t.opcode_table[row].opcode[0], t.jump_opcodes[i]) << t.jump_mnemonics[i];
        EXPECT_EQ(jump_opcode(t, t.jump_mnemonics[i]), t.jump_opcodes[i]) << t.jump_mnemonics[i];
    }
}

TEST(ShiftMnemonics, EightInAnyCase)
{
    for (const char* m : {"SHR", "shl", "Sar", "SAL", "ROR", "ROL", "RCR", "RCL"})
        EXPECT_TRUE(is_shift_mnemonic(m)) << m;
    // Neither a longer name nor a prefix of a shift mnemonic is accepted.
    for (const char* m : {"SHLD", "SH", "", "MOV"}) EXPECT_FALSE(is_shift_mnemonic(m)) << m;
}

}  // namespace
