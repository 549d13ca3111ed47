// The Snake sample played with scripted keys: one key is taken per move, the timer tick
// paces the moves, and the game ends on Esc or on a crash.
#include <gtest/gtest.h>

#include "samples/sample_build.h"

namespace {

constexpr uint16_t kText = 0xB800;

uint16_t cell(const RunResult& r, int row, int col)
{
    return r.word_at(kText, uint16_t((row * 80 + col) * 2));
}

std::string screen_text(const RunResult& r, int row, int col, int length)
{
    std::string s;
    for (int i = 0; i < length; ++i) s += char(cell(r, row, col + i) & 0xFF);
    return s;
}

class SnakeSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!unicorn_available()) GTEST_SKIP() << "built without Unicorn";
    }
    RunResult play(const std::string& keys)
    {
        RunOptions options;
        options.keys = keys;
        options.max_instructions = 2000000;
        return run_sample("snake.asm", "com", options);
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
        {"\x1B", 12, 40, 0},
        {"xx\x1B", 12, 42, 0},
        {"a\x1B", 12, 41, 0},        // turning straight back is refused
        {"sxxaX\x1B", 15, 38, 0},    // down three rows, then left; upper case works too
        {"WD\x1B", 11, 41, 0},
        {"xxxxxx\x1B", 12, 46, 1},   // the star at column 45 is eaten
    };
    for (const auto& c : cases) {
        RunResult r = play(c.keys);
        ASSERT_TRUE(r.exited) << c.keys << ": " << r.error;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.output, "Score: " + std::to_string(c.score) + "\r\n") << c.keys;
        EXPECT_EQ(cell(r, c.head_row, c.head_col), 0x0E40) << c.keys;  // the yellow '@'
        EXPECT_EQ(screen_text(r, 0, 74, 5), "    " + std::to_string(c.score)) << c.keys;
        // Only INT 10h, 16h, 1Ah and 21h are used.
        EXPECT_TRUE(r.other_calls.empty()) << c.keys << ": " << r.other_calls.front();
    }
}

TEST_F(SnakeSample, GrowsByOneCellPerStar)
{
    RunResult r = play("xxxxxx\x1B");
    ASSERT_TRUE(r.exited) << r.error;
    for (int col : {43, 44, 45}) EXPECT_EQ(cell(r, 12, col), 0x0A6F) << col;  // body 'o'
    EXPECT_EQ(cell(r, 12, 42), 0x0720);  // the tail moved on before the star
    // A new star lies on an empty cell inside the wall.
    int stars = 0;
    for (int row = 2; row <= 23; ++row)
        for (int col = 1; col <= 78; ++col) stars += cell(r, row, col) == 0x0C2A;
    EXPECT_EQ(stars, 1);
}

TEST_F(SnakeSample, HittingTheWallEndsTheGameAfterAKey)
{
    // Up from row 12: row 1 is the wall, hit on the eleventh move; the key after that
    // closes the GAME OVER message.
    RunResult r = play("w" + std::string(10, 'x') + "q");
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "Game over. Score: 0\r\n");
    EXPECT_EQ(screen_text(r, 12, 29, 23), "GAME OVER - press a key");
    EXPECT_EQ(cell(r, 2, 40), 0x0E40);  // the head stopped in front of the wall
    EXPECT_EQ(cell(r, 1, 40), 0x09B1);

    r = play("w" + std::string(10, 'x'));  // no key for the message: the game waits
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.error, "waiting for a key, none left");
}

TEST_F(SnakeSample, KeepsMovingWhileNoKeyIsPressed)
{
    // Without keys the snake runs right, eats the star and dies at the right wall (column
    // 79) while waiting for the GAME OVER key: the timer keeps the game going.
    RunResult r = play("");
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.error, "waiting for a key, none left");
    EXPECT_EQ(cell(r, 12, 78), 0x0E40);
    EXPECT_EQ(screen_text(r, 0, 74, 5), "    1");
}

}  // namespace
