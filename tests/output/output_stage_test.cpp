/*
 * Checks the last step of a build, where the output type is settled, ORG and stack rules are
 * applied, and the file is written or refused. The first table sets the flags on the state by
 * hand; the second assembles source lines, so that the flags come from the passes. Answers go in
 * through the host, which records questions and messages for comparison with the status lines and
 * the folder's contents.
 */
#include "driver/output_stage.h"

#include "output_fixture.h"
#include "support/assemble.h"

namespace {

// One row holds the inputs up to answers and the expected results after them. The type serves as
// both: it is fed in through the state or the chooser, and must be the state's type at the end.
struct StageCase {
    const char* name;
    int type;
    bool directive;  // the source named its output type
    bool org_100h, org_7C00h, stack;
    // One reply for each expected question, used in the same order.
    std::vector<bool> answers;
    std::vector<std::string> questions;  // captions, in order
    std::vector<std::string> status;
    const char* written;  // file name, "" when nothing is written
};

const char* const kNoEntry = "NO ENTRY POINT! (CS,IP set to zero)";

// The types are 0 for COM, 1 for EXE, 2 for BIN and 3 for BOOT. COM and BOOT ask when their ORG is
// missing, EXE asks when one is present, and BIN asks nothing. A "no" ends the stage at once:
// ExeOrg100hNo has both ORG flags set but expects one question, and ComWithStackNoOrgNo never gets
// as far as the stack message.
const StageCase kStageCases[] = {
    {"ComWithOrg",
     0,
     true,
     true,
     false,
     false,
     {},
     {},
     {"#MAKE_COM#  detected.", "  -= COM built successfully =-"},
     "noname.com"},
    {"ComWithoutOrgNo",
     0,
     true,
     false,
     false,
     false,
     {false},
     {"ORG 100H"},
     {"#MAKE_COM#  detected.", "COM file NOT built, aborted - \"ORG 100H\" not found!"},
     ""},
    {"ComWithoutOrgYes",
     0,
     true,
     false,
     false,
     false,
     {true},
     {"ORG 100H"},
     {"#MAKE_COM#  detected.", "  -= COM built successfully =-"},
     "noname.com"},
    {"ComWithStack", 0, true, true, false, true, {}, {}, {"#MAKE_COM#  detected.", "COM file NOT built"}, ""},
    {"ComWithStackNoOrgNo",
     0,
     true,
     false,
     false,
     true,
     {false},
     {"ORG 100H"},
     {"#MAKE_COM#  detected.", "COM file NOT built, aborted - \"ORG 100H\" not found!"},
     ""},
    {"ExeBothOrgsYes",
     1,
     true,
     true,
     true,
     false,
     {true, true},
     {"ORG 100H", "ORG 7C00H"},
     {"#MAKE_EXE#  detected.", "END directive required at end of file", "NO STACK!", kNoEntry,
      "  -= EXE built successfully =-"},
     "noname.exe"},
    {"ExeOrg100hNo",
     1,
     true,
     true,
     true,
     false,
     {false},
     {"ORG 100H"},
     {"#MAKE_EXE#  detected.", "END directive required at end of file",
      "EXE file NOT built, aborted - \"ORG 100H\" found!"},
     ""},
    {"ExeOrg7C00hNo",
     1,
     true,
     false,
     true,
     false,
     {false},
     {"ORG 7C00H"},
     {"#MAKE_EXE#  detected.", "END directive required at end of file",
      "EXE file NOT built, aborted - \"ORG 7C00H\" found!"},
     ""},
    {"BinNeverAsks",
     2,
     true,
     true,
     true,
     true,
     {},
     {},
     {"#MAKE_BIN#  detected.", "  -= BIN file built successfully =-"},
     "noname.bin"},
    {"BootWithOrg",
     3,
     true,
     false,
     true,
     false,
     {},
     {},
     {"#MAKE_BOOT#  detected.", "  -= BOOT file built successfully =-"},
     "noname.boot"},
    {"BootWithoutOrgNo",
     3,
     true,
     true,
     false,
     false,
     {false},
     {"ORG 7C00H"},
     {"#MAKE_BOOT#  detected.", "BOOT file NOT built, aborted - \"ORG 7C00H\" not found!"},
     ""},
    {"ChosenByHand",
     2,
     false,
     false,
     false,
     false,
     {},
     {},
     {"Output Type selected manually.", "  -= BIN file built successfully =-"},
     "noname.bin"},
};

class OutputStage : public OutputFixture, public ::testing::WithParamInterface<StageCase> {};

TEST_P(OutputStage, AsksChecksAndWrites)
{
    const StageCase& c = GetParam();
    // In the hand-chosen row the state starts at 0 and the chooser answers 2, so the final type
    // can only match if the choice was stored.
    st.output_type = c.directive ? c.type : 0;
    // A line of 0 or more says where the source named its type; -1 says it did not, and then the
    // chooser must be called once.
    st.output_directive_line = c.directive ? 0 : -1;
    if (!c.directive) host.chosen_output_type = c.type;
    st.org_100h_seen = c.org_100h;
    st.org_7C00h_seen = c.org_7C00h;
    if (c.stack) st.segment_sizes = {"SSEG 100 STACK"};
    host.yes_no_answers.assign(c.answers.begin(), c.answers.end());
    set_image({0xCD, 0x20});
    // With true, the rows expect the default name "noname" in the state's output directory.
    bool save_without_asking = true;
    run_output_stage(st, save_without_asking);

    std::vector<std::string> captions;
    for (const auto& q : host.questions) captions.push_back(q.substr(0, q.find('|')));
    EXPECT_EQ(captions, c.questions);
    EXPECT_EQ(st.status_lines, c.status);
    EXPECT_EQ(st.output_type, c.type);
    EXPECT_EQ(host.chooser_calls, c.directive ? 0 : 1);
    // The stack message comes only if no ORG question was answered "no" before it. ComWithStack
    // gives true here, ComWithStackNoOrgNo false. A new row with a stack and a "yes" answer would
    // also give false, so it would need this expression changed.
    bool stack_refused = c.type == 0 && c.stack && c.answers.empty();
    EXPECT_EQ(host.messages,
              stack_refused
                  ? std::vector<std::string>{"Cannot generate COM file : stack segment present. Add \"#MAKE_EXE#\"."}
                  : std::vector<std::string>{});
    // The first character of "" is the terminating zero, so a row without a file expects the
    // handoff to stay off.
    EXPECT_EQ(host.handoff_enabled, *c.written != 0);
    if (*c.written) {
        EXPECT_EQ(st.output_path, path(c.written));
        EXPECT_TRUE(std::filesystem::exists(path(c.written)));
    } else {
        // An empty folder also rules out a partly written or temporary file left by a refused
        // build.
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
}

// The row names become test names, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OutputStage, ::testing::ValuesIn(kStageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class OutputStageText : public OutputFixture {};

TEST_F(OutputStageText, QuestionTextHasThreeLinesAndTheQuestion)
{
    st.output_directive_line = 0;
    st.output_type = 0;
    bool save_without_asking = true;
    run_output_stage(st, save_without_asking);
    // Stops here if nothing was asked, since the next check indexes the list. Neither ORG flag is
    // set, which is what makes a COM build ask.
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              "ORG 100H|Line \"ORG 100H\" - not found in the begining of the file!\r\n"
              "Generally a .COM program begins with 100H byte prefix.\r\nContinue anyway?");
}

TEST_F(OutputStageText, CancelledSaveGivesNotBuiltWithoutMessage)
{
    st.output_directive_line = 0;
    st.output_type = 2;
    host.cancel_save = true;
    bool save_without_asking = false;
    run_output_stage(st, save_without_asking);
    // Cancelling the save is the user's own decision, so it shows in the status line alone, unlike
    // the stack refusal, which also sends a message.
    EXPECT_EQ(st.status_lines.back(), "BIN file NOT built");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(host.handoff_enabled);
}

}  // namespace

