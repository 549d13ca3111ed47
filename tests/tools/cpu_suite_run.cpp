// cpu-suite-run METADATA FILE...: runs single-step test files through the emulator's CPU and
// prints one line per file for tools/cpu_suite.py, tab-separated: the opcode key, its status,
// the tests the deviation table takes, the documented tests and how many passed, the other
// tests and how many passed, and the first documented failure (or "-").
#include <cstdio>
#include <string>

#include "support/cpu_suite.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: cpu-suite-run METADATA FILE...\n");
        return 2;
    }
    std::string error;
    std::optional<SuiteMetadata> meta = load_suite_metadata(argv[1], error);
    if (!meta) {
        std::fprintf(stderr, "cpu-suite-run: %s\n", error.c_str());
        return 2;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        FileOutcome f = run_suite_file(argv[i], *meta);
        if (!f.error.empty()) {
            std::fprintf(stderr, "cpu-suite-run: %s\n", f.error.c_str());
            status = 2;
            continue;
        }
        std::string first = f.failures.empty() ? "-" : f.failures.front();
        std::printf("%s\t%s\t%d\t%d\t%d\t%d\t%d\t%s\n", f.key.c_str(), f.status.c_str(), f.deviations,
                    f.documented, f.documented_passed, f.others, f.others_passed, first.c_str());
        std::fflush(stdout);
    }
    return status;
}
