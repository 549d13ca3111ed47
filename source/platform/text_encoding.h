#pragma once
// Sources are UTF-8 when valid, otherwise Windows-1252; the assembler works on
// Windows-1252 bytes. These convert at the boundaries (files, editor).
#include <string>

bool is_valid_utf8(const std::string& bytes);
// Characters with no Windows-1252 form become '?'.
std::string utf8_to_cp1252(const std::string& utf8);
std::string cp1252_to_utf8(const std::string& cp1252);
// Reads file bytes as the assembler's text: UTF-16 with a byte-order mark and UTF-8 (a
// leading BOM dropped) are converted, anything else is taken as Windows-1252 already.
std::string source_bytes_to_cp1252(const std::string& bytes);
