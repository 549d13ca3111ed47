/*
 * Holds the editor's state in plain members and answers queries straight from them. set_text also
 * resets the selection, the execution line and the error marks, and drops breakpoints beyond the
 * new last line. select_line and toggle_breakpoint check their index against line_count, while
 * error marks, the selected error and the execution line are stored as given.
 */
#pragma once
// A text buffer with the editor operations, for the command line and the tests.
#include <set>

#include "platform/editor.h"

class HeadlessEditor : public Editor {
public:
    explicit HeadlessEditor(std::string text = {}) : text_(std::move(text)) {}
    std::string text() const override { return text_; }
    void set_text(const std::string& text) override;
    std::string selected_text() const override { return selection_; }
    void replace_selection(const std::string& text) override;
    int line_count() const override;
    bool select_line(int index, bool make_visible) override;
    int first_line_number() const override { return first_line_number_; }
    void set_first_line_number(int n) { first_line_number_ = n; }
    int selected_line() const { return selected_line_; }
    void mark_error_lines(const std::vector<ErrorMark>& marks) override { error_marks_ = marks; }
    // The selected error goes with the marks, so set_text, which calls this, leaves neither
    // behind.
    void clear_error_marks() override
    {
        error_marks_.clear();
        selected_error_ = -1;
    }
    void select_error(int line) override { selected_error_ = line; }
    const std::vector<ErrorMark>& error_marks() const { return error_marks_; }
    int selected_error() const { return selected_error_; }

    void toggle_breakpoint(int line) override;
    std::vector<int> breakpoint_lines() const override { return {breakpoints_.begin(), breakpoints_.end()}; }
    void clear_breakpoints() override { breakpoints_.clear(); }
    void show_execution_line(std::optional<int> line) override { execution_line_ = line; }
    std::optional<int> execution_line() const { return execution_line_; }

private:
    std::string text_;
    std::string selection_;
    int selected_line_ = -1;
    int first_line_number_ = 1;
    std::vector<ErrorMark> error_marks_;
    int selected_error_ = -1;
    // The set holds a line once and in ascending order, the order breakpoint_lines has to return.
    std::set<int> breakpoints_;
    std::optional<int> execution_line_;
};
