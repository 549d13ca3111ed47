/*
 * Drives the encoders whose bytes hardly depend on operands: no-operand mnemonics, repeat
 * prefixes, returns and interrupts. The first two return a bool, and false must leave the output
 * empty so that something else can take the line. compile_RET and compile_INT return nothing, so
 * success or refusal is read from the bytes, the errors and st.compiling. The last test lets the
 * output of several calls pile up and has ndisasm read it back as one stream.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "encoder_fixture.h"
#include "encoding/dispatch.h"
#include "encoding/fixed_form.h"
#include "encoding/operand_text.h"
#include "support/ndisasm.h"

namespace {

using FixedForm = EncoderFixture;

std::string lower(std::string s)
{
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // cast.
    for (auto& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Turns NOP into Nop. The text must not be empty, since its first character is overwritten.
std::string capitalised(const std::string& s)
{
    std::string r = lower(s);
    r[0] = char(std::toupper(static_cast<unsigned char>(r[0])));
    return r;
}

// The refusal tests reuse this pair and put the expected error message in bytes.
struct Encoding {
    const char* line;
    const char* bytes;
};

TEST_F(FixedForm, NoOperandMnemonicsEmitTheirBytesInAnyCase)
{
    const Encoding cases[] = {
        {"NOP", "90"},   {"AAA", "37"},   {"AAD", "D5 0A"}, {"AAM", "D4 0A"}, {"AAS", "3F"},   {"CBW", "98"},
        {"CLC", "F8"},   {"CLD", "FC"},   {"CLI", "FA"},    {"CMC", "F5"},    {"CMPSB", "A6"}, {"CMPSW", "A7"},
        {"DAA", "27"},   {"DAS", "2F"},   {"HLT", "F4"},    {"INTO", "CE"},   {"IRET", "CF"},  {"LAHF", "9F"},
        {"LODSB", "AC"}, {"LODSW", "AD"}, {"MOVSB", "A4"},  {"MOVSW", "A5"},  {"CWD", "99"},   {"PUSHA", "60"},
        {"POPA", "61"},  {"POPF", "9D"},  {"PUSHF", "9C"},  {"SAHF", "9E"},   {"SCASB", "AE"}, {"SCASW", "AF"},
        {"STC", "F9"},   {"STD", "FD"},   {"STI", "FB"},    {"STOSB", "AA"},  {"STOSW", "AB"}, {"XLAT", "D7"},
        {"XLATB", "D7"},
    };
    for (const auto& c : cases) {
        for (const std::string& line : {std::string(c.line), lower(c.line), capitalised(c.line)}) {
            restart();
            ASSERT_TRUE(compile_NO_OPERAND(st, line)) << line;
            EXPECT_EQ(emitted_hex(), c.bytes) << line;
            EXPECT_EQ(st.location_counter, st.output_count) << line;
        }
    }
}

// The comparison takes in the whole line, so even a trailing blank in "NOP " makes it fail; blanks
// have to be removed beforehand.
TEST_F(FixedForm, NoOperandNeedsTheWholeLine)
{
    for (const char* line : {"NOP X", "NOP ", "LOCK", "WAIT", "ESC", "NOPE", "", "REP"}) {
        restart();
        EXPECT_FALSE(compile_NO_OPERAND(st, line)) << line;
        EXPECT_EQ(st.output_count, 0) << line;
        EXPECT_EQ(st.location_counter, 0) << line;
    }
}

// The driver passes the first four, five and six characters and the whole line, upper-cased.
bool offer_prefix(AsmState& st, const std::string& line)
{
    // Lines shorter than four characters are fine: substr from 0 stops at the end, so "RE" is
    // passed as it is in each argument.
    const std::string u = to_upper(line);
    return compile_REP_prefix(st, u.substr(0, 4), u.substr(0, 5), u.substr(0, 6), u);
}

// Only the prefix is encoded, and the rest of the line adds no bytes: "REP REP MOVSB" gives a
// single F3. The prefix must be a whole word, so REPEAT: and REPNEX are left alone.
TEST_F(FixedForm, RepeatPrefixesEmitOneByte)
{
    const Encoding cases[] = {
        {"REP", "F3"},         {"REP MOVSB", "F3"},   {"repe cmpsb", "F3"}, {"REPZ CMPSW", "F3"},    {"REPNE", "F2"},
        {"repnz scasb", "F2"}, {"REPNE SCASB", "F2"}, {"REPZ", "F3"},       {"REP REP MOVSB", "F3"}, {"REPNZ", "F2"},
    };
    for (const auto& c : cases) {
        restart();
        ASSERT_TRUE(offer_prefix(st, c.line)) << c.line;
        EXPECT_EQ(emitted_hex(), c.bytes) << c.line;
        EXPECT_EQ(st.location_counter, 1) << c.line;
    }
    for (const char* line : {"REPX", "REPEAT: NOP", "REPNEX MOVSB", "MOVSB", "RE"}) {
        restart();
        EXPECT_FALSE(offer_prefix(st, line)) << line;
        EXPECT_EQ(st.output_count, 0) << line;
    }
}

// The operand is an expression stored as a word, low byte first: 2+2 gives 04 00 and -2 gives FE
// FF. With an operand the near opcode changes from C3 to C2 and the far one from CB to CA.
TEST_F(FixedForm, ReturnForms)
{
    const Encoding cases[] = {
        {"RET", "C3"},
        {"ret", "C3"},
        {"RETN", "C3"},
        {"RETF", "CB"},
        {"RETF 4", "CA 04 00"},
        {"RET 0FFFFh", "C2 FF FF"},
        {"RET -2", "C2 FE FF"},
        {"RET WORD 4", "C2 04 00"},
        {"RETN 2+2", "C2 04 00"},
        {"retf   8", "CA 08 00"},
    };
    for (const auto& c : cases) {
        restart();
        compile_RET(st, c.line);
        EXPECT_EQ(emitted_hex(), c.bytes) << c.line;
        EXPECT_EQ(st.location_counter, st.output_count) << c.line;
        EXPECT_TRUE(errors().empty()) << c.line;
        EXPECT_TRUE(st.compiling) << c.line;
    }
}

TEST_F(FixedForm, ReturnInsideAFarProcedureIsFar)
{
    // Stands in for an open FAR procedure. It has to last through the restart() calls below, or
    // the later RET lines would come out near.
    st.proc_distance = "FAR";
    const Encoding cases[] = {{"RET", "CB"}, {"RET 6", "CA 06 00"}, {"RETN", "C3"}, {"RETF", "CB"}};
    for (const auto& c : cases) {
        restart();
        compile_RET(st, c.line);
        EXPECT_EQ(emitted_hex(), c.bytes) << c.line;
    }
    restart();
    compile_RET(st, "RET BYTE 4");
    // The message says RETF although the line says RET: the distance is settled before the operand
    // is refused.
    EXPECT_EQ(errors(), std::vector<std::string>{"Wrong parameters: RETF BYTE 4"});
}

// The message shows the mnemonic after its distance is settled, so RETN becomes RET, while the
// operand text keeps its blanks, as in "RETF  [BX]".
TEST_F(FixedForm, ReturnWithWrongOperandStopsTheCompilation)
{
    const Encoding cases[] = {
        {"RET BYTE 4", "Wrong parameters: RET BYTE 4"},
        {"RETN AX", "Wrong parameters: RET AX"},
        {"RETF  [BX]", "Wrong parameters: RETF  [BX]"},
    };
    for (const auto& c : cases) {
        restart();
        compile_RET(st, c.line);
        EXPECT_EQ(st.output_count, 0) << c.line;
        EXPECT_EQ(st.location_counter, 0) << c.line;
        EXPECT_FALSE(st.compiling) << c.line;
        EXPECT_EQ(errors(), std::vector<std::string>{c.bytes}) << c.line;
    }
}

// The short form CC depends on the value and not on the spelling, so 03h and 1+2 get it too. -1
// and 255 both end up as FF.
TEST_F(FixedForm, InterruptForms)
{
    const Encoding cases[] = {
        {"INT 3", "CC"},    {"INT 03h", "CC"},    {"INT 21h", "CD 21"},      {"INT -1", "CD FF"},
        {"int 0", "CD 00"}, {"INT 255", "CD FF"}, {"INT BYTE 10h", "CD 10"}, {"INT 1+2", "CC"},
    };
    for (const auto& c : cases) {
        restart();
        compile_INT(st, c.line);
        EXPECT_EQ(emitted_hex(), c.bytes) << c.line;
        EXPECT_EQ(st.location_counter, st.output_count) << c.line;
        EXPECT_TRUE(st.compiling) << c.line;
    }
}

// The number has to fit one byte, signed or unsigned, so 256 and -129 fall just outside. An
// explicit WORD is refused even though 21h would fit.
TEST_F(FixedForm, InterruptOutsideAByteStopsTheCompilation)
{
    const Encoding cases[] = {
        {"INT 256", "Wrong parameters: INT  256"},
        {"INT WORD 21h", "Wrong parameters: INT  WORD 21h"},
        {"INT AL", "Wrong parameters: INT  AL"},
        {"INT -129", "Wrong parameters: INT  -129"},
    };
    for (const auto& c : cases) {
        restart();
        compile_INT(st, c.line);
        EXPECT_EQ(st.output_count, 0) << c.line;
        EXPECT_EQ(st.location_counter, 0) << c.line;
        EXPECT_FALSE(st.compiling) << c.line;
        EXPECT_EQ(errors(), std::vector<std::string>{c.bytes}) << c.line;
    }
}

TEST_F(FixedForm, TranslatedMessagesAreUsed)
{
    st.translations.lang_exists = true;
    // Index 0 points at the first entry of translated. Only the fixed words of the message are
    // looked up; the source text after them stays as written.
    st.translations.english_index["Wrong parameters:"] = 0;
    st.translations.translated = {"Falsche Parameter:"};
    compile_INT(st, "INT 300");
    EXPECT_EQ(errors(), std::vector<std::string>{"Falsche Parameter: INT  300"});
}

TEST_F(FixedForm, NdisasmReadsTheFixedFormsBack)
{
    // There is no restart() between these calls, since the bytes must follow one another for the
    // decoder.
    for (const char* line : {"AAD", "XLAT", "IRET", "CWD"}) ASSERT_TRUE(compile_NO_OPERAND(st, line));
    compile_RET(st, "RETF 4");
    compile_RET(st, "RET -2");
    compile_INT(st, "INT 3");
    compile_INT(st, "INT 21h");
    const auto decoded = ndisasm(emitted());
    // An empty result is taken to mean that the tool is missing, so the test is skipped instead of
    // failing on such a machine.
    if (decoded.empty()) GTEST_SKIP() << "ndisasm is not available";
    EXPECT_EQ(ndisasm_text(emitted()), "aad; xlatb; iret; cwd; retf 0x4; ret 0xfffe; int3; int 0x21");
}

}  // namespace
