// The Snake sample played with scripted keys: one key is taken per move, the timer tick
// paces the moves, and the game ends on Esc or on a crash.
#include <gtest/gtest.h>

#include "samples/sample_build.h"

namespace {

// The game clears the screen when Esc ends it, so the board is looked at as it was just
// before: the run stops at the video service whenever it is asked for mode 3.
struct Played {
    RunResult r;
    TextScreen board;  // the screen at the last "set mode 3", or at the end
};

uint16_t cell(const TextScreen& s, int row, int col)
{
    return uint16_t(s.at(row, col).attribute << 8 | s.at(row, col).character);
}

std::string screen_text(const TextScreen& s, int row, int col, int length)
{
    return s.row_text(row).substr(size_t(col), size_t(length));
}

class SnakeSample : public ::testing::Test {
protected:
    Played play(const std::string& keys)
    {
        SampleBuild b = build_sample("snake.asm", "com");
        EXPECT_EQ(b.exit_code, 0) << b.messages;
        auto machine = std::make_shared<Machine>();
        EXPECT_TRUE(machine->load_file(b.output_path).ok);
        machine->push_text(keys);
        const uint32_t video_service = linear_address(0xF000, 0x10 * 4);  // the INT 10h ROM stub
        machine->add_breakpoint(video_service);
        Played p;
        for (;;) {
            StopInfo s = machine->run(2000000);
            if (s.kind != StopKind::breakpoint) break;
            if (machine->registers().ax == 0x0003) p.board = machine->text_screen();
        }
        machine->remove_breakpoint(video_service);
        p.r = run_loaded(machine, 4000000);
        return p;
    }
};

// The snake starts with its head at row 12, column 40, heading right; the first star lies
// at column 45. 'x' is a key the game ignores, so it only lets one move pass.
TEST_F(SnakeSample, StepsTurnsAndEatsThenEndsOnEsc)
{
    struct Case {
        const char* keys;
        int head_row, head_col;
        int score;
    } cases[] = {
        {"\x1B", 12, 40, 0},      {"xx\x1B", 12, 42, 0},     {"a\x1B", 12, 41, 0},  // turning straight back is refused
        {"sxxaX\x1B", 15, 38, 0},                             // down three rows, then left; upper case works too
        {"WD\x1B", 11, 41, 0},    {"xxxxxx\x1B", 12, 46, 1},  // the star at column 45 is eaten
    };
    for (const auto& c : cases) {
        Played p = play(c.keys);
        const RunResult& r = p.r;
        ASSERT_TRUE(r.exited) << c.keys << ": " << r.error;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.output, "Score: " + std::to_string(c.score) + "\r\n") << c.keys;
        EXPECT_EQ(cell(p.board, c.head_row, c.head_col), 0x0E40) << c.keys;  // the yellow '@'
        EXPECT_EQ(screen_text(p.board, 0, 74, 5), "    " + std::to_string(c.score)) << c.keys;
    }
}

TEST_F(SnakeSample, GrowsByOneCellPerStar)
{
    Played p = play("xxxxxx\x1B");
    ASSERT_TRUE(p.r.exited) << p.r.error;
    const TextScreen& board = p.board;
    for (int col : {43, 44, 45}) EXPECT_EQ(cell(board, 12, col), 0x0A6F) << col;  // body 'o'
    EXPECT_EQ(cell(board, 12, 42), 0x0720);                                       // the tail moved on before the star
    // A new star lies on an empty cell inside the wall.
    int stars = 0;
    for (int row = 2; row <= 23; ++row)
        for (int col = 1; col <= 78; ++col) stars += cell(board, row, col) == 0x0C2A;
    EXPECT_EQ(stars, 1);
}

TEST_F(SnakeSample, HittingTheWallEndsTheGameAfterAKey)
{
    // Up from row 12: row 1 is the wall, hit on the eleventh move; the key after that
    // closes the GAME OVER message.
    Played p = play("w" + std::string(10, 'x') + "q");
    ASSERT_TRUE(p.r.exited) << p.r.error;
    EXPECT_EQ(p.r.output, "Game over. Score: 0\r\n");
    EXPECT_EQ(screen_text(p.board, 12, 29, 23), "GAME OVER - press a key");
    EXPECT_EQ(cell(p.board, 2, 40), 0x0E40);  // the head stopped in front of the wall
    EXPECT_EQ(cell(p.board, 1, 40), 0x09B1);

    RunResult r = play("w" + std::string(10, 'x')).r;  // no key for the message: the game waits
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.stop.kind, StopKind::waiting_for_key);
}

TEST_F(SnakeSample, KeepsMovingWhileNoKeyIsPressed)
{
    // Without keys the snake runs right, eats the star and dies at the right wall (column
    // 79) while waiting for the GAME OVER key: the timer keeps the game going.
    RunResult r = play("").r;
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.stop.kind, StopKind::waiting_for_key) << r.error;
    TextScreen end = r.machine->text_screen();
    EXPECT_EQ(cell(end, 12, 78), 0x0E40);
    EXPECT_EQ(screen_text(end, 0, 74, 5), "    1");
}

}  // namespace
