// Every row of the opcode table is the one place its bytes come from: one instruction per row,
// assembled with the stored table and again with that row's opcode edited, must change by
// exactly the edit. A row no encoder reads, or a family that writes the byte itself, fails.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "encoder_fixture.h"
#include "encoding/dispatch.h"
#include "encoding/encoding_tables.h"
#include "encoding/operand_text.h"

namespace {

// One instruction that takes each row the encoders emit, by the row's pattern.
std::map<std::string, std::string> examples()
{
    std::map<std::string, std::string> lines;
    // The key must equal the row's pattern character for character, because both tests match rows
    // by it. emplace refuses a key that is already there, so a second example for one row fails
    // here instead of being dropped unnoticed.
    const auto add = [&](const std::string& pattern, const std::string& line) {
        EXPECT_TRUE(lines.emplace(pattern, line).second) << pattern;
    };
    // The operands steer each line to one row: AL and AX with an immediate reach the accumulator
    // forms, [SI] with CL or CX avoids them, and 1234h is too large for a signed byte, so it needs
    // iw rather than ib.
    for (const std::string m : {"ADD", "OR", "ADC", "SBB", "AND", "SUB", "XOR", "CMP", "TEST"}) {
        add(m + " AL,ib", m + " AL,1");
        add(m + " AX,iw", m + " AX,1234h");
        add(m + " eb,ib", m + " BYTE PTR [SI],1");
        add(m + " ew,iw", m + " WORD PTR [SI],1234h");
        // TEST has no form with a sign-extended byte immediate, so it gets no ew,ib example.
        if (m != "TEST") add(m + " ew,ib", m + " WORD PTR [SI],1");
        add(m + " eb,rb", m + " [SI],CL");
        add(m + " ew,rw", m + " [SI],CX");
        add(m + " rb,eb", m + " CL,[SI]");
        add(m + " rw,ew", m + " CX,[SI]");
    }
    for (const std::string m : {"NOT", "NEG", "MUL", "IMUL", "DIV", "IDIV", "INC", "DEC"}) {
        add(m + " eb", m + " BYTE PTR [SI]");
        add(m + " ew", m + " WORD PTR [SI]");
    }
    add("INC rw", "INC CX");
    add("DEC rw", "DEC CX");
    for (const std::string m : {"ROL", "ROR", "RCL", "RCR", "SHL", "SAL", "SHR", "SAR"}) {
        add(m + " eb,1", m + " BYTE PTR [SI],1");
        add(m + " ew,1", m + " WORD PTR [SI],1");
        add(m + " eb,CL", m + " BYTE PTR [SI],CL");
        add(m + " ew,CL", m + " WORD PTR [SI],CL");
    }
    for (const std::string& m : load_encoding_tables().jump_mnemonics) add(m + " cb", m + " $+0");
    for (const std::string s : {"ES", "CS", "SS", "DS"}) {
        add("MOV ew," + s, "MOV [SI]," + s);
        add("PUSH " + s, "PUSH " + s);
        // CS can be stored and pushed but not loaded, so no example moves or pops into it.
        if (s != "CS") {
            add("MOV " + s + ",mw", "MOV " + s + ",[SI]");
            add("MOV " + s + ",rw", "MOV " + s + ",CX");
            add("POP " + s, "POP " + s);
        }
    }
    for (const std::string p : {"REP", "REPE", "REPZ"}) add(p + " (prefix)", p);
    for (const std::string p : {"REPNE", "REPNZ"}) add(p + " (prfix)", p);
    for (const std::string m : {"AAA",   "AAD",   "AAM",   "AAS",   "CBW",   "CLC",  "CLD",   "CLI",   "CMC",   "CMPSB",
                                "CMPSW", "CWD",   "DAA",   "DAS",   "HLT",   "INTO", "IRET",  "LAHF",  "LODSB", "LODSW",
                                "MOVSB", "MOVSW", "NOP",   "POPF",  "PUSHF", "SAHF", "SCASB", "SCASW", "STC",   "STD",
                                "STI",   "STOSB", "STOSW", "XLATB", "RET",   "RETF", "PUSHA", "POPA"})
        add(m, m);
    // W, B and L are the symbols OpcodeRows defines. The value can choose the row: PUSH 1 fits a
    // signed byte and takes ib, while 1234h takes iw. SEG DS is paired with [BP] because an
    // address based on BP defaults to SS; with DS:[SI] no prefix byte would be written.
    const std::pair<const char*, const char*> others[] = {
        {"MOV AL,xb", "MOV AL,B"},
        {"MOV AX,xw", "MOV AX,W"},
        {"MOV xb,AL", "MOV B,AL"},
        {"MOV xw,AX", "MOV W,AX"},
        {"MOV eb,rb", "MOV [SI],CL"},
        {"MOV ew,rw", "MOV [SI],CX"},
        {"MOV rb,eb", "MOV CL,[SI]"},
        {"MOV rw,ew", "MOV CX,[SI]"},
        {"MOV rb,ib", "MOV CL,1"},
        {"MOV rw,iw", "MOV CX,1"},
        {"MOV eb,ib", "MOV BYTE PTR [SI],1"},
        {"MOV ew,iw", "MOV WORD PTR [SI],1"},
        {"LEA rw,m", "LEA CX,[SI]"},
        {"LDS rw,ed", "LDS CX,[SI]"},
        {"LES rw,ed", "LES CX,[SI]"},
        {"XCHG AX,rw", "XCHG AX,CX"},
        {"XCHG rw,AX", "XCHG CX,AX"},
        {"XCHG eb,rb", "XCHG [SI],CL"},
        {"XCHG rb,eb", "XCHG CL,[SI]"},
        {"XCHG ew,rw", "XCHG [SI],CX"},
        {"XCHG rw,ew", "XCHG CX,[SI]"},
        {"CALL cw", "CALL L"},
        {"CALL ew", "CALL [SI]"},
        {"CALL cd", "CALL 1234h:5678h"},
        {"CALL md", "CALL DWORD PTR [SI]"},
        {"JMP cb", "JMP SHORT L"},
        {"JMP cw", "JMP NEAR L"},
        {"JMP ew", "JMP [SI]"},
        {"JMP cd", "JMP 1234h:5678h"},
        {"JMP md", "JMP DWORD PTR [SI]"},
        {"IN AL,ib", "IN AL,60h"},
        {"IN AX,ib", "IN AX,60h"},
        {"IN AL,DX", "IN AL,DX"},
        {"IN AX,DX", "IN AX,DX"},
        {"OUT ib,AL", "OUT 60h,AL"},
        {"OUT ib,AX", "OUT 60h,AX"},
        {"OUT DX,AL", "OUT DX,AL"},
        {"OUT DX,AX", "OUT DX,AX"},
        {"INT 3", "INT 3"},
        {"INT ib", "INT 21h"},
        {"RET iw", "RET 2"},
        {"RETF iw", "RETF 2"},
        {"POP mw", "POP [SI]"},
        {"POP rw", "POP CX"},
        {"PUSH mw", "PUSH [SI]"},
        {"PUSH rw", "PUSH CX"},
        {"PUSH ib", "PUSH 1"},
        {"PUSH iw", "PUSH 1234h"},
        {"SEG ES", "MOV CX,ES:[SI]"},
        {"SEG CS", "MOV CX,CS:[SI]"},
        {"SEG SS", "MOV CX,SS:[SI]"},
        {"SEG DS", "MOV CX,DS:[BP]"},
    };
    for (const auto& [pattern, line] : others) add(pattern, line);
    return lines;
}

// The row with its first hex digit moved on by one: "77 cb" becomes "87 cb", "9r" becomes "Ar".
std::string edited_encoding(const std::string& encoding)
{
    const std::string digits = "0123456789ABCDEF";
    std::string edited = encoding;
    // The modulo wraps F to 0, so "F6" becomes "06". The encoding must start with an upper-case
    // hex digit: for any other character find returns npos, npos + 1 is 0, and the digit becomes 0
    // whatever it was.
    edited[0] = digits[(digits.find(encoding[0]) + 1) % 16];
    return edited;
}

// Assembles one line at a time against tables the caller chooses. The symbols are a word variable
// W, a byte variable B and a label L, which is marked by size -1.
struct OpcodeRows : EncoderFixture {
    OpcodeRows()
    {
        define("W", 0x0102, 2);
        define("B", 0x0104, 1);
        define("L", 0x0010, -1);
        start = 0;
    }

