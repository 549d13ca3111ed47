#pragma once
// Status lines and error entries of a compilation. Errors collect in a hidden buffer and
// reach the shown list only through showErrorBuffer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/editor.h"

struct DiagnosticsState {
    std::vector<std::string> lstStatus;
    std::vector<std::string> lstErr_BUFFER;
    std::vector<std::string> lstErr;
};

struct AsmState;

// "(N) text", the shape of error entries and of the current-line box.
std::string numbered_entry(long n, const std::string& text);
struct NumberedEntry {
    long number;
    std::string text;
};
// The parts of "(N) text"; nullopt for an entry that names no line.
std::optional<NumberedEntry> split_numbered_entry(const std::string& entry);
// The editor lines the error entries name (index from 0), in the order of the entries.
std::vector<ErrorMark> error_marks_of(const std::vector<std::string>& entries, int first_line_number);
void addStatus(AsmState& st, const std::string& s);
// lLine is a working-line index; the entry carries the editor line number it maps to.
void addErr(AsmState& st, int32_t lLine, const std::string& s);
void clearErrorBuffer_and_Text(AsmState& st);
void clearStatus(AsmState& st);
void showErrorBuffer(AsmState& st);
void click_on_error_message(AsmState& st, int iErrorLine);
