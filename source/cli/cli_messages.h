#pragma once
// What tarnwick-asm prints on stderr: every error line as "SOURCE:N: error: TEXT", or
// "SOURCE: error: TEXT" when it belongs to no line, with control characters shown escaped so
// that a source can never send them to the terminal.
#include <string>

#include "platform/error_entry.h"

// Bytes below 20h and 7Fh as \xHH.
std::string escape_controls(const std::string& text);
// An error entry (text in Windows-1252) as its stderr line; an entry of no line gives the
// file-level form.
std::string error_line(const std::string& source, const ErrorEntry& entry);
// A message of the whole file (Windows-1252) as its stderr line.
std::string file_error_line(const std::string& source, const std::string& text);
