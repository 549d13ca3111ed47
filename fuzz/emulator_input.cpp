#include "emulator_input.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "emulator/machine.h"

namespace fs = std::filesystem;

namespace {

// Translating new code is what costs (under the sanitizers some 20 us an instruction), and
// random bytes are mostly new code: budgets stay small so one input takes well under a second.
constexpr uint64_t kMaxSteps = 100;
constexpr uint64_t kRerunBudget = 500;
// A run stops before the first block past its budget; a block has at most this many.
constexpr uint64_t kLongestBlock = 1024;
constexpr uint64_t kSlice = 50000;
// Small, so that runs of new code renew the CPU core now and then.
constexpr uint64_t kTranslationBudget = uint64_t(4) << 20;

// One folder per process for the files the programs make, emptied after each input.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string name = (fs::temp_directory_path() / "tarnwick-emufuzz-XXXXXX").string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    void empty() const
    {
        std::error_code ec;
        for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
            fs::remove_all(it->path(), ec);
    }

private:
    std::string path_;
};

struct Input {
    ProgramKind kind = ProgramKind::com;
    bool step = false;
    uint64_t budget = 0;
    LoadOptions options;
    std::string keys;
    std::string binf;
    std::vector<uint8_t> image;
};

Input decode(const uint8_t* data, size_t size)
{
    Input in;
    uint8_t flags = size > 0 ? data[0] : 0;
    in.kind = static_cast<ProgramKind>(flags & 3);
    in.step = flags & 4;
    in.options.accept_binf_defaults = flags & 8;
    in.budget = 100 + 20 * uint64_t(size > 1 ? data[1] : 0);
    size_t binf_size = size > 2 ? data[2] : 0;
    size_t at = std::min<size_t>(size, 3);
    size_t keys = std::min<size_t>(flags >> 4, size - at);
    in.keys.assign(reinterpret_cast<const char*>(data + at), keys);
    at += keys;
    binf_size = std::min(binf_size, size - at);
    if (in.kind == ProgramKind::bin) {
        in.binf.assign(reinterpret_cast<const char*>(data + at), binf_size);
        at += binf_size;
    }
    in.image.assign(data + at, data + size);
    return in;
}

// Everything a window would look at between runs.
void look_at(const Machine& m)
{
    Registers r = m.registers();
    m.text_screen();
    m.cursor();
    m.disassemble_around(r.cs, r.ip, 4, 8);
    m.current_source_location();
}

std::string run_loaded(Machine& m, const Input& in)
{
    uint64_t limit = in.step ? std::min(in.budget, kMaxSteps) : in.budget;
    for (int round = 0; round < 2; ++round, limit = std::min(limit, kRerunBudget)) {
        while (m.instruction_count() < limit) {
            StopInfo s = in.step ? m.step() : m.run(std::min(kSlice, limit - m.instruction_count()));
            look_at(m);
            m.take_output();  // as the runner does after every run
            if (s.kind == StopKind::error && s.message.empty()) return "an error stop without a message";
            if (s.kind != StopKind::slice_done && s.kind != StopKind::step_done) break;
        }
        if (m.instruction_count() > limit + kLongestBlock)
            return "ran " + std::to_string(m.instruction_count()) + " instructions on a budget of " +
                   std::to_string(limit);
        // The same program again from the start, as the debugger's reset does.
        if (round == 0 && !m.reset().ok) return "a program that loaded once did not load again";
    }
    return "";
}

}  // namespace

std::string run_emulator_input(const uint8_t* data, size_t size)
{
    static const ScratchFolder folder;
    Input in = decode(data, size);
    in.options.files_folder = folder.path().empty() ? "/nonexistent-tarnwick-fuzz" : folder.path();
    Machine m;
    m.set_translation_budget(kTranslationBudget);
    LoadResult loaded = m.load_image(in.kind, in.image, in.options, in.binf);
    std::string broken;
    if (!loaded.ok) {
        if (loaded.message.empty()) broken = "a refused image without a message";
    } else {
        m.push_text(in.keys);
        broken = run_loaded(m, in);
    }
    folder.empty();
    return broken;
}
