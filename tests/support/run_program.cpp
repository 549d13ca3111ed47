/*
 * Forks a child, points its standard streams at /dev/null and two temporary files, and executes
 * the program there. The parent waits, with a time guard if one is set, then reads both files back
 * and deletes them. Files instead of pipes mean that a program with much output cannot block on a
 * parent that is not reading yet.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// In the child between fork and exec only async-signal-safe calls.
[[noreturn]] void exec_child(const std::string& program, char* const* argv, int out_fd, int err_fd,
                             const RunSettings& settings)
{
    int in_fd = ::open("/dev/null", O_RDONLY);
    if (!settings.standard_output.empty()) out_fd = ::open(settings.standard_output.c_str(), O_WRONLY);
    // Any failed setup step leaves with 127, the same code as a failed execve.
    if (in_fd < 0 || out_fd < 0 || ::dup2(in_fd, 0) < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0)
        ::_exit(127);
    if (settings.address_space) {
        // Soft and hard limit are the same, so an unprivileged program cannot raise its ceiling
        // again.
        struct rlimit ceiling = {settings.address_space, settings.address_space};
        if (::setrlimit(RLIMIT_AS, &ceiling) != 0) ::_exit(127);
    }
    ::execve(program.c_str(), argv, environ);
    ::_exit(127);
}

int wait_for(pid_t pid, int guard_seconds)
{
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::seconds(guard_seconds);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, so the loop polls; with a guard of
    // 0 the call blocks until the child ends.
    while (::waitpid(pid, &status, guard_seconds ? WNOHANG : 0) == 0) {
        if (clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child killed by the guard gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

ProgramResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const RunSettings& settings)
{
    char out_name[] = "/tmp/tarnwick-run-out-XXXXXX";
    char err_name[] = "/tmp/tarnwick-run-err-XXXXXX";
    int out_fd = mkstemp(out_name);
    int err_fd = mkstemp(err_name);

    std::vector<char*> argv;
    // The argument list is built before the fork, because allocating memory in the child is not
    // async-signal-safe.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    ProgramResult r;
    pid_t pid = ::fork();
    if (pid == 0) exec_child(program, argv.data(), out_fd, err_fd, settings);
    if (pid > 0) r.exit_code = wait_for(pid, settings.guard_seconds);
    close(out_fd);
    close(err_fd);
    r.out = slurp(out_name);
    r.err = slurp(err_name);
    unlink(out_name);
    unlink(err_name);
    return r;
}
