/*
 * Turns the first word of a source line into a directive kind, a condition test and a trimmed
 * operand, and tells which words and lines define something or need the directive walk. The
 * constant word arrays feed two lookups: a compile-time table of word lengths indexed by two
 * letters, and a hash map built on first use. A line has to pass the length table before the map
 * is searched, so a word missing from either one is not recognised.
 */
#include "preprocess/directive_words.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "text/name_hash.h"
#include "text/word_walk.h"

namespace {

struct Entry {
    std::string_view word;
    DirectiveKind kind;
    ConditionTest test = ConditionTest::nonzero;
};

using K = DirectiveKind;
using T = ConditionTest;

// Each test with its ELSE form.
struct Condition {
    std::string_view word, else_word;
    ConditionTest test;
};
constexpr Condition kConditions[] = {
    {"IF", "ELSEIF", T::nonzero},           {"IFE", "ELSEIFE", T::zero},
    {"IFDEF", "ELSEIFDEF", T::defined},     {"IFNDEF", "ELSEIFNDEF", T::undefined},
    {"IFB", "ELSEIFB", T::blank},           {"IFNB", "ELSEIFNB", T::not_blank},
    {"IFIDN", "ELSEIFIDN", T::same},        {"IFIDNI", "ELSEIFIDNI", T::same_any_case},
    {"IFDIF", "ELSEIFDIF", T::different},   {"IFDIFI", "ELSEIFDIFI", T::different_any_case},
    {"IF1", "ELSEIF1", T::first_pass},      {"IF2", "ELSEIF2", T::second_pass},
};

constexpr Entry kOthers[] = {
    {"ELSE", K::else_branch},   {"ENDIF", K::end_condition},  {"REPT", K::repeat},        {"REPEAT", K::repeat},
    {"IRP", K::repeat_each},    {"FOR", K::repeat_each},      {"IRPC", K::repeat_chars},  {"FORC", K::repeat_chars},
    {"WHILE", K::repeat_while}, {"%OUT", K::echo},            {"ECHO", K::echo},          {"DOSSEG", K::ignored},
    {".DOSSEG", K::ignored},    {".8086", K::ignored},        {".8087", K::ignored},      {"PUBLIC", K::ignored},
    {"EXTRN", K::external},     {"EXTERN", K::external},      {"INCLUDELIB", K::library}, {".186", K::processor},
    {".286", K::processor},     {".286C", K::processor},      {".286P", K::processor},    {".287", K::processor},
    {".386", K::processor},     {".386C", K::processor},      {".386P", K::processor},    {".387", K::processor},
    {".486", K::processor},     {".486P", K::processor},      {"P186", K::processor},     {"P286", K::processor},
    {"P286N", K::processor},    {"P286P", K::processor},      {"P287", K::processor},     {"P386", K::processor},
    {"P386N", K::processor},    {"P386P", K::processor},      {"P387", K::processor},     {"P486", K::processor},
    {"P486N", K::processor},    {"P8086", K::ignored},        {"P8087", K::ignored},
    {"JUMPS", K::ignored},      {"NOJUMPS", K::ignored},      {"SMART", K::ignored},      {"NOSMART", K::ignored},
    {".IF", K::flow},           {".ELSEIF", K::flow},         {".ELSE", K::flow},         {".ENDIF", K::flow},
    {".WHILE", K::flow},        {".ENDW", K::flow},           {".REPEAT", K::flow},       {".UNTIL", K::flow},
    {".UNTILCXZ", K::flow},     {".BREAK", K::flow},          {".CONTINUE", K::flow},
};

struct Table {
    // The keys are views into the string literals of the arrays, which last as long as the
    // program, so none can dangle.
    std::unordered_map<std::string_view, Entry, FoldedHash, FoldedEqual> entries;
    void add(const Entry& e) { entries.emplace(e.word, e); }
};

constexpr std::string_view kListing[] = {
    "TITLE",  "SUBTTL", "SUBTITLE", "PAGE",     ".LIST",      ".XLIST",       ".NOLIST",       ".LALL",
    ".SALL",  ".XALL",  ".LFCOND",  ".SFCOND",  ".TFCOND",    ".CREF",        ".XCREF",        ".NOCREF",
    ".LISTALL", ".LISTIF", ".NOLISTIF", ".LISTMACRO", ".NOLISTMACRO", ".LISTMACROALL", "%LIST", "%NOLIST",
};

// Calls visit(word) for every directive word.
template <typename Visit>
constexpr void for_each_directive(Visit visit)
{
    for (const Condition& c : kConditions) {
        visit(c.word);
        visit(c.else_word);
    }
    for (const Entry& e : kOthers) visit(e.word);
    for (std::string_view w : kListing) visit(w);
}

}  // namespace

