// Course programs in the MASM and TASM styles, built by tarnwick-asm as a student would build
// them and run by tarnwick-run: what they print and the status they end with. The EXEs'
// headers are checked where the layout decides them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const std::string kAsm = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-asm";
const std::string kRun = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-run";
const fs::path kSource(TARNWICK_SOURCE_DIR);

struct CourseCase {
    const char* program;  // under tests/, without .asm
    const char* type;     // what -t picks when the source names no output type
    std::string keys;
    int status;
    std::string out;
    friend void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.program; }
};

class CoursePrograms : public ::testing::TestWithParam<CourseCase> {
protected:
    fs::path dir = fs::temp_directory_path() / ("tarnwick-course-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(CoursePrograms, BuildAndRunToTheirOutput)
{
    const CourseCase& c = GetParam();
    const fs::path source = kSource / "tests" / (std::string(c.program) + ".asm");
    const fs::path image = dir / (source.stem().string() + "." + c.type);
    ProgramResult built = run_program(kAsm, {"-t", c.type, "-o", image.string(), source.string()});
    ASSERT_EQ(built.exit_code, 0) << built.err << built.out;
    ProgramResult r = run_program(kRun, {"--keys", c.keys, image.string()});
    EXPECT_EQ(r.exit_code, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Masm, CoursePrograms,
    ::testing::Values(
        // INT 21h AH=09h leaves '$' in AL, which a bare .EXIT returns.
        CourseCase{"fixtures/course/hello_small", "exe", "", 0x24, "Hello, World!\r\n"},
        CourseCase{"fixtures/course/bubble_startup", "exe", "", 0, "Sorted: 1 2 3 4 5 6 7 8 9 "},
        CourseCase{"fixtures/course/factorial_full", "exe", "", 0, "7! = 5040"},
        CourseCase{"fixtures/course/tasm_menu", "exe", "xasq", 2,
                   "A) add  S) say  Q) quit\r\nNo such entry\r\nA) add  S) say  Q) quit\r\nSum is 5\r\n"
                   "A) add  S) say  Q) quit\r\nHello!\r\nA) add  S) say  Q) quit\r\n"},
        CourseCase{"fixtures/course/tiny_com", "com", "", 0, "Tiny COM program\r\n"},
        CourseCase{"fixtures/course/far_data_compact", "exe", "", 0, "copied from far data"},
        CourseCase{"golden/masm_seg_small", "exe", "", 5, "Reversed: ylbmessa\r\n1\r\n"},
        CourseCase{"golden/masm_seg_lab", "exe", "", '0', "SUM = 120"},
        CourseCase{"golden/masm_seg_values", "exe", "", 0, "first segment\r\nsecond segment\r\n"},
        CourseCase{"golden/masm_seg_tasm", "exe", "", 0, "Counting: 12345"},
        CourseCase{"golden/masm_seg_tiny", "com", "", 0, "tiny model\r\n"},
        CourseCase{"golden/masm_seg_medium", "exe", "", 0x24, "medium model\r\nfar data\r\n"},
        CourseCase{"golden/masm_seg_passes", "exe", "", 0, "moved"}),
    [](const auto& info) { return fs::path(info.param.program).filename().string(); });

std::vector<uint8_t> read_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint16_t word_at(const std::vector<uint8_t>& file, size_t at)
{
    return uint16_t(file.at(at) | file.at(at + 1) << 8);
}

// The SMALL model's EXE as the layout gives it: the code from paragraph 0, DGROUP after it
// with its data, constants and uninitialised data, the stack last, outside the file.
TEST(CourseProgramHeaders, SmallModelHeaderAndRelocationsFieldByField)
{
    const fs::path dir = fs::temp_directory_path() / ("tarnwick-course-header-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path image = dir / "small.exe";
    ProgramResult built =
        run_program(kAsm, {"-o", image.string(), (kSource / "tests" / "golden" / "masm_seg_small.asm").string()});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    const std::vector<uint8_t> f = read_bytes(image);
    fs::remove_all(dir);

    // Code 5Eh bytes; _DATA (word aligned) right after it, so DGROUP's frame is paragraph 5 and
    // the first variable lies at offset 0Eh of it; CONST and the 16-byte buffer of _BSS end the
    // file at 88h; the 200h-byte stack starts at the next paragraph, 9, outside the file.
    ASSERT_EQ(f.size(), 0x200u + 0x88u);
    struct Field {
        size_t at;
        uint16_t value;
        const char* name;
    } fields[] = {
        {0x00, 0x5A4D, "signature"},         {0x02, 0x88, "bytes in the last page"},
        {0x04, 2, "pages"},                  {0x06, 3, "relocations"},
        {0x08, 0x20, "header paragraphs"},   {0x0A, 0x21, "extra paragraphs: stack and buffer"},
        {0x0C, 0xFFFF, "most paragraphs"},   {0x0E, 9, "SS: the stack segment"},
        {0x10, 0x200, "SP: the stack's size"}, {0x14, 0, "IP: main"},
        {0x16, 0, "CS: _TEXT"},              {0x18, 0x1E, "relocation table"},
        {0x1A, 0, "overlay"},
    };
    for (const Field& field : fields) EXPECT_EQ(word_at(f, field.at), field.value) << field.name;
    // MOV AX, @DATA; MOV AX, SEG counter; CMP AX, @DATA: each word holds DGROUP's paragraph.
    const uint16_t relocated[][2] = {{0x01, 0}, {0x1D, 0}, {0x20, 0}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(word_at(f, 0x1E + 4 * k), relocated[k][0]) << k;
        EXPECT_EQ(word_at(f, 0x20 + 4 * k), relocated[k][1]) << k;
        EXPECT_EQ(word_at(f, 0x200 + relocated[k][0]), 5) << k;
    }
}

}  // namespace
