#pragma once
// INCLUDE: the lines of another file in place of the INCLUDE line.
#include <string>

// Without one leading and one trailing quote (double quote or apostrophe, each on its own).
std::string strip_quotes(const std::string& text);
