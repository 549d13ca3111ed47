// The instruction, register and directive reference: complete against the assembler's own
// tables, every example assembled by tarnwick-asm to the bytes its page quotes, and the pages
// generated from it up to date.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "encoding/dispatch.h"
#include "encoding/opcode_rows.h"
#include "ide/reference_entries.h"
#include "support/ndisasm.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path kHelp = fs::path(TARNWICK_SOURCE_DIR) / "resources" / "Help";

// Binary mode keeps CR, LF and zero bytes as they are. A file that can't be opened gives an empty
// string, not an error, so callers have to notice the emptiness themselves.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const std::vector<ReferenceEntry>& reference()
{
    // Parsed at the first call and then shared by the tests. As a local static it is not built
    // while the program's other statics are still being set up.
    static const std::vector<ReferenceEntry> entries = parse_reference(slurp(kHelp / "reference" / "instructions.ref"));
    return entries;
}

// Two upper-case digits a byte, one space between bytes and none at the end: the bytes B8h 05h 00h
// give "B8 05 00". The result is compared as text with the bytes quoted in an entry, so the format
// must not vary.
std::string hex_text(const std::string& bytes)
{
    std::string text;
    static const char* digits = "0123456789ABCDEF";
    // The unsigned type matters: as a signed char B8h would be negative, and so would the index b
    // >> 4.
    for (unsigned char b : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The text as the generator escapes it.
std::string html_escaped(const std::string& text)
{
    // Each input character is looked at once, so the ampersand of an entity just written is not
    // escaped again: "a<b" becomes "a&lt;b".
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#x27;"; break;
        default: out += c;
        }
    }
    return out;
}

struct Built {
    int exit_code;
    // Standard output first, then the error output.
    std::string messages;
    std::string image;  // the file, without the header of an EXE
};

