#pragma once
// What the assembler and the windows need of the source editor. The command line and the
// tests use a plain text buffer; the IDE adapts QScintilla.
#include <optional>
#include <string>
#include <vector>

// An error of the last compilation on one editor line (index from 0).
struct ErrorMark {
    int line = 0;
    std::string message;
    bool operator==(const ErrorMark&) const = default;
};

class Editor {
public:
    virtual ~Editor() = default;
    // Whole text, one byte per character (Windows-1252), line ends as in the buffer.
    virtual std::string text() const = 0;
    virtual void set_text(const std::string& text) = 0;
    virtual std::string selected_text() const = 0;
    virtual void replace_selection(const std::string& text) = 0;
    virtual int line_count() const = 0;
    // Selects the line with index (from 0); false when the editor refuses the index.
    virtual bool select_line(int index, bool make_visible) = 0;
    // The number shown for the first line (normally 1).
    virtual int first_line_number() const = 0;

    // Error lines of the last compilation: marked until the line is edited or the marks are
    // replaced. Several marks may name the same line.
    virtual void mark_error_lines(const std::vector<ErrorMark>& marks) = 0;
    virtual void clear_error_marks() = 0;
    // The error the user is looking at gets its own marker; -1 for none.
    virtual void select_error(int line) = 0;
    // Debugging. Lines are indices from 0; a breakpoint stays with its line while other lines
    // are inserted or deleted around it.
    virtual void toggle_breakpoint(int line) = 0;
    virtual std::vector<int> breakpoint_lines() const = 0;  // ascending
    virtual void clear_breakpoints() = 0;
    // Marks the line the stopped program is at; nullopt removes the mark.
    virtual void show_execution_line(std::optional<int> line) = 0;
};
