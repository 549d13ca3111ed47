/*
 * Upper-cases a copy of a string, one byte at a time.
 */
#include "text/case_fold.h"

std::string to_upper(const std::string& text)
{
    std::string r = text;
    for (char& c : r) c = upper_char(c);
    return r;
}
