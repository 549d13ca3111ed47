#include "emulator/dos_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

bool same_ignoring_case(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of dir named like part, its own spelling when one differs only in case.
std::string spelled_as_on_disk(const fs::path& dir, const std::string& part)
{
    std::error_code ec;
    if (fs::exists(dir / part, ec)) return part;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (same_ignoring_case(it->path().filename().string(), part)) return it->path().filename().string();
    return part;
}

// DOS refuses a name with a control character or one of these; the host folder then never
// gets a file whose name a shell or a listing would mangle.
bool valid_dos_part(const std::string& part)
{
    return std::none_of(part.begin(), part.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 ||
               std::string_view("\"*+,:;<=>?[]|").find(c) != std::string_view::npos;
    });
}

bool inside(const fs::path& folder, const fs::path& path)
{
    auto f = folder.begin(), p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *f != *p) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> confined_path(const std::string& folder, const std::string& dos_name)
{
    std::string name = dos_name;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') name = name.substr(2);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) return std::nullopt;
    fs::path at = root;
    for (const fs::path& part : fs::path(name).relative_path()) {
        std::string p = part.string();
        if (p.empty() || p == ".") continue;
        if (!valid_dos_part(p)) return std::nullopt;
        if (p == "..") {
            if (at == root) return std::nullopt;
            at = at.parent_path();
            continue;
        }
        at /= spelled_as_on_disk(at, p);
    }
    // Symbolic links inside the folder must not lead out of it either.
    fs::path real = fs::weakly_canonical(at, ec);
    if (ec || !inside(root, real) || real == root) return std::nullopt;
    return real.string();
}
