/*
 * Turns the argument list into a CliOptions in one pass from left to right, or returns nullopt
 * with the reason in error. An option with a value takes the next argument whatever it looks like,
 * so "-o -y" names the output file -y. A repeated -t, -o or -l keeps the last value, while -I
 * folders add up in the order given.
 */
#include "cli/cli_options.h"

#include <array>

namespace {
// The position here is the number stored in output_type ("exe" gives 1), so reordering the names
// changes what -t selects.
const std::array<std::string, 4> kTypes = {"com", "exe", "bin", "boot"};

int type_index(const std::string& name)
{
    for (size_t i = 0; i < kTypes.size(); ++i)
        if (kTypes[i] == name) return int(i);
    return -1;
}
}  // namespace

std::string cli_usage()
{
    return "usage: tarnwick-asm [-t com|exe|bin|boot] [-y] [-o OUT] [-l LISTING] [-I DIR]... SOURCE\n"
           "  -t TYPE     output type when the source has no #MAKE_...# directive (default exe for\n"
           "              a source with segments of its own and no ORG 100h, else com)\n"
           "  -y          answer Yes to the ORG questions (default No: not built)\n"
           "  -o OUT      output file (default: beside the source, with the type's extension)\n"
           "  -l LISTING  write a listing: line number, address, bytes, source line, symbols\n"
           "  -I DIR      add an include folder (after the source's folder, before Inc)\n"
           "  --help      show this text\n"
           "  --version   show the version\n"
           "Exit status: 0 file written, 1 not built, 2 usage or I/O error.\n";
}

std::optional<CliOptions> parse_cli_options(const std::vector<std::string>& args, std::string& error)
{
    CliOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an argument; a still
        // refers to the option itself.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "-y") o.answer_yes = true;
        else if (a == "-t") {
            if (!value(v)) return std::nullopt;
            const int type = type_index(v);
            if (type < 0) {
                error = "unknown output type: " + v + " (com, exe, bin or boot)";
                return std::nullopt;
            }
            o.output_type = type;
        } else if (a == "-o" || a == "-l") {
            if (!value(a == "-o" ? o.output_path : o.listing_path)) return std::nullopt;
            // Here args[i] is already the value. An empty path must not pass, because CliHost
            // takes it as an option not given.
            if (args[i].empty()) {
                error = "option " + a + " needs a file name, not an empty one";
                return std::nullopt;
            }
        } else if (a == "-I") {
            if (!value(v)) return std::nullopt;
            o.include_dirs.push_back(v);
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option: " + a;
            return std::nullopt;
        } else if (!o.source.empty()) {
            error = "only one source file can be given";
            return std::nullopt;
        } else {
            // A lone "-" also lands here, as a file name.
            o.source = a;
        }
    }
    // Tested after the loop, so --help works without a source wherever it stands, though a bad
    // option beside it still fails.
    if (o.source.empty() && !o.help && !o.version) {
        error = "no source file given";
        return std::nullopt;
    }
    return o;
}
