#include "encoding/control_transfer_far.h"

#include "encoding/doubleword_operand.h"
#include "encoding/encoding_context.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/segment_values.h"
#include "encoding/table_engine.h"
#include "numbers/literals.h"

namespace {

bool is_real_segment(const std::string& name)
{
    return !name.empty() && name != "(NOSEG)";
}

// A COM, BIN or boot image has no relocation table, and the segment the program runs in is
// known only when it is loaded. Reported without stopping: the build fails at the end.
bool refuse_without_relocations(EncodingContext& st, const std::string& line)
{
    if (st.output_type == type_EXE) return false;
    addErr(st, st.current_line, cMT(st, "Far jump or call into the program needs an EXE:") + " " + line);
    return true;
}

void emit_far_pointer(EncodingContext& st, std::string_view mnemonic, int16_t offset, int16_t segment)
{
    emit_form(st, mnemonic, {OperandKind::kCd},
              {get_low_byte(offset), get_high_byte(offset), get_low_byte(segment), get_high_byte(segment)});
}

}  // namespace

bool in_other_segment(const EncodingContext& st, const SymbolRecord& label)
{
    return is_real_segment(label.segment) && is_real_segment(st.segment_name) &&
           !equals_ignore_case(label.segment, st.segment_name);
}

void emit_far_to_label(EncodingContext& st, std::string_view mnemonic, const SymbolRecord& label, int16_t addend,
                       const std::string& line)
{
    if (refuse_without_relocations(st, line)) return;
    // A label outside every segment lies in the one the image starts with.
    const int16_t segment = int16_t(segment_value(st, label.name).value_or(0));
    emit_far_pointer(st, mnemonic, int16_t(label.offset + addend), segment);
    add_relocation(st);
}

bool emit_far_constant(EncodingContext& st, std::string_view mnemonic, const std::string& target,
                       const std::string& line)
{
    const size_t colon = target.find(':');
    if (colon == std::string::npos) return false;
    const std::string segment = trim(target.substr(0, colon));
    const std::string offset = trim(target.substr(colon + 1));
    if (!is_immediate(st, segment) || !is_immediate(st, offset)) return false;
    const bool relocated = refers_to_segment_name(st, segment);
    if (relocated && refuse_without_relocations(st, line)) return true;
    emit_far_pointer(st, mnemonic, evalExpr(st, offset), evalExpr(st, segment));
    if (relocated) add_relocation(st);
    return true;
}

void emit_far_indirect(EncodingContext& st, std::string_view mnemonic, const DoublewordOperand& pointer)
{
    emit_doubleword_override(st, pointer);
    compile_by_table(st, mnemonic, {OperandKind::kMd}, "", "", 0, pointer.address, "");
}
