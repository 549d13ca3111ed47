/*
 * Compares the marks of check_source with those a full compile leaves in the editor, over sources
 * that fail at different stages. The same sources are then checked on several threads, whose
 * results must match those of a single thread. Other tests cover line numbering, empty text and
 * cancelling, and one runs compile_source with output switched off to see that it neither asks nor
 * writes.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <thread>

#include "driver/compile_driver.h"
#include "driver/source_check.h"
#include "support/assemble.h"

namespace fs = std::filesystem;

namespace {

// Each line gets a CR LF, the last one too.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Runs a check that is not cancelled, so a missing result is a failure. The test still goes on,
// with an empty list in its place.
std::vector<ErrorMark> checked(const std::string& text, int first_line_number = 1)
{
    SourceCheck check;
    check.text = text;
    check.first_line_number = first_line_number;
    const std::atomic<bool> cancelled{false};
    auto marks = check_source(check, cancelled);
    EXPECT_TRUE(marks.has_value());
    return marks.value_or(std::vector<ErrorMark>{});
}

// Sources of every stage at which Compile stops with or without errors.
const std::vector<std::vector<std::string>> kSources = {
    {"ORG 100h", "MOV AX, 1", "RET"},
    {"ORG 100h", "MOV AX, 1", "MOVE AX, 2", "ADD AL, 300", "RET"},
    {"#MAKE_EXE#", "CODE SEGMENT", "START: MOV AX, 1", "MOV BX, [NOWHERE]", "CODE ENDS", "END START"},
    {"MOV AX, 1", "RET"},                // a COM without ORG 100h: Compile would ask
    {"ORG 100h", "L1: NOP", "L1: NOP"},  // a duplicate, found before the passes
    {"ORG 100h", "P PROC", "NOP"},       // reported after the passes
    {"INCLUDE 'no_such_file.inc'", "NOP"},
    {"   ", "  "},                   // not enough instructions
    {"ORG 100h", "M MACRO", "NOP"},  // a macro without its end
};

TEST(SourceCheck, MarksTheLinesCompileMarks)
{
    for (const auto& lines : kSources) {
        // The full compile serves as the reference, so a source added to kSources needs no list of
        // expected marks.
        const auto compiled = assemble(joined(lines));
        EXPECT_EQ(checked(joined(lines)), compiled->editor.error_marks()) << testing::PrintToString(lines);
    }
}

TEST(SourceCheck, CountsFromTheEditorsFirstLineNumber)
{
    const auto marks = checked(joined({"ORG 100h", "NOP", "MOVE AX, 1"}), 100);
    ASSERT_EQ(marks.size(), 1u);
    // Marks count lines from 0 whatever the first line number is: MOVE is on the third line, hence
    // 2 and not 102.
    EXPECT_EQ(marks[0].line, 2);
    EXPECT_NE(marks[0].message.find("MOVE AX, 1"), std::string::npos);
}

TEST(SourceCheck, AnEmptyTextHasNoMarks)
{
    EXPECT_TRUE(checked("").empty());
}

TEST(SourceCheck, ACancelledCheckGivesNoResult)
{
    SourceCheck check;
    // The source has an error, and the flag is set before the check starts. No result at all must
    // stay distinct from an empty list, which would mean a source without errors.
    check.text = joined({"ORG 100h", "MOVE AX, 1"});
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(check_source(check, cancelled).has_value());
}

// The check's compilation ends before the output stage: even with a folder and an answer
// that would write, nothing is asked and no file or folder appears.
TEST(SourceCheck, ACompilationWithoutOutputAsksNothingAndWritesNothing)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("source_check_" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would make the last expectation fail.
    fs::remove_all(folder);
    for (const char* kind : {"#MAKE_COM#", "#MAKE_EXE#", "#MAKE_BIN#", "#MAKE_BOOT#", ""}) {
        FakeHost host;
        host.save_path = (folder / "out.bin").string();
        HeadlessEditor editor(joined({kind, "MOV AX, 1", "RET"}));
        AsmState st(host, editor);
        st.output_directory = (folder / "MyBuild").string();
        st.write_output = false;
        bool save_without_asking = true;
        compile_source(st, save_without_asking);
        EXPECT_TRUE(st.error_list.empty()) << kind;
        EXPECT_TRUE(host.questions.empty()) << kind;
        EXPECT_EQ(host.chooser_calls, 0) << kind;
        EXPECT_TRUE(host.save_requests.empty()) << kind;
        EXPECT_TRUE(st.output_path.empty()) << kind;
    }
    // Looked at once after all kinds: both the save path and the output directory lie below this
    // folder, so a write to either would have created it.
    EXPECT_FALSE(fs::exists(folder));
}

TEST(SourceCheck, ChecksOnSeveralThreadsAtOnceAgreeWithOneAlone)
{
    std::vector<std::vector<ErrorMark>> alone;
    for (const auto& lines : kSources) alone.push_back(checked(joined(lines)));
    // Sized before the threads start, since each thread holds a reference to its own element and a
    // growing vector would move them. No lock is needed, as no two threads share an element.
    std::vector<std::vector<std::vector<ErrorMark>>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&result] {
            for (int round = 0; round < 5; ++round)
                for (const auto& lines : kSources) {
                    SourceCheck check;
                    check.text = joined(lines);
                    const std::atomic<bool> cancelled{false};
                    result.push_back(check_source(check, cancelled).value_or(std::vector<ErrorMark>{}));
                }
        });
    // The results may be read only after the joins.
    for (auto& t : threads) t.join();
    // Every thread appends nine results a round for five rounds, so entry i belongs to source i %
    // 9: entry 10 is the second source in the second round.
    for (const auto& result : results)
        for (size_t i = 0; i < result.size(); ++i) EXPECT_EQ(result[i], alone[i % alone.size()]) << i;
}

}  // namespace
