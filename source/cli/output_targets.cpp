#include "cli/output_targets.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The same file: one path once symbolic links are followed, whether it exists yet or not.
// Only paths are compared: every file is replaced by renaming, so another name of the same
// file (a hard link) keeps its bytes, and comparing the files themselves would race other
// builds replacing them (a new file may get the number of one just replaced).
bool same_file(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) return false;
    std::error_code ec_a, ec_b;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a), ec_a);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b), ec_b);
    return !ec_a && !ec_b && pa == pb;
}

}  // namespace

std::string clashing_target(const std::string& source, const std::string& output, const std::string& binf,
                            const std::string& listing)
{
    struct Pair {
        const std::string& a;
        const std::string& b;
        const char* what;
    };
    const Pair pairs[] = {
        {output, source, "the output would replace the source: "},
        {listing, source, "the listing would replace the source: "},
        {binf, source, "the .binf would replace the source: "},
        {output, listing, "the output and the listing are the same file: "},
        {binf, output, "the output and its .binf are the same file: "},
        {binf, listing, "the .binf and the listing are the same file: "},
    };
    for (const auto& p : pairs)
        if (same_file(p.a, p.b)) return p.what + p.a;
    return "";
}
