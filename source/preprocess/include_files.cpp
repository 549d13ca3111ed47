#include "preprocess/include_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/source_file.h"
#include "platform/text_encoding.h"
#include "preprocess/preprocess_context.h"

namespace fs = std::filesystem;

namespace {

// Any file but a folder: a device or FIFO is found, and then refused by the reading.
bool is_file(const fs::path& p)
{
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    return fs::exists(status) && !fs::is_directory(status);
}

bool same_ignoring_case(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Sources written on another system name their includes in any case: each part of the
// relative name is matched ignoring case when it is not there as written. Whatever is there,
// file or folder.
fs::path find_ignoring_case(const fs::path& folder, const fs::path& relative)
{
    fs::path at = folder.empty() ? fs::path(".") : folder;
    for (const auto& part : relative) {
        fs::path exact = at / part;
        std::error_code ec;
        if (fs::exists(exact, ec)) {
            at = exact;
            continue;
        }
        fs::path found;
        for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
            if (same_ignoring_case(it->path().filename().string(), part.string())) {
                found = it->path();
                break;
            }
        }
        if (found.empty()) return {};
        at = found;
    }
    return at;
}

fs::path look_in(const fs::path& folder, const fs::path& relative, std::string& tried)
{
    fs::path candidate = folder / relative;
    tried = candidate.string();
    if (is_file(candidate)) return candidate;
    fs::path found = find_ignoring_case(folder, relative);
    return is_file(found) ? found : fs::path();
}

}  // namespace

std::string find_include_file(const PreprocessContext& st, const std::string& name, std::string& tried)
{
    std::string native = name;
    std::replace(native.begin(), native.end(), '\\', '/');
    fs::path relative(native);
    tried = native;
    if (native.empty()) return {};
    std::error_code ec;
    if (relative.is_absolute()) return fs::exists(relative, ec) ? native : std::string();

    std::vector<fs::path> folders;
    folders.push_back(st.source_path.empty() ? fs::path() : fs::path(st.source_path).parent_path());
    for (const auto& dir : st.include_dirs) folders.emplace_back(dir);
    folders.push_back(fs::path(st.program_folder) / "Inc");
    for (const auto& folder : folders) {
        fs::path found = look_in(folder, relative, tried);
        if (!found.empty()) return found.string();
    }
    // No file of that name: a folder of that name is named as what it is, not as missing.
    for (const auto& folder : folders) {
        fs::path found = find_ignoring_case(folder, relative);
        if (!found.empty() && fs::is_directory(found, ec)) return found.string();
    }
    return {};
}

bool read_include_lines(const std::string& path, std::vector<std::string>& lines, std::string& error)
{
    std::string bytes;
    if (!read_source_file(path, bytes, error)) return false;
    // Decoded as the main source is: UTF-8 when valid, UTF-16 with its mark, else Windows-1252.
    const std::string text = source_bytes_to_cp1252(bytes);
    lines.clear();
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n' || c == '\f') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return true;
}
