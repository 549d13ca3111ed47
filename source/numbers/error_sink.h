#pragma once
// Where the assembler's layers leave error entries. A working-line index is all they know of a
// line; the layer that keeps the line map turns it into the editor line the entry names.
#include <cstdint>
#include <string>

class ErrorSink {
public:
    virtual void add_error(int32_t working_line, const std::string& text) = 0;

protected:
    ~ErrorSink() = default;
};

// lLine is a working-line index; the entry carries the editor line number it maps to.
inline void addErr(ErrorSink& sink, int32_t lLine, const std::string& s)
{
    sink.add_error(lLine, s);
}
