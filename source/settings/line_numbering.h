#pragma once
// The first line number as the options dialog shows and reads it, in the numbering radix.
#include <string>

// The number's digits in radix 2, 8, 10 or 16 (hexadecimal in capitals, no padding).
std::string line_number_text(int value, int radix);
// The leading digits of the trimmed text read in the radix, made non-negative; 0 when there
// are none, and at most 2147483647.
int parse_line_number(const std::string& text, int radix);
// The numbering style list index (1 Binary … 4 Hex) of a radix, and back; 0 is "<none>".
int style_of_radix(int radix);
int radix_of_style(int style);
