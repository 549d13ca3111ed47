#pragma once
// Files that are no regular files, for the tests of what refuses them.
#include <string>

// A Unix socket bound at path (and left there once closed); false when none could be made.
bool make_socket(const std::string& path);
