// The no-operand instructions, the repeat prefixes, RET and INT.
#include "encoding/fixed_form.h"

#include <array>

#include "encoding/dispatch.h"
#include "encoding/encoding_context.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/table_engine.h"
#include "numbers/literals.h"

namespace {

// The instructions written without operands; each takes the table row of the same name but
// XLAT, which is XLATB (XLAT mb names the table operand, which this form leaves out).
struct NoOperandForm {
    std::string_view mnemonic;
    std::string_view row;
};

// The count has to match the rows: a larger one would leave empty entries at the end, and
// fixed_form_mnemonics would hand out empty names.
constexpr std::array<NoOperandForm, 37> kNoOperandForms = {{
    {"NOP", "NOP"},     {"AAA", "AAA"},     {"AAD", "AAD"},   {"AAM", "AAM"},     {"AAS", "AAS"},
    {"CBW", "CBW"},     {"CLC", "CLC"},     {"CLD", "CLD"},   {"CLI", "CLI"},     {"CMC", "CMC"},
    {"CMPSB", "CMPSB"}, {"CMPSW", "CMPSW"}, {"DAA", "DAA"},   {"DAS", "DAS"},     {"HLT", "HLT"},
    {"INTO", "INTO"},   {"IRET", "IRET"},   {"LAHF", "LAHF"}, {"LODSB", "LODSB"}, {"LODSW", "LODSW"},
    {"MOVSB", "MOVSB"}, {"MOVSW", "MOVSW"}, {"CWD", "CWD"},   {"PUSHA", "PUSHA"}, {"POPA", "POPA"},
    {"POPF", "POPF"},   {"PUSHF", "PUSHF"}, {"SAHF", "SAHF"}, {"SCASB", "SCASB"}, {"SCASW", "SCASW"},
    {"STC", "STC"},     {"STD", "STD"},     {"STI", "STI"},   {"STOSB", "STOSB"}, {"STOSW", "STOSW"},
    {"XLAT", "XLATB"},  {"XLATB", "XLATB"},
}};

// The prefix is recognised alone on its line or followed by a blank; its row carries a note.
constexpr std::array<std::string_view, 5> kRepeatPrefixes = {"REP", "REPE", "REPZ", "REPNE", "REPNZ"};

}  // namespace

namespace {
template <typename Bytes>
void emit_all(EncodingContext& st, const Bytes& bytes)
{
    // The whole size is added before the first byte goes out, so after the call the counter stands
    // just past the instruction; note_displacement_fixup subtracts from that to find the start.
    st.location_counter += static_cast<int32_t>(bytes.size());
    for (uint8_t b : bytes) emit_byte(st, b);
}
}  // namespace

void emit_instruction(EncodingContext& st, const std::vector<uint8_t>& bytes)
{
    emit_all(st, bytes);
}
void emit_instruction(EncodingContext& st, std::initializer_list<uint8_t> bytes)
{
    emit_all(st, bytes);
}

void refuse_line(EncodingContext& st, const std::string& message)
{
    addErr(st, st.current_line, message);
    st.compiling = false;
}

// The parameter is 32 bits wide so that 65535 is refused and not taken for -1; a caller that
// counts in 16 bits wraps the value first, as fixup_value does.
bool fits_signed_byte(int32_t value)
{
    return value >= -128 && value <= 127;
}

// Compares the whole line, so a mnemonic followed by anything else matches no entry; false means
// that nothing was emitted or reported.
bool compile_NO_OPERAND(EncodingContext& st, const std::string& line)
{
    for (const auto& form : kNoOperandForms) {
        if (equals_ignore_case(line, form.mnemonic)) {
            emit_form(st, form.row);
            return true;
        }
    }
    return false;
}

std::vector<std::string> fixed_form_mnemonics()
{
    std::vector<std::string> names;
    for (const auto& form : kNoOperandForms) names.emplace_back(form.mnemonic);
    for (std::string_view prefix : kRepeatPrefixes) names.emplace_back(prefix);
    return names;
}

// L4, L5 and L6 are compared with a prefix plus one blank, so the one used must be a character
// longer than the name. For "REPE MOVSB" an L4 of "REPE" differs from "REP ", and an L5 of "REPE "
// matches. The comparison is case-sensitive, unlike compile_NO_OPERAND.
bool compile_REP_prefix(EncodingContext& st, const std::string& L4, const std::string& L5, const std::string& L6,
                        const std::string& whole)
{
    for (std::string_view prefix : kRepeatPrefixes) {
        const std::string name(prefix);
        const std::string& head = name.size() == 3 ? L4 : name.size() == 4 ? L5 : L6;
        if (whole == name || head == name + " ") {
            emit_form(st, prefix, {OperandKind::kNote});
            return true;
        }
    }
    return false;
}

void compile_RET(EncodingContext& st, const std::string& line)
{
    // The mnemonic must start the line, since a leading blank would leave M empty. Without a
    // blank, substr takes the whole line.
    const size_t blank = line.find(' ');
    std::string M = to_upper(line.substr(0, blank));
    const std::string after_word = blank == std::string::npos ? "" : line.substr(blank);
    const std::string operand = trim(after_word);

    // RETN stays near even in a FAR procedure: the else keeps the RET it has just become from
    // turning into RETF.
    if (M == "RETN") M = "RET";
    else if (M == "RET" && st.proc_distance == "FAR") M = "RETF";

    if (operand.empty()) {
        emit_form(st, M);
        return;
    }
    if (!is_immediate_word(st, operand)) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + M + after_word);
        return;
    }
    const int16_t v = evalExpr(st, operand);
    // The low byte goes first: RET 260 passes 4, then 1.
    emit_form(st, M, {OperandKind::kIw}, {get_low_byte(v), get_high_byte(v)});
}

void compile_INT(EncodingContext& st, const std::string& line)
{
    // The size test keeps substr from throwing on a line shorter than the mnemonic.
    const std::string after_mnemonic = line.size() > 3 ? line.substr(3) : "";
    const std::string operand = trim(after_mnemonic);
    if (!is_immediate_byte(st, operand)) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " INT " + after_mnemonic);
        return;
    }
    const uint8_t n = to_unsigned_byte(evalExpr(st, operand));
    // The form is chosen by value, not spelling: 3 has a form of its own that takes no operand
    // byte, while INT 33 passes 33 as its byte.
    if (n == 3) emit_form(st, "INT", {OperandKind::kThree});
    else emit_form(st, "INT", {OperandKind::kIb}, {n});
}
