/*
 * Runs one compilation whose only product is a list of error marks. The text goes into a
 * HeadlessEditor, the choices into a fresh AsmState, and a CheckHost answers in place of a user.
 * Cancelling works through the host, which clears the compiling flag it watches.
 */
#include "driver/source_check.h"

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "platform/headless_editor.h"
#include "platform/host.h"

namespace {

// Answers every question with the choice that writes nothing, and stops the compilation at
// its next line once the check is cancelled (the driver tests compiling on every line).
class CheckHost : public Host {
public:
    explicit CheckHost(const std::atomic<bool>& cancelled) : cancelled_(cancelled) {}
    void watch(bool& running) { running_ = &running; }
    void process_events() override
    {
        // Relaxed order is enough, since the flag guards no other data.
        if (running_ && cancelled_.load(std::memory_order_relaxed)) *running_ = false;
    }
    bool ask_yes_no(const std::string&, const std::string&) override { return false; }
    int choose_output_type(int current) override { return current; }
    std::optional<std::string> ask_save_path(const std::string&, const std::string&) override { return std::nullopt; }
    void mbox(const std::string&) override {}

private:
    const std::atomic<bool>& cancelled_;
    bool* running_ = nullptr;
};

}  // namespace

std::optional<std::vector<ErrorMark>> check_source(const SourceCheck& check, const std::atomic<bool>& cancelled)
{
    CheckHost host(cancelled);
    HeadlessEditor editor(check.text);
    editor.set_first_line_number(check.first_line_number);
    AsmState st(host, editor);
    // The state needs the host at construction, so the host gets its pointer to the compiling flag
    // only now.
    host.watch(st.compiling);
    st.source_path = check.source_path;
    st.program_folder = check.program_folder;
    st.output_type = check.output_type;
    st.translations = check.translations;
    st.record_spans = false;
    st.write_output = false;
    bool save_without_asking = false;
    compile_source(st, save_without_asking);
    // A cancelled run may have stopped halfway, so its marks are dropped.
    if (cancelled.load(std::memory_order_relaxed)) return std::nullopt;
    return editor.error_marks();
}
