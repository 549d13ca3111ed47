/*
 * Answers the questions of a compilation from the parsed flags instead of reading input. Status
 * lines and the answers given go to stdout, messages and refusals to stderr. Refusing a path or
 * handing over the listing also sets a flag, which the caller can read afterwards.
 */
#include "cli/cli_host.h"

#include <filesystem>
#include <iostream>

#include "cli/cli_messages.h"
#include "cli/output_targets.h"

#include "platform/text_encoding.h"

void CliHost::status_added(const std::string& line)
{
    std::cout << cp1252_to_utf8(line) << '\n';
}

bool CliHost::ask_yes_no(const std::string& caption, const std::string& text)
{
    // Each CR or LF becomes one space, so the question and its answer share one output line.
    std::string flat = text;
    for (auto& c : flat)
        if (c == '\r' || c == '\n') c = ' ';
    std::cout << caption << ": " << cp1252_to_utf8(flat) << (options_.answer_yes ? " Yes (-y)" : " No (use -y for Yes)")
              << '\n';
    return options_.answer_yes;
}

int CliHost::choose_output_type(int suggested)
{
    return options_.output_type.value_or(suggested);
}

std::optional<std::string> CliHost::ask_save_path(const std::string& suggested, const std::string& /*filter*/)
{
    const std::string path = options_.output_path.empty() ? suggested : options_.output_path;
    // The type is read from the suggested path, not from -o: with a.bin suggested and -o prog.img,
    // prog.binf is still checked for a clash.
    const std::string extension = std::filesystem::path(suggested).extension().string();
    const std::string binf = extension == ".bin" || extension == ".boot"
                                 ? std::filesystem::path(path).replace_extension(".binf").string()
                                 : std::string();
    const std::string clash = clashing_target(options_.source, path, binf, options_.listing_path);
    if (clash.empty()) return path;
    std::cerr << "tarnwick-asm: " << escape_controls(clash) << '\n';
    target_refused_ = true;
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> CliHost::files_with_output()
{
    if (options_.listing_path.empty() || !make_listing_) return {};
    // Records that the listing was handed over, not that it reached the disk.
    listing_with_output_ = true;
    return {{options_.listing_path, make_listing_()}};
}

void CliHost::mbox(const std::string& text)
{
    std::cerr << file_error_line(options_.source, text) << '\n';
}
