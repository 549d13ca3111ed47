#pragma once
// Far jumps and calls: direct to a label of the program (its offset and the paragraph of its
// segment, which the loader relocates in an EXE), direct to a constant segment:offset, and
// indirect through a far pointer in memory.
#include <cstdint>
#include <string>
#include <string_view>

struct EncodingContext;
struct SymbolRecord;
struct DoublewordOperand;

// The label lies in a segment other than the one being assembled, out of a near jump's reach.
bool in_other_segment(const EncodingContext& st, const SymbolRecord& label);
// EA or 9A with the label's offset (plus addend) and segment. Only an EXE can hold it: for any
// other output the line is reported, emits nothing, and the assembly goes on.
void emit_far_to_label(EncodingContext& st, std::string_view mnemonic, const SymbolRecord& label, int16_t addend,
                       const std::string& line);
// EA or 9A from a target written segment:offset; false, with nothing emitted, when either part
// is no constant. A program segment's name as the segment is relocated as a label's is.
bool emit_far_constant(EncodingContext& st, std::string_view mnemonic, const std::string& target,
                       const std::string& line);
// FF /5 (JMP) or FF /3 (CALL) through the far pointer in memory.
void emit_far_indirect(EncodingContext& st, std::string_view mnemonic, const DoublewordOperand& pointer);
