/*
 * Builds the stderr lines: the source name and the converted text are joined first and escaped
 * last, so control characters in a file name are escaped too.
 */
#include "cli/cli_messages.h"

#include <cstdio>

#include "platform/text_encoding.h"

std::string escape_controls(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 80h up would compare below 20h and be escaped.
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

std::string error_line(const std::string& source, const ErrorEntry& entry)
{
    if (entry.kind == ErrorEntry::Kind::no_line) return file_error_line(source, entry.text);
    return escape_controls(source + ":" + std::to_string(entry.line) + ": error: " + cp1252_to_utf8(entry.text));
}
