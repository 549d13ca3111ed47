#pragma once
// Status lines and error entries of a compilation. Errors collect in a hidden buffer and
// reach the shown list only through showErrorBuffer.
#include <string>
#include <vector>

#include "platform/editor.h"
#include "platform/error_entry.h"

struct DiagnosticsState {
    std::vector<std::string> status_lines;
    std::vector<ErrorEntry> error_buffer;
    std::vector<ErrorEntry> error_list;
};

struct PreprocessContext;

// The editor lines the error entries name (index from 0), in the order of the entries.
std::vector<ErrorMark> error_marks_of(const std::vector<ErrorEntry>& entries, int first_line_number);
void addStatus(PreprocessContext& st, const std::string& s);
void clear_error_buffer_and_text(PreprocessContext& st);
void clearStatus(PreprocessContext& st);
void showErrorBuffer(PreprocessContext& st);
void click_on_error_message(PreprocessContext& st, int iErrorLine);
