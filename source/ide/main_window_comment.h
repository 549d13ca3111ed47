#pragma once
// Comment Block and Uncomment Block on the selected text. Pieces are split at LF (a CR before
// it stays with its piece).
#include <string>

// ";" before every piece, the last one included even when it is empty.
std::string comment_block_text(const std::string& selection);
// At most one ";" per piece: the first character, or the first after leading blanks and tabs.
std::string uncomment_block_text(const std::string& selection);
