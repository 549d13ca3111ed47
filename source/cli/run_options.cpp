/*
 * Turns the argument list of the emulator runner into one RunCommand, or into a message saying
 * what is wrong. The arguments are walked once from left to right, and the first error ends the
 * walk. The text of --keys goes through the key script parser, which makes one ScriptedKey of each
 * plain character or escape. Nothing is printed here: errors travel back as strings for the caller
 * to show.
 */
#include "cli/run_options.h"

#include <cctype>

#include "emulator/keyboard.h"

// The key names and exit statuses listed here are also held in kNamedKeys and in the runner's
// constants, so a change to either belongs in this text too.
const char* const kRunUsage =
    "Usage: tarnwick-run [--keys TEXT] [--max-instructions N] [--screen] [--trace] [--binf-defaults]\n"
    "                    [--wav FILE] FILE.com|.exe|.bin|.boot\n"
    "Runs an 8086 program in the built-in PC emulator without a window. What the program prints\n"
    "through DOS or the BIOS teletype goes to standard output.\n"
    "\n"
    "  --keys TEXT             keys the program reads, typed in order (CR or LF is Enter);\n"
    "                          escapes: \\r \\n \\e (Esc) \\t \\b \\\\ \\xHH, and \\{up} \\{down} \\{left}\n"
    "                          \\{right} \\{home} \\{end} \\{pgup} \\{pgdn} \\{ins} \\{del} \\{f1}..\\{f10}\n"
    "  --max-instructions N    stop after N instructions (default 100000000)\n"
    "  --screen                print the 80x25 text screen at the end (UTF-8)\n"
    "  --trace                 print every instruction executed, with the registers, to stderr\n"
    "  --binf-defaults         run a BIN whose .binf is missing or damaged with the defaults\n"
    "  --wav FILE              write what the PC speaker played to FILE (WAV, 16-bit mono,\n"
    "                          22050 Hz; the program's emulated time, 18.2 timer ticks a second)\n"
    "  --help, --version\n"
    "\n"
    "A BIN program takes its load address and registers from the .binf file beside it. DOS file\n"
    "services reach only the program's own folder. No key comes after the scripted ones: a program\n"
    "that waits or polls for one then ends with status 252. The mouse rests unclicked.\n"
    "\n"
    "Exit status:\n"
    "  0-249  the program ended (INT 20h, INT 21h AH=00h/4Ch): its exit code\n"
    "  250    the command line is wrong, or the --wav file cannot be written\n"
    "  251    the program halted (HLT with interrupts off)\n"
    "  252    the program waited for a key and no scripted key was left\n"
    "  253    the instruction limit was reached\n"
    "  254    stopped by an error: an unemulated service, a CPU fault, division by zero, a jump\n"
    "         into nowhere, a stack overflow (the message goes to stderr)\n"
    "  255    the file cannot be loaded (missing, unreadable, damaged or too large)\n"
    "A program's own exit codes 250-255 read as the statuses above.\n";

namespace {

// Keys that type no character: they are sent with ASCII 0, and the program tells them apart by the
// scan code, as the PC BIOS reports them.
struct NamedKey {
    const char* name;
    uint8_t scan;
};
constexpr NamedKey kNamedKeys[] = {
    {"up", 0x48},   {"down", 0x50}, {"left", 0x4B}, {"right", 0x4D}, {"home", 0x47}, {"end", 0x4F}, {"pgup", 0x49},
    {"pgdn", 0x51}, {"ins", 0x52},  {"del", 0x53},  {"f1", 0x3B},    {"f2", 0x3C},   {"f3", 0x3D},  {"f4", 0x3E},
    {"f5", 0x3F},   {"f6", 0x40},   {"f7", 0x41},   {"f8", 0x42},    {"f9", 0x43},   {"f10", 0x44},
};

ScriptedKey character_key(uint8_t c)
{
    // Enter gives a carriage return on a PC keyboard, so a line feed is changed before its scan
    // code is looked up. A CR LF pair therefore types Enter twice.
    if (c == '\n') c = '\r';
    return ScriptedKey{c, scan_code_for(c)};
}

// Case does not matter, so \{PgUp} works like \{pgup}; the names in the table must stay in lower
// case for this.
std::optional<ScriptedKey> named_key(const std::string& name)
{
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedKey& k : kNamedKeys)
        if (lower == k.name) return ScriptedKey{0, k.scan};
    return std::nullopt;
}

std::optional<uint64_t> count_value(const std::string& text)
{
    // Nineteen digits reach at most 9,999,999,999,999,999,999, which fits in 64 bits, so stoull
    // cannot throw. Leading zeros count towards the nineteen.
    if (text.empty() || text.size() > 19) return std::nullopt;
    // Stoull itself would accept leading spaces and a sign; only digits get through here.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoull(text);
}

}  // namespace

