#include "emulator/dos_names.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

std::string upper(std::string s)
{
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string without_drive(const std::string& name)
{
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return name.substr(2);
    return name;
}

// An 8.3 part padded to its eleven characters, '*' filled out with '?'.
std::string eleven(const std::string& name)
{
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    auto field = [](const std::string& part, size_t width) {
        std::string out;
        for (char c : part) {
            if (out.size() == width) break;
            if (c == '*') {
                out.resize(width, '?');
                break;
            }
            out += c;
        }
        out.resize(width, ' ');
        return out;
    };
    return upper(field(base, 8) + field(ext, 3));
}

}  // namespace

std::string name_from_root(const std::string& current, const std::string& dos_name)
{
    std::string name = without_drive(dos_name);
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return name;
    return current.empty() ? name : current + "\\" + name;
}

std::optional<DosDevice> device_named(const std::string& dos_name)
{
    std::string last = upper(split_folder(dos_name).second);
    last = last.substr(0, last.find('.'));
    if (last == "NUL") return DosDevice::nul;
    if (last == "CON") return DosDevice::con;
    if (last == "PRN" || last == "LPT1") return DosDevice::prn;
    if (last == "AUX" || last == "COM1") return DosDevice::aux;
    return std::nullopt;
}

std::optional<std::string> dos_short_name(const std::string& host_name)
{
    if (host_name == "." || host_name == "..") return host_name;
    size_t dot = host_name.find('.');
    std::string base = host_name.substr(0, dot), ext = dot == std::string::npos ? "" : host_name.substr(dot + 1);
    bool valid_chars = std::all_of(host_name.begin(), host_name.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F && std::string_view("\"*+,/:;<=>?[\\]|").find(c) == std::string_view::npos;
    });
    if (!valid_chars || base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos)
        return std::nullopt;
    return upper(host_name);
}

bool matches_pattern(const std::string& name, const std::string& pattern)
{
    if (name == "." || name == "..") return pattern == "*.*" || pattern == "*" || upper(pattern) == name;
    std::string n = eleven(name), p = eleven(pattern);
    for (size_t i = 0; i < n.size(); ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

std::pair<std::string, std::string> split_folder(const std::string& dos_name)
{
    std::string name = without_drive(dos_name);
    size_t slash = name.find_last_of("\\/");
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}
