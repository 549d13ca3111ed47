// The one-pass word splitter gives the same words as asking for them one by one.
#include <gtest/gtest.h>

#include "encoding/operand_text.h"
#include "preprocess/line_clean.h"

namespace {

// Splits every text with both separator sets, with and without quoting, and holds each result
// against single-word lookups by index.
TEST(AllWords, AgreesWithGetWord)
{
    const char* texts[] = {"",
                           "   ",
                           "A",
                           "  A  B",
                           "A,,B, C,",
                           ",A",
                           "A \"b c\" D",
                           "A 'it''s' D",
                           "A \"it's\" D",
                           "X DB 'a, b', 2",
                           "OPEN 'quote never closes",
                           "A\rB\nC"};
    for (const char* seps : {" ", " ,"}) {
        for (bool quoted : {false, true}) {
            for (const char* text : texts) {
                auto words = all_words(text, seps, quoted);
                // Runs one index past the last word: there the single lookup must give kLF, so a
                // list that ends too early fails too. With no words at all, index 0 is still
                // checked.
                for (size_t n = 0; n <= words.size(); ++n) {
                    std::string one = quoted ? get_word_quoted(text, int(n), seps) : get_word(text, int(n), seps);
                    EXPECT_EQ(n < words.size() ? words[n] : kLF, one) << '"' << text << "\" word " << n;
                }
            }
        }
    }
}

}  // namespace
