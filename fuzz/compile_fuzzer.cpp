// Compiles arbitrary bytes as a source through the whole core, as the command line would:
// the bytes become the editor text, every question gets an answer at once, and the writers
// build their image for a folder that does not exist, so nothing reaches the disk.
//
// An exception that escapes to the driver shows as "Compiler error:"; with
// TARNWICK_FUZZ_STRICT=1 in the environment that counts as a finding too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "platform/headless_editor.h"
#include "platform/host.h"
#include "platform/text_encoding.h"

namespace {

const char* const kNowhere = "/nonexistent-tarnwick-fuzz";

class FuzzHost : public Host {
public:
    bool ask_yes_no(const std::string&, const std::string&) override { return true; }
    int choose_output_type(int current) override { return current; }
    std::optional<std::string> ask_save_path(const std::string&, const std::string&) override
    {
        return std::string(kNowhere) + "/out.bin";
    }
    void mbox(const std::string&) override {}
};

bool strict_mode()
{
    const char* v = std::getenv("TARNWICK_FUZZ_STRICT");
    return v && *v == '1';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool strict = strict_mode();
    std::string bytes(reinterpret_cast<const char*>(data), size);

    FuzzHost host;
    HeadlessEditor editor(source_bytes_to_cp1252(bytes));
    AsmState st(host, editor);
    st.source_path = std::string(kNowhere) + "/fuzz.asm";
    st.program_folder = kNowhere;
    // Every output type, chosen by the input's length so each seed keeps its own.
    st.output_type = int(size % 4);
    bool save_without_asking = false;
    compile_source(st, save_without_asking);

    // The driver's catch appends exactly these two entries last; a source line echoed in another
    // message cannot end the list with the second one.
    if (strict && st.error_list.size() >= 2) {
        const std::string& last = st.error_list.back().text;
        const std::string& before = st.error_list[st.error_list.size() - 2].text;
        if (last.rfind("Please report this problem to " + st.support_email + " ", 0) == 0 &&
            before.rfind("Compiler error:", 0) == 0) {
            std::fprintf(stderr, "internal failure: %s\n", before.c_str());
            std::abort();
        }
    }
    return 0;
}
