#pragma once
// Finding and reading the files that INCLUDE names.
#include <string>
#include <vector>

struct PreprocessContext;

// The file an INCLUDE name refers to, or empty; `tried` is the last path looked at. With no
// file of that name, a folder of that name (which the reading then refuses as a folder).
std::string find_include_file(const PreprocessContext& st, const std::string& name, std::string& tried);
// The file's lines: CR LF, CR, LF and form feed each end one; a final line end adds no empty
// line and a UTF-8 byte-order mark at the start is dropped. False with `error` set on failure.
bool read_include_lines(const std::string& path, std::vector<std::string>& lines, std::string& error);
