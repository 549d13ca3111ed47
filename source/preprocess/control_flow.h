#pragma once
// MASM's decision and loop directives (.IF/.ELSEIF/.ELSE/.ENDIF, .WHILE/.ENDW,
// .REPEAT/.UNTIL/.UNTILCXZ, .BREAK and .CONTINUE), written out as the compares and jumps they
// stand for, with labels of their own (@C0001...).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The lines one directive becomes, or why it cannot be written out.
struct FlowLines {
    std::vector<std::string> lines;
    std::string error;
};

// Tells whether a name is a variable of a signed type (SBYTE, SWORD, SDWORD): its compares
// jump by the signed conditions.
using SignedName = std::function<bool(std::string_view)>;

class ControlFlow {
public:
    // `word` is the directive (".IF"...), `operand` the rest of its line.
    FlowLines expand(std::string_view word, std::string_view operand, const SignedName& is_signed);
    // The error for blocks left open at the end of the source, or "".
    std::string unclosed() const;
    void reset();

private:
    enum class Kind : uint8_t { decision, loop_while, loop_repeat };
    struct Block {
        Kind kind;
        std::string next;  // .IF: where the test that failed goes on; loops: where .CONTINUE goes
        std::string end;
        std::string top;  // loops: the first line of the body
        bool else_seen = false;
    };
    std::string label();
    const Block* innermost_loop() const;

    std::vector<Block> open_;
    uint32_t counter_ = 0;
};
