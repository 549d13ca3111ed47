#pragma once
// COMMENT blocks: COMMENT, a delimiter character, and everything up to the next line holding it.
#include <string>

struct PreprocessContext;

bool is_comment_start(const std::string& line);
// True when the cleaned line belongs to a block (its start, inside, or its end); the scan then
// adds an empty entry.
bool apply_comment_block(PreprocessContext& st, const std::string& line);
