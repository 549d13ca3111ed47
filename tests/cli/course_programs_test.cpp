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

// Each table row names one source under tests/. It is assembled into an image in a temporary
// folder, run with scripted keys, and its exit status and whole output are compared exactly. Both
// tables feed the same parameterised fixture under the prefixes Masm and Course, so a new program
// needs only a new row. The test at the end runs nothing: it builds one SMALL-model EXE and checks
// the header, the relocation table and the relocated words in the file's bytes. Both tests start
// the tools from the build directory through run_program, so these must be built first.
const std::string kAsm = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-asm";
const std::string kRun = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-run";
const fs::path kSource(TARNWICK_SOURCE_DIR);

// One row of a table. The rows are brace-initialised by position, so a field added or moved here
// means changing both tables.
struct CourseCase {
    const char* program;  // under tests/, without .asm
    const char* type;     // what -t picks when the source names no output type
    // Script for --keys in that option's own notation: "\\r" in C++ hands the tool a backslash and
    // an r, which it reads as Enter. An empty script is still passed, as an empty argument.
    std::string keys;
    // The program's own return byte, so '0' means 48 and '$' means 36 (24h). tarnwick-run's own
    // failures use 250 to 255, and no row expects a value in that range. The 16 of len_equ_handle
    // fits the byte count that DOS's write call returns in AX: "second message" with CR LF is 14 +
    // 2 bytes.
    int status;
    // Everything written to standard output, including the keys the program echoes. In
    // binary_input the keys 1021101 come back with a bell after the rejected 2. The digits kept,
    // 101101, are 45, or 2Dh.
    std::string out;
    // googletest finds this by argument-dependent lookup and prints the program's path in failure
    // messages. Without it the struct would be shown as raw bytes.
    friend void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.program; }
};

