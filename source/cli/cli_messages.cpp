#include "cli/cli_messages.h"

#include <cstdio>
#include <cstdlib>

#include "platform/text_encoding.h"

std::string escape_controls(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", u);
        out += hex;
    }
    return out;
}

std::string file_error_line(const std::string& source, const std::string& text)
{
    return escape_controls(source + ": error: " + cp1252_to_utf8(text));
}

std::string error_line(const std::string& source, const std::string& entry)
{
    const auto close = entry.find(") ");
    if (entry.empty() || entry[0] != '(' || close == std::string::npos) return file_error_line(source, entry);
    const std::string number = entry.substr(1, close - 1);
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    const std::string text = entry.substr(close + 2);
    if (number.empty() || *end != '\0' || n <= 0) return file_error_line(source, text);
    return escape_controls(source + ":" + number + ": error: " + cp1252_to_utf8(text));
}
