#pragma once
// The files one run writes never replace its source or each other.
#include <string>

// The first clash among the run's files, as a message naming the path; "" when none. An empty
// path takes no part; `binf` is the .binf written beside a BIN, or "".
std::string clashing_target(const std::string& source, const std::string& output, const std::string& binf,
                            const std::string& listing);
