// tarnwick-asm: the command-line assembler on the same core as the IDE.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include "cli/cli_host.h"
#include "cli/cli_messages.h"
#include "cli/cli_options.h"
#include "cli/large_pages.h"
#include "cli/listing.h"
#include "cli/output_targets.h"
#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "output/staged_file.h"
#include "platform/headless_editor.h"
#include "platform/source_file.h"
#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace {
constexpr int kWritten = 0;
constexpr int kNotBuilt = 1;
constexpr int kUsageOrIo = 2;

// The folder that holds Inc/ and the other resources: beside the executable, or installed.
std::string find_program_folder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec).string();
    fs::path here = exe.parent_path();
    fs::path installed = here.parent_path() / "share" / "tarnwick";
    if (!fs::exists(here / "Inc", ec) && fs::exists(installed, ec)) return installed.string();
    return here.string();
}

// The one compilation of the process with its host and editor.
struct Compilation {
    Compilation(const CliOptions& options, std::string text) : host(options), editor(std::move(text)), st(host, editor)
    {
    }
    CliHost host;
    HeadlessEditor editor;
    AsmState st;
};

// The process ends soon after its one compilation: freeing every string of every line and
// table first would cost a few per cent of the run. The object stays reachable from here, so
// the leak checker counts it as in use rather than lost.
Compilation& lasting_compilation(const CliOptions& options, std::string text)
{
    static Compilation* const kept = new Compilation(options, std::move(text));
    return *kept;
}

int assemble_file(const CliOptions& options)
{
    const std::string clash = clashing_target(options.source, options.output_path, "", options.listing_path);
    if (!clash.empty()) {
        std::cerr << "tarnwick-asm: " << escape_controls(clash) << '\n';
        return kUsageOrIo;
    }
    std::string bytes, reason;
    if (!read_source_file(options.source, bytes, reason)) {
        std::cerr << "tarnwick-asm: " << escape_controls("cannot read " + options.source + ": " + reason) << '\n';
        return kUsageOrIo;
    }
    use_large_heap_pages();
    Compilation& compilation = lasting_compilation(options, source_bytes_to_cp1252(bytes));
    CliHost& host = compilation.host;
    AsmState& st = compilation.st;
    std::error_code ec;
    fs::path source = fs::absolute(options.source, ec);
    st.source_path = source.string();
    st.output_directory = source.parent_path().string();
    st.program_folder = find_program_folder();
    st.include_dirs = options.include_dirs;
    st.output_type = options.output_type.value_or(type_COM);
    st.record_spans = false;
    st.line_origins.recording = !options.listing_path.empty();

    host.set_listing_maker([&st] { return make_listing(st); });

    bool save_without_asking = false;
    compile_source(st, save_without_asking);

    for (const auto& entry : st.error_list) std::cerr << error_line(options.source, entry) << '\n';
    if (host.target_refused()) return kUsageOrIo;
    if (host.write_failed()) return kUsageOrIo;
    // Without an output the listing is still written, on its own.
    if (!options.listing_path.empty() && !host.listing_written_with_output()) {
        std::string error;
        if (!write_output_file(options.listing_path, make_listing(st), error)) {
            std::cerr << "tarnwick-asm: " << escape_controls("cannot write " + error) << '\n';
            return kUsageOrIo;
        }
    }
    return st.output_path.empty() ? kNotBuilt : kWritten;
}

// The status lines are the run's report: when they cannot all be written (a full disk, a
// closed pipe), the run says so and does not end as a success.
int with_standard_output_checked(int status)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::cerr << "tarnwick-asm: cannot write the standard output" << (errno ? std::string(": ") + std::strerror(errno) : "")
              << '\n';
    return kUsageOrIo;
}
}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parse_cli_options(args, error);
    if (!options) {
        std::cerr << "tarnwick-asm: " << error << '\n' << cli_usage();
        return kUsageOrIo;
    }
    if (options->help) {
        std::cout << cli_usage();
        return with_standard_output_checked(kWritten);
    }
    if (options->version) {
        std::cout << "tarnwick-asm " TARNWICK_VERSION "\n";
        return with_standard_output_checked(kWritten);
    }
    return with_standard_output_checked(assemble_file(*options));
}
