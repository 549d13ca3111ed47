/*
 * Writes the bytes to a temporary file, runs ndisasm on it through a pipe and cuts the instruction
 * text out of each printed line. TempFile owns the file name and removes the file when ndisasm()
 * returns, after the child has been waited for. A failed temporary file, pipe or spawn ends in an
 * empty result.
 */
#include "support/ndisasm.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

struct TempFile {
    std::string path;
    TempFile()
    {
        std::string tmpl = "/tmp/tarnwick_ndisasm_XXXXXX";
        // mkstemp replaces the X's in place, so tmpl holds the real name afterwards; path stays
        // empty on failure.
        const int fd = mkstemp(tmpl.data());
        if (fd >= 0) {
            close(fd);
            path = tmpl;
        }
    }
    ~TempFile()
    {
        if (!path.empty()) std::remove(path.c_str());
    }
};

// Runs the program with an argument list and collects its standard output.
std::string run_capture(std::vector<std::string> args)
{
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    // These pointers lead into args, which must stay unchanged until the spawn; the list has to
    // end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading, or read() would never see the end of the
    // data.
    close(out[1]);
    std::string text;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    return text;
}

}  // namespace

std::vector<std::string> ndisasm(const std::vector<uint8_t>& bytes)
{
    TempFile file;
    if (file.path.empty()) return {};
    {
        // The inner scope closes the stream, so the bytes are flushed before ndisasm opens the
        // file.
        std::ofstream f(file.path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::istringstream lines(run_capture({"ndisasm", "-b16", file.path}));
    std::vector<std::string> result;
    // Each line: offset, blanks, hex bytes, blanks, instruction.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string offset, hex;
        fields >> offset >> hex;
        std::string instruction;
        std::getline(fields >> std::ws, instruction);
        // A line with fewer than three fields has no instruction text and is skipped.
        if (!instruction.empty()) result.push_back(instruction);
    }
    return result;
}

std::string ndisasm_text(const std::vector<uint8_t>& bytes)
{
    std::string joined;
    for (const std::string& i : ndisasm(bytes)) joined += (joined.empty() ? "" : "; ") + i;
    return joined;
}
