// The language and message files: the bytes are written to one file that serves as both
// "_lang.dat" and "_msg.dat", then read, searched for window blocks and used to translate.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "settings/language_file.h"
#include "settings/translations.h"

namespace {

std::string scratch_path()
{
    return "/tmp/tarnwick_language_fuzz_" + std::to_string(::getpid()) + ".dat";
}

struct Scratch {
    std::string path = scratch_path();
    ~Scratch() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Scratch scratch;
    FILE* f = std::fopen(scratch.path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    LanguageLines read = read_language_lines(scratch.path);
    // Windows the program looks up, and every name the file itself offers after a marker.
    std::vector<std::string> windows = {"frmMain", "frmInfo", "frmOptions", ""};
    for (size_t i = 0; i + 1 < read.lines.size() && windows.size() < 16; ++i)
        if (read.lines[i].find("START FORM") != std::string::npos) windows.push_back(read.lines[i + 1]);
    for (const auto& name : windows) find_form_block(read.lines, name);

    Translations t;
    t.lang_path = scratch.path;
    t.lang_exists = true;
    load_message_files(t, scratch.path);
    for (size_t i = 0; i < read.lines.size() && i < 16; ++i) cMT(t, read.lines[i]);
    return 0;
}