namespace {

TEST_F(OutputStageText, HandChosenTypeStaysForTheNextCompilation)
{
    // The line stays at -1 through both runs, so the chooser is called each time. The first call
    // returns 1; the second returns no value and must leave that 1 in place rather than fall back
    // to 0. The cancelled save keeps both runs from writing a file.
    st.output_directive_line = -1;
    host.chosen_output_type = 1;
    host.cancel_save = true;
    bool save_without_asking = false;
    run_output_stage(st, save_without_asking);
    EXPECT_EQ(st.output_type, 1);

    host.chosen_output_type.reset();  // the chooser closed by its close box
    run_output_stage(st, save_without_asking);
    EXPECT_EQ(st.output_type, 1);
    EXPECT_EQ(host.chooser_calls, 2);
}

struct SourceCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> questions;  // captions
    const char* last_status;
    std::vector<std::string> messages;
};

// Each source assembles without errors and is refused only at the output stage. The rows carry no
// answers, and the expected status lines are those of a "no". In ComWithoutOrg the ORG 200h does
// not count as ORG 100H.
const SourceCase kSourceCases[] = {
    {"ComWithoutOrg",
     {"#MAKE_COM#", "MOV AX, 1", "ORG 200h"},
     {"ORG 100H"},
     "COM file NOT built, aborted - \"ORG 100H\" not found!",
     {}},
    {"ComWithStack",
     {"#MAKE_COM#", "ORG 100h", "SSEG SEGMENT STACK 'STACK'", "DW 10h DUP(?)", "SSEG ENDS"},
     {},
     "COM file NOT built",
     {"Cannot generate COM file : stack segment present. Add \"#MAKE_EXE#\"."}},
    {"ExeWithOrg7C00",
     {"#MAKE_EXE#", "ORG 7C00h", "NOP", "END"},
     {"ORG 7C00H"},
     "EXE file NOT built, aborted - \"ORG 7C00H\" found!",
     {}},
    {"BootWithoutOrg",
     {"#MAKE_BOOT#", "NOP"},
     {"ORG 7C00H"},
     "BOOT file NOT built, aborted - \"ORG 7C00H\" not found!",
     {}},
};

class OutputStageSources : public OutputFixture, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(OutputStageSources, RefusedBuildsWriteNothing)
{
    const SourceCase& c = GetParam();
    // The assembly brings its own state and host, so the checks read those and not the fixture's;
    // only the folder is shared.
    auto a = assemble_lines(c.lines, path("out"));
    std::vector<std::string> captions;
    for (const auto& q : a->host.questions) captions.push_back(q.substr(0, q.find('|')));
    EXPECT_TRUE(a->errors.empty()) << ::testing::PrintToString(a->errors);
    EXPECT_EQ(captions, c.questions);
    ASSERT_FALSE(a->status.empty());
    EXPECT_EQ(a->status.back(), c.last_status);
    EXPECT_EQ(a->host.messages, c.messages);
    EXPECT_FALSE(a->host.handoff_enabled);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

INSTANTIATE_TEST_SUITE_P(Sources, OutputStageSources, ::testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
