// Programs that keep the CPU core translating new code (running through empty memory,
// modifying themselves, stepped one instruction at a time) stay within a memory ceiling, and
// still compute what they should. The ceiling is checked on the resident size, the run is
// bounded by its instruction count.
#include <functional>

#include "emulator/translation_bound.h"
#include "emulator_fixture.h"

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;
constexpr uint64_t kBudget = 4 * kMiB;
// The budget, what may be translated between two looks at the size, huge-page steps.
constexpr uint64_t kCeiling = 24 * kMiB;

// Runs `advance` until it says stop, and returns how far the resident size rose above where it
// started. Without the bound each of these programs grows by well over the ceiling.
uint64_t growth_while(const std::function<bool()>& advance)
{
    uint64_t start = resident_bytes(), peak = start;
    for (bool more = true; more;) {
        more = advance();
        peak = std::max(peak, resident_bytes());
    }
    return peak - start;
}

const std::vector<std::string> kIntoEmptyMemory = {
    "MOV AX, 9000h", "MOV DS, AX",
    "DB 0EAh",  // JMP FAR 3000:0000, into zeros: ADD [BX+SI], AL without end
    "DW 0000h, 3000h"};

TEST(Bounds, TranslatedCodeStaysUnderTheCeiling)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory resident in its quarantine";
#endif
    ASSERT_GT(resident_bytes(), 0u);
    struct Case {
        const char* name;
        std::vector<std::string> body;
        bool stepped;
        uint64_t instructions;
        std::function<void(const Machine&)> check;
    } cases[] = {
        {"runs through empty memory", kIntoEmptyMemory, false, 150000,
         [](const Machine& m) {
             EXPECT_EQ(m.last_stop().kind, StopKind::slice_done);
             EXPECT_EQ(m.registers().ds, 0x9000);
         }},
        {"modifies itself",
         {"MOV CX, 65000", "l: INC BYTE PTR [m+1]", "m: MOV AL, 0", "LOOP l", "MOV AH, 4Ch", "INT 21h"}, false, 1000000,
         [](const Machine& m) {
             EXPECT_EQ(m.last_stop().kind, StopKind::exited) << m.last_stop().message;
             EXPECT_EQ(m.last_stop().exit_code, 65000 % 256);
         }},
        {"stepped through empty memory", kIntoEmptyMemory, true, 1000,
         [](const Machine& m) {
             EXPECT_EQ(m.registers().cs, 0x3000);
             EXPECT_EQ(m.registers().ip, (1000 - 3) * 2);  // three instructions, then ADDs of 2 bytes
         }},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Machine> m = loaded_com(c.body);
        m->set_translation_budget(kBudget);
        uint64_t growth = growth_while([&] {
            if (m->finished() || m->instruction_count() >= c.instructions) return false;
            StopInfo s = c.stepped ? m->step() : m->run(std::min<uint64_t>(20000, c.instructions - m->instruction_count()));
            return s.kind == StopKind::slice_done || s.kind == StopKind::step_done;
        });
        EXPECT_LE(growth, kCeiling) << c.name << ": grew by " << growth / kMiB << " MiB";
        c.check(*m);
    }
}

}  // namespace