// Worked out when the program is compiled, so that reading it costs no start-up and no guard.
constexpr std::array<uint16_t, 128 * 128> kDirectiveLengths = [] {
    std::array<uint16_t, 128 * 128> lengths{};
    // Bit n means that some directive with these two first letters has n characters. The words
    // starting with IF have 2 to 6 characters, so their slot holds 4 + 8 + 16 + 32 + 64 = 124. A
    // word of 16 or more characters would lose its bit in the uint16_t.
    for_each_directive([&](std::string_view w) { lengths[directive_letters(w)] |= uint16_t(1u << w.size()); });
    return lengths;
}();

namespace {

const Table& directives()
{
    // Built once, by the first call that gets past the length test; the language makes this
    // initialisation safe between threads. An array added here must also be visited by
    // for_each_directive.
    static const Table kTable = [] {
        Table t;
        for (const Condition& c : kConditions) {
            t.add({c.word, K::condition, c.test});
            t.add({c.else_word, K::else_condition, c.test});
        }
        for (const Entry& e : kOthers) t.add(e);
        for (std::string_view w : kListing) t.add({w, K::listing});
        return t;
    }();
    return kTable;
}


constexpr std::string_view kDataKeywords[] = {"DB",   "DW",    "DD",    "DF",     "DQ",    "DT",
                                              "BYTE", "SBYTE", "WORD",  "SWORD",  "DWORD", "SDWORD",
                                              "FWORD", "QWORD", "TBYTE"};

constexpr std::string_view kDefiningWords[] = {"LABEL",  "EQU",    "=",     "PROC",  "SEGMENT",
                                               "STRUC", "STRUCT", "MACRO", "RECORD"};

// Only the first letter of the word is upper-cased before the quick comparison, so the array
// entries must be written in upper case to match.
template <size_t N>
bool one_of(std::string_view word, const std::string_view (&words)[N])
{
    if (word.empty()) return false;
    const char first = static_cast<char>(word[0] >= 'a' && word[0] <= 'z' ? word[0] - 32 : word[0]);
    for (std::string_view w : words)
        if (w[0] == first && equals_ignore_case(word, w)) return true;
    return false;
}

std::string_view first_blank_word(std::string_view line)
{
    // Without a blank, find returns npos and the whole line is the word. Only a space ends it, not
    // a tab.
    return line.substr(0, line.find(' '));
}

}  // namespace

// The line must have at least two characters, since directive_letters reads both unchecked;
// directive_word makes sure of that before calling.
DirectiveWord named_directive(std::string_view line)
{
    const Table& t = directives();
    const std::string_view word = first_blank_word(line);
    // The size test comes first so that the shift stays within the 16 bits. IFE passes because bit
    // 3 of 124 is set, a seven-letter word starting with IF does not, and IFX passes here but is
    // then not found in the map.
    if (word.size() >= 16 || (kDirectiveLengths[directive_letters(line)] >> word.size() & 1) == 0) return {};
    const auto it = t.entries.find(word);
    // A variable may have the name of a directive of another assembler: while db 0.
    if (it == t.entries.end() || is_defining_word(blank_word(line, 1))) return {};
    return {it->second.kind, it->second.test, trim_view(line.substr(word.size()))};
}

bool is_data_keyword(std::string_view word)
{
    return one_of(word, kDataKeywords);
}

bool is_defining_word(std::string_view word)
{
    // The last test catches an equals sign joined to its value: in x =5 the second word is =5,
    // which equals no array entry.
    return is_data_keyword(word) || one_of(word, kDefiningWords) || (!word.empty() && word[0] == '=');
}

bool needs_walk(std::string_view line, std::string_view first, std::string_view second)
{
    if (first.empty()) return false;
    // A label in front (a macro call's label lands on its first line, X1:IF ...) is passed over.
    const size_t colon = first.find(':');
    // For X1:IF A the colon is at 2, so body becomes IF A. The position is found in first but
    // applied to line, so line must begin with first.
    const std::string_view body = colon == std::string_view::npos ? line : trim_view(line.substr(colon + 1));
    return directive_word(body).kind != DirectiveKind::none || assigns_or_defines(first, second);
}

bool names_a_test_of_definition(std::string_view line)
{
    // Going through directive_word means that a variable named like the directive, as in ifdef db
    // 0, gives kind none and so false.
    const DirectiveWord w = directive_word(line);
    return (w.kind == K::condition || w.kind == K::else_condition) &&
           (w.test == T::defined || w.test == T::undefined);
}
