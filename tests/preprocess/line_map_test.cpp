/*
 * Checks the map that ties each editor line to a range of working lines: how a text is cut into
 * lines, how replacing a working line by several lines or by none stretches or shrinks one range
 * and shifts the later ones, and how an error at a working line finds its way back to the editor.
 * The tests fill the editor, split it into one range per line, then change the map with
 * replace_working_line and read it with get_starting_line. The last test runs pseudo-random
 * replacements against a plain copy of the map and compares both after each step.
 */
#include <gtest/gtest.h>

#include "driver/asm_state.h"
#include "platform/headless_editor.h"
#include "preprocess/diagnostics.h"
#include "preprocess/line_map.h"
#include "support/fake_host.h"

namespace {
struct LineMapTest : ::testing::Test {
    FakeHost host;
    HeadlessEditor editor;
    AsmState st{host, editor};

    void split(const std::string& text)
    {
        // The text has to be in the editor before the split, because split_source_lines gets only
        // the state and reaches the text through it.
        editor.set_text(text);
        st.compiling = true;
        split_source_lines(st);
    }
};

TEST_F(LineMapTest, LineEndsOfEveryKindCutTheText)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A pair \r\n is one line end, while a lone \r, \n or \f is one too. In "A\r\r\nB\n\n" the
    // first \r ends A, \r\n ends an empty line, and the two \n end B and another empty line; what
    // follows the last end counts as a line, so five come out.
    const Case cases[] = {
        {"A\r\nB", {"A", "B"}},
        {"A\r\n", {"A", ""}},
        {"A\fB", {"A", "B"}},
        {"A\nB\rC", {"A", "B", "C"}},
        {"", {""}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"\nA", {"", "A"}},
        {"A\r\r\nB\n\n", {"A", "", "B", "", ""}},
    };
    for (const auto& c : cases) {
        split(c.text);
        EXPECT_EQ(st.source_lines, c.lines) << testing::PrintToString(c.text);
        ASSERT_EQ(st.line_map.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(st.line_map[i].first, int32_t(i));
            EXPECT_EQ(st.line_map[i].last, int32_t(i));
        }
    }
}

TEST_F(LineMapTest, ReplacementsMoveLaterLinesAndKeepErrorsAtTheirEditorLine)
{
    split("a\r\nb\r\nINCLUDE x\r\nd\r\nMACROCALL\r\nf");
    // One line becomes five, so what follows moves by 5 - 1 = 4: "d" from 3 to 7, the macro call
    // from 4 to 8.
    replace_working_line(st, 2, 5);  // an include of five lines
    EXPECT_EQ(st.line_map[2].first, 2);
    EXPECT_EQ(st.line_map[2].last, 6);
    EXPECT_EQ(st.line_map[3].first, 7);
    replace_working_line(st, 8, 3);  // the macro call, now at working line 8
    EXPECT_EQ(st.line_map[4].first, 8);
    EXPECT_EQ(st.line_map[4].last, 10);
    EXPECT_EQ(st.line_map[5].first, 11);

    EXPECT_EQ(get_starting_line(st, 4), 2);
    EXPECT_EQ(get_starting_line(st, 9), 4);
    EXPECT_EQ(get_starting_line(st, 11), 5);
    EXPECT_EQ(get_starting_line(st, 12), -1);
    EXPECT_EQ(get_starting_line(st, -1), -1);
}

TEST_F(LineMapTest, EmptyReplacementLeavesAnEmptyRangeAndLaterLinesMapToThemselves)
{
    split("x\r\nINCLUDE empty\r\ny");
    replace_working_line(st, 1, 0);
    // An empty range is stored as last = first - 1, here 1 and 0, so no working line can lie in
    // it.
    EXPECT_EQ(st.line_map[1].last, st.line_map[1].first - 1);
    EXPECT_EQ(get_starting_line(st, 1), 2);  // working line 1 is now "y"
    EXPECT_EQ(get_starting_line(st, 0), 0);
}

