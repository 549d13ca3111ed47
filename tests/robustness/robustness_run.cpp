/*
 * Runs a source text through compile_source against a recording host, then lets tests search what
 * came out. robust_compile puts host, editor and state into one RobustRun and returns it once the
 * compilation is over; says searches all the recorded lists, internal_failure only the error list.
 * The remaining helpers supply source texts.
 */
#include "robustness/robustness_run.h"

#include <fstream>
#include <sstream>

#include "driver/compile_driver.h"

std::vector<std::string> RobustRun::everything() const
{
    // Grouped by kind, not by time: errors, then status lines, then message boxes.
    std::vector<std::string> all = numbered_entries(st->error_list);
    all.insert(all.end(), st->status_lines.begin(), st->status_lines.end());
    all.insert(all.end(), host.messages.begin(), host.messages.end());
    return all;
}

bool RobustRun::says(const std::string& text) const
{
    for (const auto& line : everything())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

bool RobustRun::internal_failure() const
{
    // The driver's catch appends "Compiler error: ..." and the request to report it, last; a
    // source line echoed in another message cannot end the list with the request.
    const auto& errors = st->error_list;
    // Also keeps the unsigned size() - 2 below from wrapping round.
    if (errors.size() < 2) return false;
    return errors.back().text.rfind("Please report this problem to " + st->support_email + " ", 0) == 0 &&
           errors[errors.size() - 2].text.rfind("Compiler error:", 0) == 0;
}

std::unique_ptr<RobustRun> robust_compile(const std::string& text, const std::string& source_path,
                                          const std::string& save_path)
{
    auto run = std::make_unique<RobustRun>();
    run->editor.set_text(text);
    run->st = std::make_unique<AsmState>(run->host, run->editor);
    run->st->source_path = source_path;
    run->st->program_folder = TARNWICK_BUILD_DIR;
    run->host.save_path = save_path;
    run->host.cancel_save = save_path.empty();
    run->host.yes_no_answers.assign(8, true);
    bool save_without_asking = false;
    compile_source(*run->st, save_without_asking);
    return run;
}

std::string fixture_path(const std::string& name)
{
    return std::string(TARNWICK_FIXTURES) + "/robustness/" + name;
}

// Binary mode keeps CR LF and odd bytes as stored. A file that cannot be opened gives an empty
// string, not a failure.
std::string read_fixture(const std::string& name)
{
    std::ifstream in(fixture_path(name), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string repeat_lines(const std::string& line, size_t n)
{
    std::string text;
    // Two more per line for CR LF, which the last line gets too: " NOP" 299 times takes 6 * 299 =
    // 1794 bytes.
    text.reserve((line.size() + 2) * n);
    for (size_t i = 0; i < n; ++i) text += line + "\r\n";
    return text;
}
