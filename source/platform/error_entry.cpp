/*
 * Formats error entries for display; the record and list forms both go through the first overload.
 */
#include "platform/error_entry.h"

#include <charconv>

std::string numbered_entry(long n, const std::string& text)
{
    // A 64-bit long takes at most 20 characters with its sign; the bracket and two closing
    // characters make 23.
    char head[24] = "(";
    char* end = std::to_chars(head + 1, head + sizeof head - 2, n).ptr;
    *end++ = ')';
    *end++ = ' ';
    std::string entry(head, end);
    entry += text;
    return entry;
}

std::string numbered_entry(const ErrorEntry& entry)
{
    return numbered_entry(entry.line, entry.text);
}

std::vector<std::string> numbered_entries(const std::vector<ErrorEntry>& entries)
{
    std::vector<std::string> shown;
    shown.reserve(entries.size());
    for (const ErrorEntry& e : entries) shown.push_back(numbered_entry(e));
    return shown;
}
