/*
 * Writes the output image under the given extension once begin_writer has yielded a path, and
 * passes finish_writer a .binf companion when there is text for one.
 */
#include <filesystem>

#include "output/output_file.h"
#include "output/writers.h"
#include "preprocess/load_information.h"
#include "preprocess/preprocess_context.h"

namespace {

WriterKind bin_boot_file(const std::string& extension)
{
    // The image may fill a whole 64 KiB segment, with nothing taken off for a load offset.
    return {extension, "noname." + extension,
            "Binary files (*." + extension + ")|*." + extension + "|All Files (*.*)|*.*",
            "Error building BIN/BOOT:", 0x10000};
}

}  // namespace

bool build_BIN_BOOT(PreprocessContext& st, bool& save_without_asking, const std::string& extension)
{
    WriterKind kind = bin_boot_file(extension);
    std::string path = begin_writer(st, kind, save_without_asking);
    if (path.empty()) return false;
    std::string binf = extension == "bin" ? load_file_text(st) : binf_text(st);
    Companion companion;
    // With no text the companion stays default-constructed.
    if (!binf.empty()) companion = {std::filesystem::path(path).replace_extension(".binf").string(), std::move(binf)};
    return finish_writer(st, kind, path, output_image(st), save_without_asking, companion);
}
