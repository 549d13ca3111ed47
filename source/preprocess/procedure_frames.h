#pragma once
// MASM 6 procedures that ask for more than a label: USES registers, parameters (name:type after
// the first comma, with a language type in PROC or .MODEL) and LOCAL variables on the first
// lines of the body. Their prologue and epilogue are written as MASM writes them: PUSH BP,
// MOV BP, SP and SUB SP, n where there is a frame, then PUSH of each register; before every RET
// the registers popped in reverse, MOV SP, BP where there are locals, POP BP, and RET n where
// the language has the procedure remove its parameters (PASCAL, STDCALL, BASIC, FORTRAN).
// Inside the procedure each parameter and local stands for its memory: WORD PTR [BP+4] ...
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/segment_layout.h"

// The line opens a procedure with more than its distance: the directive walk must read it.
bool opens_frame(std::string_view line);

struct FrameLines {
    std::vector<std::string> lines;
    std::string error;
};

class ProcedureFrames {
public:
    // The value of a constant expression (a LOCAL item's count), nothing when it has none.
    using Constant = std::function<std::optional<int32_t>(std::string_view)>;
    ProcedureFrames(MemoryModel model, std::string language, Constant constant)
        : model_(model), model_language_(std::move(language)), constant_(std::move(constant))
    {
    }

    // What a line becomes while it concerns a procedure with a frame (its PROC line, LOCAL
    // lines, the first line of the body, RET, ENDP and the lines naming its variables); nothing
    // for the other lines, which stay as written.
    std::optional<FrameLines> line(const std::string& text);

private:
    struct Variable {
        std::string name;
        std::string operand;  // BYTE PTR [BP-2] ...
        std::string address;  // [BP-2], after a PTR of the program's own
    };
    struct Frame {
        std::vector<std::string> saved;  // USES registers, pushed in order
        std::vector<Variable> variables;
        bool has_parameters = false;
        int32_t locals_size = 0;
        int32_t removed_bytes = 0;  // RET n of the languages that remove the parameters
        bool prologue_written = false;
    };

    FrameLines open(const std::string& text);
    std::string add_locals(std::string_view list);
    std::vector<std::string> prologue() const;
    std::vector<std::string> epilogue(std::string_view ret) const;
    void name_variables(std::string& text) const;

    MemoryModel model_;
    std::string model_language_;
    Constant constant_;
    std::optional<Frame> frame_;
};
