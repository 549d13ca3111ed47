#include "output/output_file.h"
#include "output/writers.h"
#include "preprocess/preprocess_context.h"

#include <sstream>

namespace {

// Loaded at offset 100h, the image has the rest of its 64 KiB segment.
const WriterKind kComFile = {"com", "noname.com", "Binary Executable files (*.com)|*.com|All Files (*.*)|*.*",
                             "Error building COM:", 0x10000 - 0x100};

}  // namespace

bool build_COM(PreprocessContext& st, bool& save_without_asking)
{
    std::string path = begin_writer(st, kComFile, save_without_asking);
    if (path.empty()) return false;
    return finish_writer(st, kComFile, path, output_image(st), save_without_asking);
}

int32_t get_stack_size(const PreprocessContext& st)
{
    for (const auto& entry : st.segment_sizes) {
        std::istringstream words(entry);
        std::string name, size, segment_class;
        words >> name >> size >> segment_class;
        if (segment_class != "STACK") continue;
        try {
            return int32_t(std::stol(size, nullptr, 16));
        } catch (const std::exception&) {
            return 0;  // not a number: no usable stack size
        }
    }
    return 0;
}
