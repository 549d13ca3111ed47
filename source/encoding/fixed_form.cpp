// The no-operand instructions, the repeat prefixes, RET and INT.
#include "encoding/fixed_form.h"

#include <array>

#include "encoding/encoding_context.h"
#include "encoding/dispatch.h"
#include "encoding/operand_text.h"
#include "encoding/operand_tests.h"
#include "numbers/literals.h"

namespace {

struct NoOperandForm {
    std::string_view mnemonic;
    std::vector<uint8_t> bytes;
};

const std::vector<NoOperandForm>& no_operand_table()
{
    static const std::vector<NoOperandForm> table = {
        {"NOP", {0x90}},   {"AAA", {0x37}},   {"AAD", {0xD5, 0x0A}}, {"AAM", {0xD4, 0x0A}},
        {"AAS", {0x3F}},   {"CBW", {0x98}},   {"CLC", {0xF8}},       {"CLD", {0xFC}},
        {"CLI", {0xFA}},   {"CMC", {0xF5}},   {"CMPSB", {0xA6}},     {"CMPSW", {0xA7}},
        {"DAA", {0x27}},   {"DAS", {0x2F}},   {"HLT", {0xF4}},       {"INTO", {0xCE}},
        {"IRET", {0xCF}},  {"LAHF", {0x9F}},  {"LODSB", {0xAC}},     {"LODSW", {0xAD}},
        {"MOVSB", {0xA4}}, {"MOVSW", {0xA5}}, {"CWD", {0x99}},       {"PUSHA", {0x60}},
        {"POPA", {0x61}},  {"POPF", {0x9D}},  {"PUSHF", {0x9C}},     {"SAHF", {0x9E}},
        {"SCASB", {0xAE}}, {"SCASW", {0xAF}}, {"STC", {0xF9}},       {"STD", {0xFD}},
        {"STI", {0xFB}},   {"STOSB", {0xAA}}, {"STOSW", {0xAB}},     {"XLAT", {0xD7}},
        {"XLATB", {0xD7}},
    };
    return table;
}

// The prefix is recognised alone on its line or followed by a blank.
struct RepeatPrefix {
    const char* name;
    uint8_t byte;
};
constexpr std::array<RepeatPrefix, 5> kRepeatPrefixes = {{
    {"REP", 0xF3}, {"REPE", 0xF3}, {"REPZ", 0xF3}, {"REPNE", 0xF2}, {"REPNZ", 0xF2},
}};

}  // namespace

namespace {
template <typename Bytes>
void emit_all(EncodingContext& st, const Bytes& bytes)
{
    st.location_counter += static_cast<int32_t>(bytes.size());
    for (uint8_t b : bytes) emit_byte(st, b);
}
}  // namespace

void emit_instruction(EncodingContext& st, const std::vector<uint8_t>& bytes) { emit_all(st, bytes); }
void emit_instruction(EncodingContext& st, std::initializer_list<uint8_t> bytes) { emit_all(st, bytes); }

void refuse_line(EncodingContext& st, const std::string& message)
{
    addErr(st, st.current_line, message);
    st.bCOMPILING = false;
}

bool fits_signed_byte(int32_t value) { return value >= -128 && value <= 127; }

bool compile_NO_OPERAND(EncodingContext& st, const std::string& line)
{
    for (const auto& form : no_operand_table()) {
        if (equals_ignore_case(line, form.mnemonic)) {
            emit_instruction(st, form.bytes);
            return true;
        }
    }
    return false;
}

std::vector<std::string> fixed_form_mnemonics()
{
    std::vector<std::string> names;
    for (const auto& form : no_operand_table()) names.emplace_back(form.mnemonic);
    for (const auto& prefix : kRepeatPrefixes) names.emplace_back(prefix.name);
    return names;
}

bool compile_REP_prefix(EncodingContext& st, const std::string& L4, const std::string& L5,
                        const std::string& L6, const std::string& whole)
{
    for (const auto& prefix : kRepeatPrefixes) {
        const std::string name = prefix.name;
        const std::string& head = name.size() == 3 ? L4 : name.size() == 4 ? L5 : L6;
        if (whole == name || head == name + " ") {
            emit_instruction(st, {prefix.byte});
            return true;
        }
    }
    return false;
}

void compile_RET(EncodingContext& st, const std::string& line)
{
    const size_t blank = line.find(' ');
    std::string M = to_upper(line.substr(0, blank));
    const std::string after_word = blank == std::string::npos ? "" : line.substr(blank);
    const std::string operand = trim(after_word);

    if (M == "RETN") M = "RET";
    else if (M == "RET" && st.proc_distance == "FAR") M = "RETF";
    const bool far = M == "RETF";

    if (operand.empty()) {
        emit_instruction(st, {uint8_t(far ? 0xCB : 0xC3)});
        return;
    }
    if (!is_immediate_word(st, operand)) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + M + after_word);
        return;
    }
    const int16_t v = evalExpr(st, operand);
    emit_instruction(st, {uint8_t(far ? 0xCA : 0xC2), get_low_byte(v), get_high_byte(v)});
}

void compile_INT(EncodingContext& st, const std::string& line)
{
    const std::string after_mnemonic = line.size() > 3 ? line.substr(3) : "";
    const std::string operand = trim(after_mnemonic);
    if (!is_immediate_byte(st, operand)) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " INT " + after_mnemonic);
        return;
    }
    const uint8_t n = to_unsigned_byte(evalExpr(st, operand));
    if (n == 3) emit_instruction(st, {0xCC});
    else emit_instruction(st, {0xCD, n});
}
