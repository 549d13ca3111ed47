#pragma once
// Compiles a text with the recording host and keeps what a user would see, plus how many
// times window events ran: a generous bound on that count shows the work ended by itself.
#include <memory>
#include <string>
#include <vector>

#include "driver/asm_state.h"
#include "platform/headless_editor.h"
#include "support/fake_host.h"

struct RobustRun {
    FakeHost host;
    HeadlessEditor editor;
    std::unique_ptr<AsmState> st;

    // Error entries, status lines and message-box lines in one list, for searching.
    std::vector<std::string> everything() const;
    bool says(const std::string& text) const;
    bool internal_failure() const;  // an entry of "Compiler error:"
};

// source_path names the file the text came from (INCLUDE looks beside it); save_path, when
// given, answers the save dialog, otherwise it is cancelled. ORG questions are answered Yes.
std::unique_ptr<RobustRun> robust_compile(const std::string& text, const std::string& source_path = {},
                                          const std::string& save_path = {});

std::string fixture_path(const std::string& name);
std::string read_fixture(const std::string& name);
// n copies of line, joined with CR LF.
std::string repeat_lines(const std::string& line, size_t n);

// Far beyond any of these sources, yet a loop that never ends would pass it.
constexpr long kEventGuard = 20'000'000;
