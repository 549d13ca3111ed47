#pragma once
// MASM 6's decision and loop directives, written out as the compares and jumps MASM builds:
// .IF / .ELSEIF / .ELSE / .ENDIF, .WHILE / .ENDW, .REPEAT / .UNTIL or .UNTILCXZ, and .BREAK and
// .CONTINUE (each perhaps with .IF condition). A condition joins comparisons (== != < <= > >=),
// bit tests (&), flags (CARRY? OVERFLOW? PARITY? SIGN? ZERO?) and plain operands (true when not
// zero) with && || ! and parentheses. Comparisons are unsigned unless an operand is signed:
// SBYTE PTR, SWORD PTR, or a variable defined with SBYTE, SWORD or SDWORD. The labels the jumps
// go to are named @C0001, @C0002 ... as MASM names them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ControlLines {
    std::vector<std::string> lines;
    std::string error;
};

class ControlFlow {
public:
    // Whether the name is a variable defined as signed.
    using SignedTest = std::function<bool(std::string_view name)>;
    // The value of a constant operand, nothing for any other.
    using Constant = std::function<std::optional<int32_t>(std::string_view)>;
    ControlFlow(SignedTest is_signed, Constant constant)
        : is_signed_(std::move(is_signed)), constant_(std::move(constant))
    {
    }

    // The directive (.IF, .ENDW ...) with its operand, as the lines it becomes.
    ControlLines line(std::string_view directive, std::string_view operand);
    // The error for the blocks still open at the end of the program, "" when none is.
    std::string unclosed() const;

    struct Condition;

private:
    enum class Kind { if_block, while_block, repeat_block };
    struct Block {
        Kind kind;
        std::string first;  // .IF: where a false condition goes; loops: the top
        std::string next;   // .IF: the end; .WHILE: the test; .REPEAT: the .UNTIL line
        std::string exit;   // loops: after the loop
        std::string condition;  // .WHILE: tested at .ENDW
        bool end_used = false;
        bool else_seen = false;
    };

    std::string new_label();
    void jump_if(const Condition& c, bool when, const std::string& target, std::vector<std::string>& out);
    std::string condition_jump(std::string_view text, bool when, const std::string& target,
                               std::vector<std::string>& out);
    ControlLines leave_loop(std::string_view operand, bool to_exit);
    bool is_signed_operand(std::string_view operand) const;

    SignedTest is_signed_;
    Constant constant_;
    std::vector<Block> blocks_;
    int labels_ = 0;
};
