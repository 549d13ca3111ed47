/*
 * Turns the bytes of a program image into a plan of memory blocks, starting registers and image
 * base, without touching the machine itself. Each kind has its own planner; COM and EXE also get a
 * PSP and an amount of memory, while BIN takes its load address and registers from the parsed
 * .binf text or from defaults. Sizes and header fields are checked before the bytes they describe
 * are used. A refusal comes back as a message in the PlanResult, and oddities a boot sector can
 * run with become warnings.
 */
#include "emulator/program_loader.h"

#include <cctype>
#include <cstdio>

#include "emulator/memory_map.h"

namespace {

constexpr size_t kPspSize = 0x100;
// This comes to 65278 bytes: loaded at offset 100h, the largest image ends at FFFDh, just below
// the return word at FFFEh.
constexpr size_t kMaxComImage = 0x10000 - kPspSize - 2;  // the last word holds the return 0000
constexpr uint16_t kStartFlags = 0x0202;                 // interrupts on

// Both numbers are passed as unsigned long, so a pattern must use conversions such as %lu or %lX.
// Text beyond 159 characters is cut.
std::string format(const char* pattern, unsigned long a, unsigned long b = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// A PSP: INT 20h at 0, the top of memory at 2, the command tail at 80h.
std::vector<uint8_t> make_psp(const LoadOptions& options)
{
    std::vector<uint8_t> psp(kPspSize, 0);
    psp[0] = 0xCD;
    psp[1] = 0x20;
    uint16_t top = uint16_t(kConventionalTop >> 4);
    psp[2] = uint8_t(top);
    psp[3] = uint8_t(top >> 8);
    // DOS keeps the blank before the arguments; the tail and its CR fill at most 127 bytes.
    std::string tail;
    // The blank plus 125 characters make 126 bytes at 81h..FEh, which leaves FFh for the CR. A
    // longer tail would write past the 256-byte PSP.
    if (!options.command_tail.empty()) tail.append(" ").append(options.command_tail, 0, 125);
    psp[0x80] = uint8_t(tail.size());
    for (size_t i = 0; i < tail.size(); ++i) psp[0x81 + i] = uint8_t(tail[i]);
    psp[0x81 + tail.size()] = 0x0D;
    return psp;
}

// Reads a little-endian word without a bounds check; callers make sure that at + 1 lies inside the
// vector.
uint16_t word_at(const std::vector<uint8_t>& f, size_t at)
{
    return uint16_t(f[at] | f[at + 1] << 8);
}

uint16_t paragraphs_to_top(uint16_t segment)
{
    return uint16_t((kConventionalTop >> 4) - segment);
}

PlanResult failed(const std::string& message)
{
    PlanResult r;
    r.error = message;
    return r;
}

PlanResult planned(LoadPlan plan)
{
    PlanResult r;
    r.plan = std::move(plan);
    return r;
}

}  // namespace

PlanResult plan_com(const std::vector<uint8_t>& image, const LoadOptions& options)
{
    if (image.size() > kMaxComImage)
        return failed(format("The COM program is too large: %lu bytes, at most %lu fit in its 64 KiB segment",
                             image.size(), kMaxComImage));
    uint16_t psp = options.psp_segment;
    uint32_t base = uint32_t(psp) * 16;
    LoadPlan plan;
    plan.blocks.push_back({base, make_psp(options)});
    plan.blocks.push_back({base + kPspSize, image});
    plan.blocks.push_back({base + 0xFFFE, {0, 0}});  // RET goes to PSP:0000, the INT 20h
    Registers& r = plan.registers;
    r.cs = r.ds = r.es = r.ss = psp;
    r.ip = 0x100;
    r.sp = 0xFFFE;
    r.flags = kStartFlags;
    plan.image_base = base + kPspSize;
    plan.psp = psp;
    plan.memory_paragraphs = paragraphs_to_top(psp);
    return planned(std::move(plan));
}

PlanResult plan_exe(const std::vector<uint8_t>& file, const LoadOptions& options)
{
    if (file.size() < 0x1C)
        return failed(format("The EXE header is cut short: %lu bytes, a header has at least 28", file.size()));
    if (!((file[0] == 'M' && file[1] == 'Z') || (file[0] == 'Z' && file[1] == 'M')))
        return failed("The file is not an EXE program: it does not start with \"MZ\"");
    uint16_t last_page = word_at(file, 0x02), pages = word_at(file, 0x04), relocations = word_at(file, 0x06);
    uint16_t header_paragraphs = word_at(file, 0x08), min_alloc = word_at(file, 0x0A), max_alloc = word_at(file, 0x0C);
    uint16_t table = word_at(file, 0x18);
    if (last_page >= 512)
        return failed(format("The EXE header is damaged: %lu bytes in the last page, at most 511", last_page));
    if (pages == 0) return failed("The EXE header is damaged: the file has no pages");
    // A last page of 0 means that the final page is full. With 3 pages and 100 bytes in the last
    // one, the size is 1536 - 412 = 1124 bytes.
    size_t file_size = size_t(pages) * 512 - (last_page ? 512 - last_page : 0);
    size_t header = size_t(header_paragraphs) * 16;
    if (header < 0x1C || header > file_size)
        return failed(
            format("The EXE header is damaged: its size (%lu bytes) does not fit the program size (%lu bytes)", header,
                   file_size));
    if (file_size > file.size())
        return failed(
            format("The EXE file is cut short: the header says %lu bytes, the file has %lu", file_size, file.size()));
    // The header is known by now to lie within the file, so this check also keeps every table read
    // of the relocation loop in bounds.
    if (size_t(table) + size_t(relocations) * 4 > header)
        return failed(format("The EXE header is damaged: its %lu relocations run past the header (table at %lu)",
                             relocations, table));

    // Bytes after the size given in the header are left out of the image.
    std::vector<uint8_t> image(file.begin() + long(header), file.begin() + long(file_size));
    uint16_t psp = options.psp_segment;
    // The image starts 10h paragraphs, the 256 bytes of the PSP, above the PSP segment.
    uint16_t start = uint16_t(psp + 0x10);
    // This is the linear address where the program's minimum memory ends, not a byte count, so the
    // message subtracts the PSP's base from it.
    uint32_t needed = uint32_t(start) * 16 + uint32_t(image.size()) + uint32_t(min_alloc) * 16;
    if (needed > kConventionalTop)
        return failed(format("The EXE program needs %lu bytes of memory, more than the %lu bytes free",
                             needed - uint32_t(psp) * 16, kConventionalTop - uint32_t(psp) * 16));
    // Each entry names a word in the image that holds a segment relative to the image's start.
    // With the PSP at 0100h, start is 0110h and a stored 0005h becomes 0115h.
    for (uint16_t i = 0; i < relocations; ++i) {
        size_t entry = table + i * 4u;
        uint16_t offset = word_at(file, entry), segment = word_at(file, entry + 2);
        size_t at = size_t(segment) * 16 + offset;
        if (at + 2 > image.size())
            return failed(format("EXE relocation %lu points past the image (to %lu)", i + 1ul, at));
        uint16_t w = uint16_t(word_at(image, at) + start);
        image[at] = uint8_t(w);
        image[at + 1] = uint8_t(w >> 8);
    }
    LoadPlan plan;
    plan.blocks.push_back({uint32_t(psp) * 16, make_psp(options)});
    plan.blocks.push_back({uint32_t(start) * 16, image});
    Registers& r = plan.registers;
    // Header segments are relative to the image and the sum wraps at 16 bits: with start at 0110h,
    // a CS of FFF0h gives 0100h, the PSP's own segment.
    r.ss = uint16_t(start + word_at(file, 0x0E));
    r.sp = word_at(file, 0x10);
    r.cs = uint16_t(start + word_at(file, 0x16));
    r.ip = word_at(file, 0x14);
    r.ds = r.es = psp;
    r.flags = kStartFlags;
    plan.image_base = uint32_t(start) * 16;
    plan.psp = psp;
    // Image rounded up to paragraphs, plus the PSP, plus the extra the header asks for. The sum is
    // 32 bits wide so that a request of FFFFh does not wrap, but is cut to what lies below 640
    // KiB.
    uint32_t wanted = (image.size() + 15) / 16 + 0x10 + uint32_t(max_alloc);
    plan.memory_paragraphs = uint16_t(std::min<uint32_t>(wanted, paragraphs_to_top(psp)));
    return planned(std::move(plan));
}

std::pair<std::optional<BinfValues>, std::string> parse_binf(const std::string& text)
{
    BinfValues values;
    size_t at = 0;
    for (int line = 0; line < 19; ++line) {
        if (at >= text.size()) return {std::nullopt, format("it has %lu lines, 19 are needed", unsigned(line))};
        size_t end = text.find_first_of("\r\n", at);
        std::string row = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // CR LF must count as one line end; otherwise the LF would make an empty row, which fails
        // for want of a semicolon.
        at = end == std::string::npos ? text.size() : end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        std::string value = row.substr(0, row.find(';'));
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.erase(0, 1);
        bool byte_register = line >= 2 && line <= 9;
        // At most 2 or 4 characters, all hex digits, means std::stoul below can neither throw nor
        // exceed the register. A 0x prefix is refused.
        bool ok = value.size() <= (byte_register ? 2u : 4u);
        for (char c : value) ok = ok && std::isxdigit(static_cast<unsigned char>(c));
        if (!ok || row.find(';') == std::string::npos)
            return {std::nullopt, "line " + std::to_string(line + 1) + " is damaged: \"" + row + "\""};
        values.v[line] = value.empty() ? 0 : uint16_t(std::stoul(value, nullptr, 16));
    }
    return {values, ""};
}

const char* const kBinfDefaultsOffer =
    "The defaults can be used instead: load and start at 0100:0000, DS=ES=SS=0100h, other registers 0";

// A .binf that parses is used even when defaults are accepted. The defaults replace only a missing
// or damaged one, and only with accept_binf_defaults set; otherwise the failure offers them.
PlanResult plan_bin(const std::vector<uint8_t>& image, const std::optional<std::string>& binf,
                    const LoadOptions& options)
{
    BinfValues v;
    // Same order as the .binf lines: load segment and offset, eight byte registers, DS, ES, SI,
    // DI, BP, CS, IP, SS, SP.
    const uint16_t defaults[19] = {0x0100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0100, 0x0100, 0, 0, 0, 0x0100, 0, 0x0100, 0};
    std::copy(std::begin(defaults), std::end(defaults), v.v);
    if (binf) {
        auto [parsed, problem] = parse_binf(*binf);
        if (parsed) v = *parsed;
        else if (!options.accept_binf_defaults) {
            PlanResult r = failed("The .binf file is damaged: " + problem + ". " + kBinfDefaultsOffer);
            r.binf_defaults_offered = true;
            return r;
        }
    } else if (!options.accept_binf_defaults) {
        PlanResult r = failed(std::string("The .binf file beside the program is missing. ") + kBinfDefaultsOffer);
        r.binf_defaults_offered = true;
        return r;
    }
    uint32_t base = linear_address(v.v[0], v.v[1]);
    // The full sum is compared, so an address past 1 MiB cannot wrap round and pass: FFFF:FFFF
    // gives 10FFEFh and is refused.
    if (uint32_t(v.v[0]) * 16 + v.v[1] + image.size() > kConventionalTop)
        return failed(
            format("The BIN image does not fit below 640 KiB: %lu bytes at linear %05lXh", image.size(), base));
    // The low byte's line comes before the high byte's: 34h in v[2] and 12h in v[3] make AX 1234h.
    auto pair = [&](int low) { return uint16_t(v.v[low + 1] << 8 | v.v[low]); };
    LoadPlan plan;
    plan.blocks.push_back({base, image});
    Registers& r = plan.registers;
    r.ax = pair(2);
    r.bx = pair(4);
    r.cx = pair(6);
    r.dx = pair(8);
    r.ds = v.v[10], r.es = v.v[11], r.si = v.v[12], r.di = v.v[13], r.bp = v.v[14];
    r.cs = v.v[15], r.ip = v.v[16], r.ss = v.v[17], r.sp = v.v[18];
    r.flags = kStartFlags;
    plan.image_base = base;
    return planned(std::move(plan));
}

// Any image gets a plan, even one shorter than a sector. CS is not set here, so IP 7C00h matches
// the block's linear address only if Registers starts with CS at 0.
PlanResult plan_boot(const std::vector<uint8_t>& image)
{
    LoadPlan plan;
    std::vector<uint8_t> sector(image.begin(), image.begin() + long(std::min<size_t>(image.size(), 512)));
    if (image.size() > 512)
        plan.warnings.push_back(
            format("The boot file has %lu bytes: only the first 512 are loaded, as the BIOS does", image.size()));
    // The size test comes first because a short sector has no bytes 510 and 511 to read.
    if (sector.size() < 512 || sector[510] != 0x55 || sector[511] != 0xAA)
        plan.warnings.push_back("The boot sector has no 55AAh signature at its end; it runs anyway");
    plan.blocks.push_back({0x7C00, sector});
    Registers& r = plan.registers;
    r.ip = 0x7C00;
    r.sp = 0x7C00;
    r.dx = 0x0000;  // DL: booted from the first floppy drive
    r.flags = kStartFlags;
    plan.image_base = 0x7C00;
    return planned(std::move(plan));
}
