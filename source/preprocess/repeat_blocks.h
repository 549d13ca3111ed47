#pragma once
// Repeat blocks (REPT n, IRP p,<a,b>, IRPC p,chars, WHILE e ... ENDM): where a block ends, the
// values an IRP or IRPC gives its parameter, and the parameter written into a body line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether a line opens a repeat block, by its first word; cheap for the lines that do not.
bool opens_repeat_block(std::string_view line);

// Follows the nesting of repeat blocks line by line.
class RepeatNesting {
public:
    // True when the line lies in a block: its header, its body or its ENDM.
    bool inside(std::string_view line);
    // True when the line is an ENDM that closes no block opened here (it ends a macro definition).
    bool closes_outer(std::string_view line);
    void reset() { depth_ = 0; }

private:
    int depth_ = 0;
};

// Beside each line, the index of the ENDM that closes the block it opens; npos for a line that
// opens none or a block without its ENDM. One reading of the lines, however they nest.
std::vector<size_t> repeat_block_ends(const std::vector<std::string>& lines);

// IRP p,<a,b,c> and IRPC p,chars: the parameter and its values; nothing when the operand is
// not of that form.
struct RepeatValues {
    std::string parameter;
    std::vector<std::string> values;
};
std::optional<RepeatValues> each_values(std::string_view operand);
std::optional<RepeatValues> char_values(std::string_view operand);