TEST_F(LineMapTest, ErrorEntriesCarryTheEditorLineNumber)
{
    split("a\r\nb");
    addErr(st, 1, "x");
    addErr(st, 7, "beyond");
    // The number is fixed when the entry is added: "x" keeps (2) although the editor now counts
    // from 100. "beyond" shows (0) because its line is -1 and the count then began at 1.
    editor.set_first_line_number(100);
    addErr(st, 0, "y");
    showErrorBuffer(st);
    EXPECT_EQ(numbered_entries(st.error_list), (std::vector<std::string>{"(2) x", "(0) beyond", "(100) y"}));
    // A working line beyond the map names no line of the source, whatever number it shows.
    using Kind = ErrorEntry::Kind;
    EXPECT_EQ(st.error_list[0].kind, Kind::source_line);
    EXPECT_EQ(st.error_list[1].kind, Kind::no_line);
    EXPECT_EQ(st.error_list[2].kind, Kind::source_line);
    EXPECT_EQ(host.shown_errors, st.error_list);

    editor.set_first_line_number(1);
    click_on_error_message(st, 0);
    EXPECT_EQ(editor.selected_line(), 1);
    click_on_error_message(st, 1);  // line -1: refused silently
    EXPECT_EQ(editor.selected_line(), 1);
    click_on_error_message(st, -1);
    click_on_error_message(st, 99);

    clear_error_buffer_and_text(st);
    EXPECT_TRUE(st.error_list.empty());
    EXPECT_TRUE(st.error_buffer.empty());
}
}  // namespace

namespace {
// The plain rule the map must follow, applied record by record.
void naive_replace(std::vector<LineRange>& map, int32_t k, int32_t n)
{
    // With n = 0 the shift is -1, which pulls later ranges up by one.
    int32_t d = n - 1;
    for (auto& r : map) {
        // A range after k moves as a whole; the range that holds k keeps its start and changes at
        // its end; ranges before k stay.
        if (r.first > k) {
            r.first += d;
            r.last += d;
        } else if (r.first <= k && k <= r.last) {
            r.last += d;
        }
    }
}

TEST_F(LineMapTest, PendingShiftsGiveTheSameMapAsThePlainRule)
{
    // A fixed seed makes a failing round repeatable; the unsigned arithmetic wraps by definition.
    uint32_t seed = 12345;
    auto next = [&](uint32_t m) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % m;
    };
    for (int round = 0; round < 200; ++round) {
        std::string text = "a";
        int lines = 1 + int(next(30));
        for (int i = 1; i < lines; ++i) text += "\nx";
        split(text);
        std::vector<LineRange> naive;
        for (size_t i = 0; i < st.line_map.size(); ++i) naive.push_back(st.line_map[i]);
        int32_t working = lines;
        for (int step = 0; step < 20; ++step) {
            // k runs up to working + 1, so some replacements fall behind the last line and must
            // change nothing. The + 2 also keeps the modulus above zero when no working line is
            // left.
            int32_t k = int32_t(next(uint32_t(working + 2)));
            int32_t n = int32_t(next(4));
            replace_working_line(st, k, n);
            naive_replace(naive, k, n);
            if (k < working) working += n - 1;
            for (size_t i = 0; i < naive.size(); ++i) {
                ASSERT_EQ(st.line_map[i].first, naive[i].first) << round << " " << step;
                ASSERT_EQ(st.line_map[i].last, naive[i].last) << round << " " << step;
            }
            // Asks for one line before the text and two behind it as well, where -1 is expected.
            for (int32_t l = -1; l < working + 2; ++l) {
                int32_t expected = -1;
                for (size_t i = 0; i < naive.size() && expected < 0; ++i)
                    if (naive[i].first <= l && l <= naive[i].last) expected = int32_t(i);
                ASSERT_EQ(get_starting_line(st, l), expected);
            }
        }
    }
}
}  // namespace