// Builds the lines as a user would, from a file, with the output type BIN unless the
// example chooses one; the ORG questions are answered Yes.
Built build_example(const std::vector<std::string>& lines)
{
    // The process id keeps test processes that run at the same time apart. Within one process the
    // folder is reused, so it is emptied before each build and removed after it.
    const fs::path dir = fs::temp_directory_path() / ("tarnwick-reference-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of this statement, so the source is
    // completely on disk before the assembler starts. Lines end in CR LF.
    std::ofstream(dir / "example.asm", std::ios::binary) << [&] {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    }();
    const ProgramResult r =
        run_program(TARNWICK_BUILD_DIR "/tarnwick-asm",
                    {"-y", "-t", "bin", "-o", (dir / "example.out").string(), (dir / "example.asm").string()});
    // When the assembler wrote no output file this is empty, which is how a failed build shows in
    // the image.
    std::string image = slurp(dir / "example.out");
    // Both conditions are needed: a BIN or COM image has no "MZ" and stays whole, and erasing is
    // limited to files that really hold 512 bytes.
    if (image.starts_with("MZ") && image.size() >= 512) image.erase(0, 512);
    fs::remove_all(dir);
    return {r.exit_code, r.out + r.err, image};
}

std::set<std::string> names_in_reference()
{
    // Names are kept as spelled, so an exact repeat collapses into one.
    // NamesAreUniqueAcrossEntries compares its own count with the size of this set.
    std::set<std::string> names;
    for (const ReferenceEntry& e : reference())
        for (const std::string& n : e.names) names.insert(n);
    return names;
}

TEST(InstructionReference, EveryAcceptedMnemonicHasAnAcceptedInstructionEntry)
{
    // An unreadable data file reaches the parser as empty text, so the number of entries is
    // checked before any lookup.
    ASSERT_GT(reference().size(), 60u);
    for (const std::string& mnemonic : accepted_mnemonics()) {
        const ReferenceEntry* e = find_reference_entry(reference(), mnemonic);
        // Stops the test here, because the checks below dereference the entry.
        ASSERT_NE(e, nullptr) << mnemonic;
        EXPECT_EQ(e->page, "instructions.html") << mnemonic;
        EXPECT_TRUE(e->accepted) << mnemonic;
        EXPECT_FALSE(e->summary.empty()) << mnemonic;
        EXPECT_FALSE(e->flags.empty()) << mnemonic;
        EXPECT_FALSE(e->forms.empty()) << mnemonic;
        EXPECT_FALSE(e->example.empty()) << mnemonic;
    }
}

TEST(InstructionReference, EveryMnemonicOfTheOpcodeTableHasAnEntryAndRefusedOnesAreRefused)
{
    for (const OpcodeRow& row : stored_opcode_rows()) {
        const std::string pattern(row.pattern);
        // The mnemonic is the part before the first space. Without a space find gives npos, and
        // substr then takes the whole pattern.
        const std::string mnemonic = pattern.substr(0, pattern.find(" "));
        // "Fany" stands for the coprocessor escapes and "NIL" for the empty prefix: neither is a mnemonic.
        if (mnemonic == "Fany" || mnemonic == "NIL") continue;
        EXPECT_NE(find_reference_entry(reference(), mnemonic), nullptr) << pattern;
    }
    for (const ReferenceEntry& e : reference()) {
        // The other direction: a refused entry must still be refused. Each of its names is
        // assembled alone, as a source of one line, and has to end with a nonzero exit code.
        if (e.accepted) continue;
        for (const std::string& name : e.names) {
            const Built b = build_example({name});
            EXPECT_NE(b.exit_code, 0) << name << " is accepted: mark its entry so";
        }
    }
}

TEST(InstructionReference, EveryRegisterAndDirectiveHasAnEntry)
{
    // This list and the one of directives are written out by hand, so a name added to the language
    // is checked only once it is added here too.
    const char* const registers[] = {"AX", "BX", "CX", "DX", "AH", "AL", "BH", "BL", "CH", "CL", "DH",
                                     "DL", "SI", "DI", "BP", "SP", "CS", "DS", "ES", "SS", "IP", "FLAGS"};
    for (const char* r : registers) {
        const ReferenceEntry* e = find_reference_entry(reference(), r);
        ASSERT_NE(e, nullptr) << r;
        EXPECT_EQ(e->page, "registers.html") << r;
    }
    const char* const directives[] = {
        "ORG",        "DB",         "DW",         "EQU",         "MACRO",         "ENDM",        "LOCAL",  "PROC",
        "ENDP",       "SEGMENT",    "ENDS",       "ASSUME",      "INCLUDE",       "COMMENT",     "DUP",    "END",
        "#MAKE_COM#", "#MAKE_EXE#", "#MAKE_BIN#", "#MAKE_BOOT#", "#LOAD_SEGMENT", "LOAD_OFFSET", ".MODEL", ".DATA",
        ".CODE",      ".EXIT",      ".STACK",     "PAGE",        "TITLE",         "OFFSET",      "PTR"};
    for (const char* d : directives) {
        const ReferenceEntry* e = find_reference_entry(reference(), d);
        ASSERT_NE(e, nullptr) << d;
        EXPECT_EQ(e->page, "directive_reference.html") << d;
    }
}

TEST(InstructionReference, EveryExampleAssemblesToTheBytesItsPageQuotes)
{
    // Entries without an example are skipped, so the count at the end keeps the test from passing
    // on data that has lost its examples.
    int examples = 0;
    for (const ReferenceEntry& e : reference()) {
        if (e.example.empty()) continue;
        ++examples;
        const Built b = build_example(e.example);
        EXPECT_EQ(b.exit_code, 0) << e.names[0] << "\n" << b.messages;
        // Needed beside the comparison below: a build without output gives an empty image, which
        // would equal an entry that quotes no bytes.
        EXPECT_FALSE(e.bytes.empty()) << e.names[0];
        EXPECT_EQ(hex_text(b.image), e.bytes) << e.names[0] << " (line " << e.line << ")";
    }
    EXPECT_GT(examples, 80);
}

// An independent decoder reads the instruction of the entry back out of its example's bytes.
TEST(InstructionReference, EveryInstructionExampleDecodesToItsInstruction)
{
    for (const ReferenceEntry& e : reference()) {
        if (e.page != "instructions.html" || e.example.empty()) continue;
        const std::string image = build_example(e.example).image;
        std::string decoded = ndisasm_text(std::vector<uint8_t>(image.begin(), image.end()));
        // An empty listing is taken to mean that the decoder can't be run, and it ends the whole
        // test as skipped, not just this entry.
        if (decoded.empty()) GTEST_SKIP() << "ndisasm is not available";
        // The search below minds case and ndisasm prints lower case. The cast is there because
        // toupper is undefined for negative char values.
        for (char& c : decoded) c = char(std::toupper(static_cast<unsigned char>(c)));
        // One matching name is enough, since synonyms share an opcode and the decoder prints only
        // one of them: 74h is both JE and JZ.
        const bool named = std::any_of(e.names.begin(), e.names.end(), [&](const std::string& n) {
            // MOVS, CMPS, LODS, STOS and SCAS with operands decode to their B or W form.
            const std::string size = n.size() == 4 && n.back() == 'S' ? "[BW]?" : "";
            // The name must stand between spaces, semicolons or the ends of the text, so MOV is
            // not found inside MOVSB. MOVS has four letters and ends in S, so it gets the optional
            // B or W and does match MOVSB.
            return std::regex_search(decoded, std::regex("(^|[ ;])" + n + size + "([ ;]|$)"));
        });
        EXPECT_TRUE(named) << e.names[0] << " decodes to " << decoded;
    }
}

TEST(InstructionReference, GeneratedPagesCarryEveryAnchorAndQuotedBytes)
{
    std::map<std::string, std::string> pages;
    for (const ReferenceEntry& e : reference()) {
        // Each page is read once and kept for the later entries that point to it.
        if (!pages.count(e.page)) pages[e.page] = slurp(kHelp / e.page);
        const std::string& html = pages[e.page];
        // A page that is missing reads as empty text, so this reports it by name before the
        // searches fail one by one.
        ASSERT_FALSE(html.empty()) << e.page;
        for (const std::string& name : e.names)
            EXPECT_NE(html.find("id=\"" + reference_key(name) + "\""), std::string::npos)
                << name << " has no anchor in " << e.page << ": run tools/make_reference.py";
        if (!e.bytes.empty()) {
            EXPECT_NE(html.find(e.bytes), std::string::npos) << e.names[0] << ": run tools/make_reference.py";
        }
        // The summary has to be searched for in its escaped form. The quoted bytes above are only
        // digits, letters and spaces and need no escaping.
        EXPECT_NE(html.find(html_escaped(e.summary)), std::string::npos) << e.names[0];
    }
    // The pages of instructions, registers and directives; an entry that points to a further page
    // changes the count.
    EXPECT_EQ(pages.size(), 3u);
}

TEST(InstructionReference, PagesAreExactlyWhatTheGeneratorWritesFromTheData)
{
    const fs::path python = "/usr/bin/python3";
    if (!fs::exists(python)) GTEST_SKIP() << "no python3 to run tools/make_reference.py";
    const ProgramResult r = run_program(python.string(), {TARNWICK_SOURCE_DIR "/tools/make_reference.py", "--check"});
    // The exit code of the --check run carries the verdict, and its error output becomes the
    // failure message.
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST(InstructionReference, NamesAreUniqueAcrossEntries)
{
    std::set<std::string> seen;
    // A name counts as repeated only if both its key and its first character were seen before, and
    // insert reports that through second.
    for (const ReferenceEntry& e : reference())
        for (const std::string& n : e.names) EXPECT_TRUE(seen.insert(reference_key(n) + n[0]).second) << n;
    // Fails too when two names that are spelled differently fall together in the set above.
    EXPECT_EQ(seen.size(), names_in_reference().size());
}

TEST(ReferenceLookup, WordsAtTheCaretFindTheirEntries)
{
    struct Case {
        // Columns count from 0: in the first line "mov" takes 8 to 10, so 9 lies inside it, 11
        // just after it, and 13 is the "a" of "ax".
        const char* line;
        size_t column;
        const char* word;
        const char* page;  // nullptr: no entry
    } cases[] = {
        {"        mov  ax, 5", 9, "mov", "instructions.html"},
        {"        mov  ax, 5", 11, "mov", "instructions.html"},  // just after the word
        {"        mov  ax, 5", 13, "ax", "registers.html"},
        {"start:  jnz start", 10, "jnz", "instructions.html"},
        {"start:  jnz start", 14, "start", nullptr},
        {"#make_com#", 3, "#make_com#", "directive_reference.html"},
        {"#LOAD_SEGMENT=2000#", 5, "#LOAD_SEGMENT", "directive_reference.html"},
        {"msg db 'Hi$'", 5, "db", "directive_reference.html"},
        {".data", 2, ".data", "directive_reference.html"},
        {"data: nop", 1, "data", nullptr},  // a label is not .DATA
        {"   ", 1, "", nullptr},
        {"mov", 7, "", nullptr},  // past the end of the line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(word_at(c.line, c.column), c.word) << c.line << " @" << c.column;
        const ReferenceEntry* e = find_reference_entry(reference(), word_at(c.line, c.column));
        // A missing entry and a null page both become "none", so no std::string is built from a
        // null pointer. One side is a std::string, which makes this a comparison of text and not
        // of pointers.
        EXPECT_EQ(e ? e->page.c_str() : "none", std::string(c.page ? c.page : "none")) << c.line;
    }
}

TEST(ReferenceLookup, TooltipsNameTheMnemonicItsSummaryAndFlags)
{
    // Column 3 is inside the mnemonic, which starts at column 2.
    EXPECT_EQ(mnemonic_tooltip_at(reference(), "  add ax, 5", 3),
              "ADD: Adds the source to the destination. Flags changed: O S Z A P C.");
    // Flags are grouped by what happens to them, with semicolons between the groups. Only the
    // first group begins with "Flags", and groups without flags are left out, as the ADD text
    // above shows.
    EXPECT_EQ(mnemonic_tooltip_at(reference(), "  and al, 1", 3),
              "AND: Bitwise AND: keeps the bits that are 1 in both operands. "
              "Flags changed: S Z P; cleared: O C; undefined: A.");
    EXPECT_EQ(mnemonic_tooltip_at(reference(), "jnz x", 1).substr(0, 5), "JNZ: ");
    EXPECT_NE(mnemonic_tooltip_at(reference(), "mov ax, 1", 0).find("Flags: none changed."), std::string::npos);
    EXPECT_NE(mnemonic_tooltip_at(reference(), "cld", 0).find("Flags cleared: D."), std::string::npos);
    // Registers, directives, refused instructions and plain words give none.
    for (const char* line : {"ax", "org 100h", "wait", "label"})
        EXPECT_EQ(mnemonic_tooltip_at(reference(), line, 0), "") << line;
}

}  // namespace
