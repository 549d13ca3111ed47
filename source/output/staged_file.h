#pragma once
// Files replaced as a whole: the bytes go to a temporary file beside the target, which is then
// renamed over it, so a failure leaves the old file as it was. A target that exists and is
// no regular file (a device, a FIFO) is written in place instead, never replaced; a symbolic
// link is followed, so its target is replaced and the link kept.
#include <string>
#include <string_view>

struct StagedFile {
    std::string target;     // the file the bytes end up in, links resolved
    std::string temporary;  // "" when written in place already
};

// Writes the bytes where they wait for commit_file; on failure, error names the path and what
// failed in the system's words.
bool stage_file(const std::string& path, std::string_view bytes, StagedFile& staged, std::string& error);
bool commit_file(const StagedFile& staged, std::string& error);
// Removes the temporary file of a staged file that is not to be committed.
void discard_file(const StagedFile& staged);
// stage_file and commit_file in one.
bool write_output_file(const std::string& path, std::string_view bytes, std::string& error);
