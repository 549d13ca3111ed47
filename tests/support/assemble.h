#pragma once
// Runs a whole compilation of a source text with a recording host and a headless editor,
// and gives back what a user would see: bytes, errors and status lines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driver/asm_state.h"
#include "platform/headless_editor.h"
#include "support/fake_host.h"

struct Assembly {
    FakeHost host;
    HeadlessEditor editor;
    std::unique_ptr<AsmState> st;
    std::vector<uint8_t> bytes;       // output_bytes[0 .. output_count)
    std::vector<std::string> errors;  // error_list after the compilation
    std::vector<std::string> status;  // status_lines after the compilation
};

// Lines are joined with CR LF. The save dialog is cancelled unless save_path is given,
// so nothing is written by default. prepare, when given, sets up the fresh state first.
std::unique_ptr<Assembly> assemble(const std::string& source, const std::string& save_path = {},
                                   const std::function<void(AsmState&)>& prepare = {});
std::unique_ptr<Assembly> assemble_lines(const std::vector<std::string>& lines, const std::string& save_path = {});
// The bytes one editor line (1-based) put into the image, empty when it put none.
std::vector<uint8_t> bytes_of_line(const Assembly& a, int32_t line);
// Hex text of bytes, "B8 01 00".
std::string hex_bytes(const std::vector<uint8_t>& bytes);