// Each case leaves i on the last character it used, and the loop then steps past it. An empty text
// gives an empty list, not an error.
std::optional<std::vector<ScriptedKey>> parse_key_script(const std::string& text, std::string& error)
{
    std::vector<ScriptedKey> keys;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t c = uint8_t(text[i]);
        if (c != '\\') {
            keys.push_back(character_key(c));
            continue;
        }
        // Moves from the backslash to the escape's letter, which the error texts and substrings
        // below count from.
        if (++i >= text.size()) {
            error = "--keys ends with a lone backslash (write \\\\ for one)";
            return std::nullopt;
        }
        switch (text[i]) {
        case 'r':
        case 'n': keys.push_back(character_key('\r')); break;
        case 'e': keys.push_back(character_key(0x1B)); break;
        case 't': keys.push_back(character_key('\t')); break;
        case 'b': keys.push_back(character_key(0x08)); break;
        case '\\': keys.push_back(character_key('\\')); break;
        case 'x': {
            // At the end of the text substr returns fewer than two characters instead of throwing,
            // and the size test catches that. For \x1B the digits are "1B", the key is 27, and i
            // moves on by two to the B.
            std::string hex = text.substr(i + 1, 2);
            if (hex.size() != 2 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
                !std::isxdigit(static_cast<unsigned char>(hex[1]))) {
                error = "--keys: \\x needs two hex digits";
                return std::nullopt;
            }
            keys.push_back(character_key(uint8_t(std::stoul(hex, nullptr, 16))));
            i += 2;
            break;
        }
        case '{': {
            size_t close = text.find('}', i);
            std::optional<ScriptedKey> key;
            // In \{up} the brace is at 1 and the closing one at 4, so the name is the two
            // characters from 2. Without a closing brace key stays empty and the error below is
            // taken.
            if (close != std::string::npos) key = named_key(text.substr(i + 1, close - i - 1));
            if (!key) {
                // The quote starts at the backslash, one before i, and runs through the closing
                // brace; when there is none it is cut to 12 characters.
                error = "--keys: unknown key name in \"" +
                        text.substr(i - 1, close == std::string::npos ? 12 : close - i + 2) + "\"";
                return std::nullopt;
            }
            keys.push_back(*key);
            i = close;
            break;
        }
        default: error = std::string("--keys: unknown escape \\") + text[i]; return std::nullopt;
        }
    }
    return keys;
}

// A repeated --keys adds to the script, while a repeated --wav or --max-instructions replaces the
// earlier value.
ParsedRunCommand parse_run_command(const std::vector<std::string>& args)
{
    RunCommand cmd;
    auto fail = [](const std::string& message) { return ParsedRunCommand{std::nullopt, message}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the option's value and returns null when the arguments have run out. The
        // value is taken as it stands, so --keys --screen types the text "--screen".
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--help" || a == "-h") cmd.help = true;
        else if (a == "--version") cmd.version = true;
        else if (a == "--screen") cmd.screen = true;
        else if (a == "--trace") cmd.trace = true;
        else if (a == "--binf-defaults") cmd.binf_defaults = true;
        else if (a == "--wav") {
            const std::string* path = value();
            if (!path || path->empty()) return fail("--wav needs the file to write");
            cmd.wav = *path;
        }
        else if (a == "--keys") {
            const std::string* text = value();
            // Only a missing text is refused; an empty one is valid and adds no keys.
            if (!text) return fail("--keys needs the text to type");
            std::string error;
            auto keys = parse_key_script(*text, error);
            if (!keys) return fail(error);
            cmd.keys.insert(cmd.keys.end(), keys->begin(), keys->end());
        } else if (a == "--max-instructions") {
            const std::string* text = value();
            std::optional<uint64_t> n = text ? count_value(*text) : std::nullopt;
            // A missing, malformed or zero count all end here, so a limit that was given is at
            // least 1.
            if (!n || *n == 0) return fail("--max-instructions needs a whole number above 0");
            cmd.max_instructions = *n;
        } else if (a.size() > 1 && a[0] == '-' && a != "--") {
            // A single "-" is too short to be an option and is taken as the program's name.
            return fail("unknown option " + a);
        } else {
            if (a == "--") {
                // The argument after "--" is the program even when it begins with a dash. The mark
                // covers that one argument; later ones are read as options again.
                if (++i >= args.size()) break;
            }
            if (!cmd.program.empty()) return fail("only one program can be run");
            cmd.program = args[i];
        }
    }
    // Help and version need no program, so the caller must deal with both before it uses the name.
    if (cmd.program.empty() && !cmd.help && !cmd.version) return fail("no program named");
    return ParsedRunCommand{cmd, ""};
}
