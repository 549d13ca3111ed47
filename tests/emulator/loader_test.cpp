// The loaders: where each kind of image goes, the registers it starts with, and the clear
// message for every damaged image.
#include <gtest/gtest.h>

#include "emulator/machine.h"
#include "emulator/program_loader.h"

namespace {

// An MZ file: header of 2 paragraphs (relocations at 1Ch), then the image.
std::vector<uint8_t> mz(const std::vector<uint8_t>& image,
                        const std::vector<std::pair<uint16_t, uint16_t>>& relocations, uint16_t cs = 0, uint16_t ip = 0,
                        uint16_t ss = 0, uint16_t sp = 0x100, uint16_t min_alloc = 0)
{
    // The 32 zero bytes are the two header paragraphs; fields not set below stay zero. The highest
    // put writes bytes 1Eh and 1Fh, just inside.
    std::vector<uint8_t> f(32, 0);
    size_t total = f.size() + image.size();
    // Header words are little-endian: low byte first.
    auto put = [&](size_t at, uint16_t v) {
        f[at] = uint8_t(v);
        f[at + 1] = uint8_t(v >> 8);
    };
    f[0] = 'M';
    f[1] = 'Z';
    // The size is stored as bytes in the last 512-byte page and the number of pages, rounded up:
    // 36 bytes give 36 and 1. An exact multiple of 512 gives 0, which means a full last page.
    put(0x02, uint16_t(total % 512));
    put(0x04, uint16_t((total + 511) / 512));
    put(0x06, uint16_t(relocations.size()));
    put(0x08, 2);
    put(0x0A, min_alloc);
    put(0x0C, 0xFFFF);
    put(0x0E, ss);
    put(0x10, sp);
    put(0x14, ip);
    put(0x16, cs);
    put(0x18, 0x1C);
    // Returns an empty file, which callers would see refused as a cut header.
    if (relocations.size() > 1) return {};  // the table fits only one entry in this header
    for (const auto& [offset, segment] : relocations) {
        put(0x1C, offset);
        put(0x1E, segment);
    }
    f.insert(f.end(), image.begin(), image.end());
    return f;
}

// The loaders only plan: the result holds the memory blocks, registers and warnings, or an error
// and no plan, so this is tested without a machine.
TEST(Loaders, ComGetsItsPspStackAndRegisters)
{
    LoadOptions o;
    o.command_tail = "A.TXT /X";
    PlanResult p = plan_com({0x90, 0xC3}, o);
    ASSERT_TRUE(p.plan) << p.error;
    const Registers& r = p.plan->registers;
    EXPECT_EQ(r.cs, 0x0100);
    EXPECT_EQ(r.ds, 0x0100);
    EXPECT_EQ(r.ss, 0x0100);
    EXPECT_EQ(r.ip, 0x0100);
    EXPECT_EQ(r.sp, 0xFFFE);
    EXPECT_TRUE(r.flag(flag_interrupt));
    // The PSP is the first block; its first two bytes are the code of INT 20h.
    const std::vector<uint8_t>& psp = p.plan->blocks[0].second;
    EXPECT_EQ(psp[0], 0xCD);
    EXPECT_EQ(psp[1], 0x20);
    // The length counts the blank put before the tail, 1 + 8 = 9, but not the carriage return that
    // ends it.
    EXPECT_EQ(psp[0x80], 9);
    EXPECT_EQ(std::string(psp.begin() + 0x81, psp.begin() + 0x8B), " A.TXT /X\r");
    // Segment 0100h times 16 plus offset 100h.
    EXPECT_EQ(p.plan->image_base, 0x1100u);
}

TEST(Loaders, ExeRelocationsAreAppliedToTheLoadSegment)
{
    // MOV AX, seg (relocated: 0001h + load segment); RETF stays as it is.
    std::vector<uint8_t> image = {0xB8, 0x01, 0x00, 0xCB, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12};
    // The one relocation, offset 1 in segment 0, points at the operand of MOV AX. The header asks
    // for SS = 1 and SP = 20h.
    PlanResult p = plan_exe(mz(image, {{1, 0}}, 0, 0, 1, 0x20), LoadOptions{});
    ASSERT_TRUE(p.plan) << p.error;
    const auto& loaded = p.plan->blocks[1].second;
    // The PSP at 0100h takes 256 bytes, or 10h paragraphs, and the image follows it.
    uint16_t start = 0x0110;
    // 0001h + 0110h = 0111h.
    EXPECT_EQ(loaded[1] | loaded[2] << 8, 0x0001 + start);
    EXPECT_EQ(loaded[16] | loaded[17] << 8, 0x1234);  // not in the table: untouched
    EXPECT_EQ(p.plan->registers.cs, start);
    EXPECT_EQ(p.plan->registers.ss, start + 1);
    EXPECT_EQ(p.plan->registers.sp, 0x20);
    // DS points at the PSP, not at the program's own data.
    EXPECT_EQ(p.plan->registers.ds, 0x0100);
    EXPECT_EQ(p.plan->image_base, uint32_t(start) * 16);
}

TEST(Loaders, DamagedImagesGiveAClearMessage)
{
    // A sound file of 32 + 4 = 36 bytes. The cases spoil one thing each in a copy, so the exact
    // message shows which check caught it.
    std::vector<uint8_t> good = mz({0xCB, 0, 0, 0}, {{0, 0}});
    auto changed = [&](size_t at, uint8_t v) {
        auto f = good;
        f[at] = v;
        return f;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    struct Case {
        std::vector<uint8_t> file;
        const char* message;
    } cases[] = {
        {cut(20), "The EXE header is cut short: 20 bytes, a header has at least 28"},
        {changed(0, 'X'), "The file is not an EXE program: it does not start with \"MZ\""},
        {cut(34), "The EXE file is cut short: the header says 36 bytes, the file has 34"},
        {changed(0x02, 0),
         "The EXE header is damaged: 512 bytes in the last page, at most 511"},  // 0 then patched below
        {changed(0x1C, 0x40), "EXE relocation 1 points past the image (to 64)"},
        {changed(0x08, 9), "The EXE header is damaged: its size (144 bytes) does not fit the program size (36 bytes)"},
        {changed(0x06, 9), "The EXE header is damaged: its 9 relocations run past the header (table at 28)"},
        {changed(0x0B, 0xA0), "The EXE program needs 655620 bytes of memory, more than the 651264 bytes free"},
    };
    // The last-page count is a word and changed sets one byte, so both are written here: 0200h =
    // 512. In the last case, A0h in the high byte of the minimum asks for A000h paragraphs, 655360
    // bytes; with the 256 of the PSP and the 4 of the image that makes 655620. The 651264 free
    // bytes are 640 KiB less the 4096 below segment 0100h.
    cases[3].file[0x02] = 0x00;
    cases[3].file[0x03] = 0x02;
    for (const auto& c : cases) {
        PlanResult p = plan_exe(c.file, LoadOptions{});
        EXPECT_FALSE(p.plan);
        EXPECT_EQ(p.error, c.message);
    }
}

TEST(Loaders, ImagesTooLargeForMemoryAreRefused)
{
    // 65278 is 64 KiB less 256 bytes of PSP and 2 of stack.
    PlanResult com = plan_com(std::vector<uint8_t>(0xFF00, 0x90), LoadOptions{});
    EXPECT_EQ(com.error, "The COM program is too large: 65280 bytes, at most 65278 fit in its 64 KiB segment");
    std::string binf = "9000 ; Load to segment.\r\n0000 ; Load to offset.\r\n";
    for (int i = 0; i < 17; ++i) binf += " ; r\r\n";
    // One byte too many: 90000h + 10001h ends at A0001h, and 640 KiB is A0000h. The 17 blank
    // values bring the .binf to its 19 lines.
    PlanResult bin = plan_bin(std::vector<uint8_t>(0x10001, 0), binf, LoadOptions{});
    EXPECT_EQ(bin.error, "The BIN image does not fit below 640 KiB: 65537 bytes at linear 90000h");
}

std::string binf_with(int line, const std::string& value)
{
    std::string text;
    for (int i = 0; i < 19; ++i)
        text += (i == line ? value : std::string(i >= 2 && i <= 9 ? "00" : "0000")) + " ; x\r\n";
    return text;
}

TEST(Loaders, BinTakesItsRegistersFromTheBinf)
{
    std::string text =
        "2000 ; Load to segment.\r\n0010 ; Load to offset.\r\n41 ;   AL\r\n12 ;   AH\r\n ;   BL\r\n ;   BH\r\n"
        " ;   CL\r\n ;   CH\r\n ;   DL\r\n ;   DH\r\n2000 ;   DS\r\n3000 ;   ES\r\n ;   SI\r\n ;   DI\r\n"
        " ;   BP\r\n2001 ;   CS\r\n0000 ;   IP\r\n2000 ;   SS\r\nFFFE ;   SP\r\n";
    PlanResult p = plan_bin({0xF4}, text, LoadOptions{});
    ASSERT_TRUE(p.plan) << p.error;
    const Registers& r = p.plan->registers;
    // 2000h * 16 + 10h; CS:IP, 2001:0000, names the same address.
    EXPECT_EQ(p.plan->image_base, 0x20010u);
    // AL and AH come from separate lines, 41 and 12.
    EXPECT_EQ(r.ax, 0x1241);
    // Blank values are accepted and leave the register at 0.
    EXPECT_EQ(r.bx, 0);
    EXPECT_EQ(r.es, 0x3000);
    EXPECT_EQ(r.cs, 0x2001);
    EXPECT_EQ(r.sp, 0xFFFE);
}

TEST(Loaders, DamagedOrMissingBinfOffersTheDefaults)
{
    // A value too long for its line, a value that is not hexadecimal, a file with too few lines
    // and a line without its comment are damage. The cut at 50 bytes keeps two lines of 10 bytes,
    // three of 8 and the first 6 of another, hence 6 lines.
    struct Case {
        std::optional<std::string> binf;
        const char* problem;
    } cases[] = {
        {std::nullopt, "The .binf file beside the program is missing."},
        {binf_with(0, "12345"), "The .binf file is damaged: line 1 is damaged: \"12345 ; x\"."},
        {binf_with(3, "100"), "The .binf file is damaged: line 4 is damaged: \"100 ; x\"."},
        {binf_with(5, "xyz"), "The .binf file is damaged: line 6 is damaged: \"xyz ; x\"."},
        {binf_with(0, "0000").substr(0, 50), "The .binf file is damaged: it has 6 lines, 19 are needed."},
        {"0100\r\n" + binf_with(0, "0").substr(8), "The .binf file is damaged: line 1 is damaged: \"0100\"."},
    };
    for (const auto& c : cases) {
        PlanResult p = plan_bin({0xF4}, c.binf, LoadOptions{});
        EXPECT_FALSE(p.plan);
        EXPECT_TRUE(p.binf_defaults_offered);
        // Only the start is compared, as the offer of the defaults follows it.
        EXPECT_EQ(p.error.substr(0, std::string(c.problem).size()), c.problem) << p.error;
        EXPECT_NE(p.error.find("load and start at 0100:0000"), std::string::npos);
        // The same input must load once the caller accepts the defaults, at 0100:0000, which is
        // linear 1000h.
        LoadOptions accept;
        accept.accept_binf_defaults = true;
        PlanResult d = plan_bin({0xF4}, c.binf, accept);
        ASSERT_TRUE(d.plan);
        EXPECT_EQ(d.plan->image_base, 0x1000u);
        EXPECT_EQ(d.plan->registers.cs, 0x0100);
        EXPECT_EQ(d.plan->registers.ss, 0x0100);
    }
}

TEST(Loaders, BootSectorRunsAt7C00AndWarnsWithoutSignature)
{
    std::vector<uint8_t> sector(512, 0);
    sector[510] = 0x55;
    sector[511] = 0xAA;
    PlanResult p = plan_boot(sector);
    ASSERT_TRUE(p.plan);
    EXPECT_TRUE(p.plan->warnings.empty());
    EXPECT_EQ(p.plan->registers.cs, 0);
    EXPECT_EQ(p.plan->registers.ip, 0x7C00);
    EXPECT_EQ(p.plan->registers.sp, 0x7C00);
    // DL is the boot drive, 0 for the first floppy; DH is not checked.
    EXPECT_EQ(p.plan->registers.dx & 0xFF, 0);

    // Two flaws at once, a broken signature and a 513th byte: both only warn, and just the first
    // 512 bytes are loaded.
    sector[511] = 0;
    sector.push_back(1);
    p = plan_boot(sector);
    ASSERT_TRUE(p.plan);
    ASSERT_EQ(p.plan->warnings.size(), 2u);
    EXPECT_EQ(p.plan->warnings[1], "The boot sector has no 55AAh signature at its end; it runs anyway");
    EXPECT_EQ(p.plan->blocks[0].second.size(), 512u);
}

TEST(Loaders, MachineLoadFileNamesTheProblem)
{
    Machine m;
    LoadResult l = m.load_file("/nonexistent/x.com");
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.message, "Cannot read /nonexistent/x.com: No such file or directory");
    EXPECT_EQ(m.last_stop().kind, StopKind::not_loaded);
    // Running an empty machine must report this and execute nothing.
    EXPECT_EQ(m.run(100).kind, StopKind::not_loaded);
    // The extension is judged before the file is read: this test does not create the file, yet the
    // message is not about reading.
    l = m.load_file("/tmp/x.txt");
    EXPECT_EQ(l.message, "Not a program this emulator runs (.com, .exe, .bin or .boot): /tmp/x.txt");
    // The extension counts in any mix of cases.
    EXPECT_EQ(program_kind_for("A.COM"), ProgramKind::com);
    EXPECT_EQ(program_kind_for("b.Boot"), ProgramKind::boot);
}

}  // namespace