    // The driver's order: the dispatch, then the repeat prefixes and the no-operand forms.
    std::vector<uint8_t> assemble(const std::string& line, const EncodingTables& tables)
    {
        restart();
        st.tables = &tables;
        const std::string u = to_upper(line);
        // The chain stops at the first function that accepts the line. Taking substr from position
        // 0 is fine for short text: "REP" gives "REP" for all three lengths.
        if (!compile_instruction(st, line) &&
            !compile_REP_prefix(st, u.substr(0, 4), u.substr(0, 5), u.substr(0, 6), u))
            compile_NO_OPERAND(st, line);
        EXPECT_TRUE(errors().empty()) << line << ": " << (errors().empty() ? "" : errors()[0]);
        return emitted();
    }
};

TEST_F(OpcodeRows, EachEncodedRowHasAnExampleAndNoDocumentingRowHasOne)
{
    const auto lines = examples();
    size_t encoded = 0;
    for (const OpcodeEntry& e : load_encoding_tables().opcode_table) {
        const bool has_example = lines.count(e.pattern) == 1;
        EXPECT_EQ(has_example, e.use == RowUse::kEncoded) << e.pattern;
        encoded += e.use == RowUse::kEncoded;
    }
    // The loop above walks the table, so it cannot see an example whose pattern matches no row.
    // The count catches that, and also two encoded rows that share a pattern.
    EXPECT_EQ(lines.size(), encoded);
}

TEST_F(OpcodeRows, EditingARowChangesExactlyItsBytesInTheImage)
{
    std::vector<OpcodeRow> rows(stored_opcode_rows().begin(), stored_opcode_rows().end());
    rows.insert(rows.end(), added_opcode_rows().begin(), added_opcode_rows().end());
    for (const auto& [pattern, line] : examples()) {
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const OpcodeRow& r) { return pattern == r.pattern; });
        ASSERT_NE(row, rows.end()) << pattern;
        // Declared before the rows and tables that are built from it, so its characters outlive
        // both.
        const std::string edited = edited_encoding(row->encoding);
        std::vector<OpcodeRow> edited_rows = rows;
        edited_rows[size_t(row - rows.begin())].encoding = edited.c_str();
        const EncodingTables edited_tables = build_encoding_tables(edited_rows);

        const std::vector<uint8_t> before = assemble(line, load_encoding_tables());
        const std::vector<uint8_t> after = assemble(line, edited_tables);
        ASSERT_EQ(before.size(), after.size()) << line;
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] == after[i]) continue;
            ++changed;
            // The cast back to a byte makes a wrapped digit count as the same edit: 06h - F6h is
            // -F0h, which is 10h as uint8_t.
            EXPECT_EQ(uint8_t(after[i] - before[i]), 0x10) << line << " byte " << i;
        }
        // A line can draw on several rows, as MOV CX,ES:[SI] does on SEG ES and MOV rw,ew. If no
        // byte moved, the edited row was not among them.
        EXPECT_GE(changed, 1) << pattern << ": " << line << " does not read its row";
    }
    // st.tables still holds the address of the last edited_tables, which was destroyed with its
    // loop iteration, so it is pointed back at the stored tables.
    st.tables = &load_encoding_tables();
}

}  // namespace