// googletest makes a new fixture object for each row, so SetUp creates the folder and TearDown
// removes it once per program. TearDown also runs after a failed ASSERT in the test body, so no
// image is left for the next row.
class CoursePrograms : public ::testing::TestWithParam<CourseCase> {
protected:
    // The process id keeps test processes running side by side out of each other's folder. Rows
    // within one process run one after another and can share the path.
    fs::path dir = fs::temp_directory_path() / ("tarnwick-course-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(CoursePrograms, BuildAndRunToTheirOutput)
{
    const CourseCase& c = GetParam();
    // A row's path has no extension: "golden/masm_seg_lab" becomes tests/golden/masm_seg_lab.asm
    // below the source directory.
    const fs::path source = kSource / "tests" / (std::string(c.program) + ".asm");
    // The image takes the type as its extension, such as tiny_com.com, because tarnwick-run
    // refuses a file whose kind it does not know.
    const fs::path image = dir / (source.stem().string() + "." + c.type);
    ProgramResult built = run_program(kAsm, {"-t", c.type, "-o", image.string(), source.string()});
    // A failed build must stop the test here, or the run would only report a missing image and
    // hide the assembler's message.
    ASSERT_EQ(built.exit_code, 0) << built.err << built.out;
    ProgramResult r = run_program(kRun, {"--keys", c.keys, image.string()});
    // Status and output are both EXPECTs, so one run shows both differences. The error text
    // explains a status that came from the emulator instead of the program.
    EXPECT_EQ(r.exit_code, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
}

// The lambda names each test by the last part of its path, because googletest allows only letters,
// digits and underscores there, and a slash would be rejected. Names must also be unique within
// one instantiation, so two rows of a table cannot share a file name, even from different folders.
// In tasm_menu the keys "xasq" show the menu four times: an unknown entry, the sum, the greeting
// and the quit.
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
        CourseCase{"golden/masm_seg_passes", "exe", "", 0, "moved"},
        CourseCase{"golden/masm_seg_group", "exe", "", 42, "first part, second part"}),
    [](const auto& info) { return fs::path(info.param.program).filename().string(); });

// Programs in the forms course material is written in, one or two of each: full segment
// definitions returning through the PSP, .MODEL SMALL with .STARTUP and .EXIT, COM programs,
// TASM's MASM mode with LOCALS, MASM 6's USES, LOCAL and .IF/.WHILE, macros from an include
// file, structures, far procedures, DOS and BIOS services from text to mode 13h and files.
// The status is what AL holds at INT 21h AH=4Ch where the program leaves it unset.
const CourseCase kCourse[] = {
    CourseCase{"fixtures/course/full_far_main", "exe", "", 0,
               "Welcome to assembly language!\r\n" "-> line 1\r\n" "-> line 2\r\n" "-> line 3\r\n"},
    CourseCase{"fixtures/course/reverse_buffered", "exe", "hello world\\r", 'h',
               "Enter a string: hello world\r\r\n" "Reversed: dlrow olleh"},
    CourseCase{"fixtures/course/bubble_words", "exe", "", 0,
               "Before: 523 17 9001 0 64 300 5 1200 \r\n" "After:  0 5 17 64 300 523 1200 9001 "},
    CourseCase{"fixtures/course/fib_recursive", "exe", "", 0,
               "Fibonacci:\r\n" "0, 1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610"},
    CourseCase{"fixtures/course/hanoi_stack_params", "exe", "", 7,
               "Move disc 1 from A to C\r\n" "Move disc 2 from A to B\r\n" "Move disc 1 from C to B\r\n"
               "Move disc 3 from A to C\r\n" "Move disc 1 from B to A\r\n" "Move disc 2 from B to C\r\n"
               "Move disc 1 from A to C\r\n"},
    CourseCase{"fixtures/course/macro_include", "exe", "", 0,
               "Table of 7\r\n" "1 x 7 = 7\r\n" "2 x 7 = 14\r\n" "3 x 7 = 21\r\n" "4 x 7 = 28\r\n"
               "5 x 7 = 35\r\n" "6 x 7 = 42\r\n" "7 x 7 = 49\r\n" "8 x 7 = 56\r\n" "9 x 7 = 63\r\n"
               "10 x 7 = 70\r\n"},
    CourseCase{"fixtures/course/com_classic", "com", "", 0, "Counting down: 9876543210"},
    CourseCase{"fixtures/course/bcd_arith", "exe", "", 0,
               "47 + 38 = 85\r\n" "47 - 38 = 09\r\n" "8 + 7 (AAA) = 15\r\n" "6 * 9 (AAM) = 54\r\n"
               "72 / 8 (AAD) = 9"},
    CourseCase{"fixtures/course/radix_print", "exe", "", '2',
               "bin: 0000000101110010\r\n" "oct: 562\r\n" "dec: 370\r\n" "hex: 0172"},
    CourseCase{"fixtures/course/read_number_square", "exe", "1234\\r", 0,
               "Number (0-65535): 1234\r\r\n" "Square = 1522756"},
    CourseCase{"fixtures/course/palindrome_cmpsb", "exe", "", '$',
               "racecar is a palindrome\r\n" "rotator1 is not a palindrome\r\n"},
    CourseCase{"fixtures/course/upper_lower", "exe", "Hello World 123\\r", 0,
               "Type text: Hello World 123\r\r\n" "Swapped: hELLO wORLD 123"},
    CourseCase{"fixtures/course/search_scasb", "exe", "", 0,
               "x found at position 19\r\n" "binary search 19: index 7\r\n" "binary search 4: absent\r\n"
               "binary search 37: index 11\r\n" "binary search 2: index 0"},
    CourseCase{"fixtures/course/matrix_add_mul", "exe", "", 0,
               "A+B:\r\n" "10 10 10 \r\n" "10 10 10 \r\n" "10 10 10 \r\n" "A*B:\r\n" "30 24 18 \r\n"
               "84 69 54 \r\n" "138 114 90 \r\n" "A[1][1]+A[2][2] = 14 "},
    CourseCase{"fixtures/course/file_copy", "exe", "", 0,
               "Line one of the file\r\n" "Line two, a bit longer than the first\r\n" "Bytes copied: 61"},
    CourseCase{"fixtures/course/prime_sieve", "exe", "", 0,
               "Primes below 100:\r\n"
               "2 3 5 7 11 13 17 19 23 29 31 37 41 43 47 53 59 61 67 71 73 79 83 89 97 \r\n" "Count: 25 "},
    CourseCase{"fixtures/course/com_tiny_model", "com", "", 0, "Tiny model COM: *****"},
    CourseCase{"fixtures/course/len_equ_handle", "exe", "", 16, "Writing through handle 1\r\nsecond message\r\n"},
    CourseCase{"fixtures/course/bios_video_text", "exe", "", 19, "BIOS TEXT"},
    CourseCase{"fixtures/course/mode13_pixels", "exe", "", 0, "pixels ok\r\n"},
    CourseCase{"fixtures/course/keyboard_int16", "com", "ab\\{up}c\\{down}\\e", 0, "Keys: ab<up>c<down>\r\nbye"},
    CourseCase{"fixtures/course/timer_ticks", "exe", "", 0, "ticks waited: 3"},
    CourseCase{"fixtures/course/tasm_locals", "exe", "", 0, "Largest: 30\r\nSmallest: 02"},
    CourseCase{"fixtures/course/masm6_uses_local", "exe", "", 0, "gcd(84, 36) = 12\r\n3^5 = 243"},
    CourseCase{"fixtures/course/masm6_if_while", "exe", "", 0, "small zero big small zero \r\n54321"},
    CourseCase{"fixtures/course/struc_students", "exe", "", 0, "Best: Cleo with 180"},
    CourseCase{"fixtures/course/far_second_segment", "exe", "", 0,
               "main code\r\n" "far routine, call 1\r\n" "far routine, call 2\r\n" "far routine, call 3\r\n"
               "far routine, call 4\r\n"},
    CourseCase{"fixtures/course/signed_average", "exe", "", 0, "sum = -11\r\naverage = -1 remainder -4"},
    CourseCase{"fixtures/course/xlat_hex_table", "exe", "", 0, "00 01 7F 80 FF 10 C3 5A 48 69 0D 0A FF 80 40 20 "},
    CourseCase{"fixtures/course/frame_locals", "exe", "", 0, "Sum of squares 3..6 = 86"},
    CourseCase{"fixtures/course/count_vowels_crlf", "exe", "", 0, "vowels: 08"},
    CourseCase{"fixtures/course/menu_password", "exe", "open\\r12x3", 0,
               "Password: ****\r\n" "1. Greet  2. Count  3. Quit\r\n" "Choice: 1\r\n" "Good day!\r\n"
               "1. Greet  2. Count  3. Quit\r\n" "Choice: 2\r\n" "1 2 3\r\n" "1. Greet  2. Count  3. Quit\r\n"
               "Choice: x\r\n" "Invalid choice\r\n" "1. Greet  2. Count  3. Quit\r\n" "Choice: 3\r\n" "Goodbye"},
    CourseCase{"fixtures/course/label_byte_params", "exe", "Grace Hopper\\r", 0,
               "Name? Grace Hopper\r\r\n" "Hello, Grace Hopper!"},
    CourseCase{"fixtures/course/macro_library", "exe", "", 0,
               "Macros at work\r\n" "7 apples and pears, squares: 0 1 4 9 16 25 "},
    CourseCase{"fixtures/course/listing_directives", "exe", "", 7, "Report title"},
    CourseCase{"fixtures/course/string_library", "exe", "", 0,
               "Hello, world\r\n" "length: 12\r\n" "=-=-=-=-=-=-=-=-\r\n" "compare: E"},
    CourseCase{"fixtures/course/loops_flags", "exe", "", 0,
               "bits set in F0F0h: 08\r\n" "first non-zero at index 03\r\n" "-100 / 4 (SAR) = -25\r\n"
               "empty loop skipped"},
    CourseCase{"fixtures/course/jump_table_menu", "exe", "azsmq", 0,
               "\r\n" "a)dd s)ub m)ul q)uit: a = 17\r\n" "a)dd s)ub m)ul q)uit: \r\n"
               "a)dd s)ub m)ul q)uit: s = 7\r\n" "a)dd s)ub m)ul q)uit: m = 60\r\n" "a)dd s)ub m)ul q)uit: q"},
    CourseCase{"fixtures/course/conditional_debug", "exe", "", 2,
               "It's version 2\r\n" "debug build\r\n" "new features on\r\n" "not a release\r\n"},
    CourseCase{"fixtures/course/date_time", "exe", "", 0, "date and time look right\r\n"},
    CourseCase{"fixtures/course/com_data_first", "com", "", 3, "1034"},
    CourseCase{"fixtures/course/speaker_beep", "exe", "", 0, "beeped\r\n"},
    CourseCase{"fixtures/course/int_vector_hook", "com", "", 0, "*** handler ran three times\r\n"},
    CourseCase{"fixtures/course/stack_reverse_words", "exe", "hello big world\\r", 0,
               "Sentence: hello big world\r\r\n" "Each word reversed: olleh gib dlrow\r\n" "Words: 3"},
    CourseCase{"fixtures/course/dword_sum", "exe", "", 0, "1 + 2 + ... + 1000 = 500500\r\n1234 * 5678 = 7006652"},
    CourseCase{"fixtures/course/video_memory", "exe", "", 0, "screen ok\r\n"},
    CourseCase{"fixtures/course/binary_input", "exe", "1021101\\r", 0,
               "Binary number: 102\a1101\r\r\n" "Decimal: 45\r\n" "Hex: 002D"},
    CourseCase{"fixtures/course/file_seek_append", "exe", "", 0, "file size: 27 bytes, deleted\r\n"},
    CourseCase{"fixtures/course/group_dgroup", "exe", "", 0, "grouped data\r\n1"},
    CourseCase{"fixtures/course/temperature_table", "exe", "", 0,
               "  F     C\r\n" " -40    -40\r\n" " -20    -28\r\n" "   0    -17\r\n" "  20     -6\r\n"
               "  40      4\r\n" "  60     15\r\n" "  80     26\r\n" " 100     37\r\n"},
};

// Some expected values in this table can be checked by hand. In file_copy the two lines have 20
// and 37 characters, plus CR LF each: 22 + 39 = 61 bytes. In temperature_table, -20 F gives (-20 -
// 32) * 5 / 9 = -28.9, printed as -28, since IDIV truncates towards zero. The average of -1 with
// remainder -4 in signed_average follows the same rule.
INSTANTIATE_TEST_SUITE_P(Course, CoursePrograms, ::testing::ValuesIn(kCourse),
                         [](const auto& info) { return fs::path(info.param.program).filename().string(); });

// Reads the file unformatted, so whitespace and line ends survive. A file that cannot be opened
// gives an empty vector, which the caller's size check turns into a failure. The braces still
// select the range constructor, because stream iterators do not convert to bytes.
std::vector<uint8_t> read_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian word, as EXE headers store them: the bytes 4Dh 5Ah give 5A4Dh. at() throws
// past the end of the file, so a short image fails the test and never reads beyond the vector.
uint16_t word_at(const std::vector<uint8_t>& file, size_t at)
{
    return uint16_t(file.at(at) | file.at(at + 1) << 8);
}

// The SMALL model's EXE as the layout gives it: the code from paragraph 0, DGROUP after it
// with its data, constants and uninitialised data, the stack last, outside the file.
TEST(CourseProgramHeaders, SmallModelHeaderAndRelocationsFieldByField)
{
    // This is a plain TEST without the fixture, so it makes its own folder, under a name that
    // differs from the fixture's.
    const fs::path dir = fs::temp_directory_path() / ("tarnwick-course-header-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path image = dir / "small.exe";
    ProgramResult built =
        run_program(kAsm, {"-o", image.string(), (kSource / "tests" / "golden" / "masm_seg_small.asm").string()});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    const std::vector<uint8_t> f = read_bytes(image);
    // The whole image is in memory by now, so the folder can go before the checks, and a failing
    // check leaves nothing behind.
    fs::remove_all(dir);

    // Code 5Eh bytes; _DATA (word aligned) right after it, so DGROUP's frame is paragraph 5 and
    // the first variable lies at offset 0Eh of it; CONST and the 16-byte buffer of _BSS end the
    // file at 88h; the 200h-byte stack starts at the next paragraph, 9, outside the file.
    ASSERT_EQ(f.size(), 0x200u + 0x88u);
    // Header words by byte offset. The file's 200h + 88h bytes are one full 512-byte page and 88h
    // bytes of a second, hence 2 pages. The stack ends at 90h + 200h = 290h, which is 208h bytes
    // beyond the file's image and rounds up to 21h paragraphs. SS:SP 9:200h is that same end. The
    // word at 12h, the checksum, is not in the list.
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
    // Relocation entries take four bytes from 1Eh on, offset first and then segment, and they are
    // expected in code order. For k = 1 the entry lies at 22h and holds 1Dh, the operand of a MOV
    // whose opcode is at 1Ch.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(word_at(f, 0x1E + 4 * k), relocated[k][0]) << k;
        EXPECT_EQ(word_at(f, 0x20 + 4 * k), relocated[k][1]) << k;
        // The code starts right after the 200h-byte header, so an offset in segment 0 maps
        // straight into the file. The stored 5 is DGROUP's paragraph relative to the image, and
        // the loader adds the load segment to it.
        EXPECT_EQ(word_at(f, 0x200 + relocated[k][0]), 5) << k;
    }
}

}  // namespace
