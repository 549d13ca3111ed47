#include "emulator/cpu_guard.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unicorn/unicorn.h>

#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>

#include "emulator/cpu.h"

namespace {

// A signal handler has only process-wide state to go on: the action it replaced (to pass
// every other abort on) and, per thread, the run it may return to.
struct sigaction previous_action {};
thread_local sigjmp_buf* active_run = nullptr;

bool in_library(void* address, const char* name)
{
    Dl_info info{};
    return ::dladdr(address, &info) && info.dli_fname && std::strstr(info.dli_fname, name);
}

// Only the core's own aborts are trapped: the caller of abort() must lie in it. An abort in a
// hook, or a sanitizer's, goes on as it would without the trap.
bool core_aborted()
{
    void* frames[32];
    int count = ::backtrace(frames, 32);
    for (int i = 0; i + 1 < count; ++i) {
        Dl_info info{};
        if (::dladdr(frames[i], &info) && info.dli_sname && std::strcmp(info.dli_sname, "abort") == 0)
            return in_library(frames[i + 1], "libunicorn");
    }
    return false;
}

void on_abort(int signal, siginfo_t* info, void* context)
{
    if (active_run && core_aborted()) siglongjmp(*active_run, 1);
    if (previous_action.sa_flags & SA_SIGINFO) return previous_action.sa_sigaction(signal, info, context);
    if (previous_action.sa_handler == SIG_IGN) return;
    if (previous_action.sa_handler != SIG_DFL) return previous_action.sa_handler(signal);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void install_once()
{
    static std::once_flag once;
    std::call_once(once, [] {
        void* warm_up[1];
        ::backtrace(warm_up, 1);  // loads the unwinder now, not inside the handler
        struct sigaction action {};
        action.sa_sigaction = on_abort;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGABRT, &action, &previous_action);
    });
}

}  // namespace

bool start_trapping_aborts(uc_struct* uc, uint64_t begin, uint64_t end, int& error)
{
    install_once();
    sigjmp_buf here;
    if (sigsetjmp(here, 1) != 0) {
        active_run = nullptr;
        return false;
    }
    active_run = &here;
    error = uc_emu_start(uc, begin, end, 0, 0);
    active_run = nullptr;
    return true;
}

void Cpu::stop_before(uint32_t linear)
{
    untranslatable_ = linear;
    uc_ctl_exits_enable(uc_);
}
