/*
 * Parses the reference text into entries and finds the entry for a word of an editor line.
 * parse_reference goes through the text once and adds fields to the entry opened last. A lookup
 * cuts the word out at a column, compares its key and leading sign with those of the entries'
 * names, and builds the tooltip from the match. Nothing is kept between calls: the caller owns the
 * entries.
 */
#include "ide/reference_entries.h"

#include <cctype>
#include <utility>

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Only a space separates words, and runs of spaces give no empty ones: "JE  JZ " yields "JE" and
// "JZ".
std::vector<std::string> split_blanks(std::string_view s)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t end = i;
        while (end < s.size() && s[end] != ' ') ++end;
        if (end > i) words.emplace_back(s.substr(i, end - i));
        i = end;
    }
    return words;
}

// "@page FILE | TITLE | INTRO" gives FILE.
std::string page_file(std::string_view line)
{
    std::string_view rest = line.substr(6);
    return std::string(trim(rest.substr(0, rest.find('|'))));
}

// A repeated text field replaces the earlier value, while form and example add a line each time.
// An unknown key is ignored, and only the exact value "no" clears accepted.
void apply_field(ReferenceEntry& e, std::string_view key, std::string_view value)
{
    if (key == "summary") e.summary = value;
    else if (key == "flags") e.flags = value;
    else if (key == "form") e.forms.emplace_back(value);
    else if (key == "example") e.example.emplace_back(value);
    else if (key == "bytes") e.bytes = value;
    else if (key == "accepted") e.accepted = value != "no";
}

// ".DATA" and "@DATA" are not a label named DATA; a '#' is left out, so that the name in
// #LOAD_SEGMENT=2000# finds LOAD_SEGMENT.
char sigil(std::string_view word)
{
    return !word.empty() && (word[0] == '.' || word[0] == '@') ? word[0] : ' ';
}

bool is_word_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '.' || c == '@';
}

// "changed: O S Z P C; cleared: ...": the flags grouped by what happens to them.
std::string flags_text(const std::string& flags)
{
    if (flags.empty() || flags == "-") return "Flags: none changed";
    static const struct {
        char state;
        const char* word;
    } kGroups[] = {{'*', "changed"}, {'0', "cleared"}, {'1', "set"}, {'?', "undefined"}};
    std::string text = "Flags";
    const std::vector<std::string> tokens = split_blanks(flags);
    // Going by group rather than by token fixes the order of the output: "O* S* Z* A? P* C0"
    // becomes "Flags changed: O S Z P; cleared: C; undefined: A".
    for (const auto& group : kGroups) {
        std::string letters;
        for (const std::string& t : tokens)
            if (t.size() == 2 && t[1] == group.state) letters += std::string(letters.empty() ? "" : " ") + t[0];
        if (!letters.empty()) text += std::string(text == "Flags" ? " " : "; ") + group.word + ": " + letters;
    }
    return text;
}

}  // namespace

std::vector<ReferenceEntry> parse_reference(std::string_view text)
{
    std::vector<ReferenceEntry> entries;
    std::string page;
    int number = 0;
    size_t start = 0;
    // Without a further newline, end is the text's size, so start becomes size + 1 and the loop
    // stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        // Counted before the skips below, so blank and comment lines count too and entry.line is
        // the 1-based line of the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        if (line.starts_with("@page ")) {
            page = page_file(line);
        } else if (line[0] == '@') {
            continue;  // page layout only
        } else if (line.starts_with("== ")) {
            ReferenceEntry entry;
            entry.names = split_blanks(line.substr(3));
            entry.page = page;
            entry.line = number;
            entries.push_back(std::move(entry));
        } else if (!entries.empty()) {
            // The first colon splits the line, so a value may hold more of them.
            const size_t colon = line.find(':');
            if (colon != std::string_view::npos)
                apply_field(entries.back(), line.substr(0, colon), trim(line.substr(colon + 1)));
        }
    }
    return entries;
}

std::string reference_key(std::string_view word)
{
    std::string key;
    for (char c : word) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '_') key += static_cast<char>(std::toupper(u));
    }
    return key;
}

// The first match in file order wins. The pointer goes into entries, so it is valid only while
// that vector is left unchanged.
const ReferenceEntry* find_reference_entry(const std::vector<ReferenceEntry>& entries, std::string_view word)
{
    const std::string key = reference_key(word);
    if (key.empty()) return nullptr;
    for (const ReferenceEntry& e : entries)
        for (const std::string& name : e.names)
            if (reference_key(name) == key && sigil(name) == sigil(word)) return &e;
    return nullptr;
}

std::string word_at(std::string_view line, size_t column)
{
    if (column > line.size()) return "";
    // Growing to the left first lets a column just behind a word find it: in "MOV AX", column 3
    // gives "MOV".
    size_t begin = column;
    while (begin > 0 && is_word_char(line[begin - 1])) --begin;
    size_t end = column;
    while (end < line.size() && is_word_char(line[end])) ++end;
    return std::string(line.substr(begin, end - begin));
}

std::string mnemonic_tooltip(const ReferenceEntry& entry, std::string_view mnemonic)
{
    // The page name tells instructions from registers and directives, so it has to match the FILE
    // of the "@page" line exactly.
    if (entry.page != "instructions.html" || !entry.accepted) return "";
    // An entry can have several names, so the text starts with the one looked up, not with the
    // first.
    return reference_key(mnemonic) + ": " + entry.summary + " " + flags_text(entry.flags) + ".";
}

std::string mnemonic_tooltip_at(const std::vector<ReferenceEntry>& entries, std::string_view line, size_t column)
{
    const std::string word = word_at(line, column);
    const ReferenceEntry* e = find_reference_entry(entries, word);
    return e ? mnemonic_tooltip(*e, word) : "";
}
