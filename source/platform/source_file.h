#pragma once
// Reading a source or include file: only a regular file of bounded size is read, so a device,
// a FIFO or a folder given as a source cannot make the assembler wait or fill its memory.
#include <cstddef>
#include <string>

constexpr size_t kMaxSourceBytes = size_t(16) << 20;  // 16 MiB

// The file's bytes; false with the reason in `error` ("it is a folder", "it is a FIFO, not a
// regular file", "it is larger than 16 MiB"... or the system's description).
bool read_source_file(const std::string& path, std::string& bytes, std::string& error);
