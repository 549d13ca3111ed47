#include "platform/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {
// Code points of 0x80..0x9F in Windows-1252; 0 marks the five unused bytes.
constexpr std::array<uint16_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t cp1252_code_point(unsigned char c)
{
    if (c >= 0x80 && c < 0xA0) return kHighControls[c - 0x80] ? kHighControls[c - 0x80] : c;
    return c;
}

char to_cp1252(uint32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return char(cp);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return char(0x80 + i);
    if (cp >= 0x80 && cp < 0xA0) return char(cp);
    return '?';
}

void append_utf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// How many bytes from i are ASCII: they stand for themselves in every encoding read here, so
// a source is copied in runs rather than decoded byte by byte. Eight bytes are tested at once.
size_t ascii_run(const std::string& s, size_t i)
{
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    size_t k = i;
    for (uint64_t block; k + 8 <= s.size(); k += 8) {
        std::memcpy(&block, s.data() + k, 8);
        if (block & kHighBits) break;
    }
    while (k < s.size() && static_cast<unsigned char>(s[k]) < 0x80) ++k;
    return k - i;
}

// Decodes one UTF-8 sequence at i; returns its length, 0 when invalid.
size_t decode(const std::string& s, size_t i, uint32_t& cp)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}
}  // namespace

bool is_valid_utf8(const std::string& bytes)
{
    uint32_t cp = 0;
    for (size_t i = ascii_run(bytes, 0); i < bytes.size(); i += ascii_run(bytes, i)) {
        size_t len = decode(bytes, i, cp);
        if (!len) return false;
        i += len;
    }
    return true;
}

std::string utf8_to_cp1252(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    uint32_t cp = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t run = ascii_run(utf8, i);
        out.append(utf8, i, run);
        i += run;
        if (i == utf8.size()) break;
        size_t len = decode(utf8, i, cp);
        if (!len) {
            out += '?';
            ++i;
            continue;
        }
        out += to_cp1252(cp);
        i += len;
    }
    return out;
}

std::string cp1252_to_utf8(const std::string& cp1252)
{
    std::string out;
    out.reserve(cp1252.size());
    for (unsigned char c : cp1252) append_utf8(out, cp1252_code_point(c));
    return out;
}

namespace {
// Text with a UTF-16 byte-order mark, as some editors save it; surrogate pairs become '?'.
std::string utf16_to_cp1252(const std::string& bytes, bool little_endian)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        auto lo = static_cast<unsigned char>(bytes[little_endian ? i : i + 1]);
        auto hi = static_cast<unsigned char>(bytes[little_endian ? i + 1 : i]);
        out += to_cp1252(uint32_t(hi) << 8 | lo);
    }
    return out;
}
}  // namespace

std::string source_bytes_to_cp1252(const std::string& bytes)
{
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) return utf16_to_cp1252(bytes, true);
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0) return utf16_to_cp1252(bytes, false);
    if (ascii_run(bytes, 0) == bytes.size() || !is_valid_utf8(bytes)) return bytes;
    bool bom = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    return utf8_to_cp1252(bom ? bytes.substr(3) : bytes);
}
