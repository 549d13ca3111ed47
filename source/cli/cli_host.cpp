#include "cli/cli_host.h"

#include <iostream>

#include "platform/text_encoding.h"

void CliHost::status_added(const std::string& line)
{
    std::cout << cp1252_to_utf8(line) << '\n';
}

bool CliHost::ask_yes_no(const std::string& caption, const std::string& text)
{
    std::string flat = text;
    for (auto& c : flat)
        if (c == '\r' || c == '\n') c = ' ';
    std::cout << caption << ": " << cp1252_to_utf8(flat) << (options_.answer_yes ? " Yes (-y)" : " No (use -y for Yes)")
              << '\n';
    return options_.answer_yes;
}

int CliHost::choose_output_type(int /*current*/)
{
    return options_.output_type;
}

std::optional<std::string> CliHost::ask_save_path(const std::string& suggested, const std::string& /*filter*/)
{
    return options_.output_path.empty() ? suggested : options_.output_path;
}

void CliHost::mbox(const std::string& text)
{
    std::cerr << "tarnwick-asm: " << cp1252_to_utf8(text) << '\n';
}
