#include "output/output_file.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "encoding/operand_text.h"
#include "output/staged_file.h"
#include "platform/host.h"
#include "preprocess/preprocess_context.h"

namespace fs = std::filesystem;

namespace {

// The open source file's name without folder and extension; "" for an unsaved source.
std::string output_base_name(const std::string& source_path)
{
    std::string name = source_path.substr(source_path.find_last_of('/') + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;  // blanks are part of the name
}

void report_writer_failure(PreprocessContext& st, const WriterKind& kind, const std::string& description,
                           bool& save_without_asking)
{
    save_without_asking = false;
    st.host.output_write_failed();
    st.host.mbox(cMT(st, kind.error_prefix) + " " + description);
}

}  // namespace

std::string choose_output_path(PreprocessContext& st, const WriterKind& kind, bool save_without_asking)
{
    const std::string& folder = st.output_directory;
    if (!folder.empty()) {
        std::error_code ignored;  // a missing folder shows up when the file is written
        fs::create_directories(folder, ignored);
    }
    std::string base = output_base_name(st.source_path);
    std::string name = base.empty() ? kind.default_name : base + "." + kind.extension;
    std::string proposed = folder.empty() ? name : (fs::path(folder) / name).string();
    if (save_without_asking) return proposed;
    return st.host.ask_save_path(proposed, kind.filter).value_or("");
}

std::string_view output_image(const PreprocessContext& st)
{
    size_t count = std::min(size_t(std::max(st.output_count, 0)), st.output_bytes.size());
    return {reinterpret_cast<const char*>(st.output_bytes.data()), count};
}

void refuse_output(PreprocessContext& st, const WriterKind& kind, const std::string& reason, bool& save_without_asking)
{
    // A refusal, not a failed write: the host is not told that writing failed.
    save_without_asking = false;
    st.host.mbox(cMT(st, kind.error_prefix) + " " + reason);
}

std::string begin_writer(PreprocessContext& st, const WriterKind& kind, bool& save_without_asking)
{
    size_t size = output_image(st).size();
    if (size > kind.max_image) {
        refuse_output(st, kind,
                      cMT(st, "The program is too large:") + " " + std::to_string(size) + " " +
                          cMT(st, "bytes, at most") + " " + std::to_string(kind.max_image) + ".",
                      save_without_asking);
        return "";
    }
    return choose_output_path(st, kind, save_without_asking);
}

bool finish_writer(PreprocessContext& st, const WriterKind& kind, const std::string& path, std::string_view bytes,
                   bool& save_without_asking, const Companion& companion)
{
    // Every file of the build is staged before any is renamed, so a failure leaves the old set
    // whole. The output comes last: a device or FIFO is written while staged, and only when
    // the others could be.
    std::vector<std::pair<std::string, std::string>> parts = st.host.files_with_output();
    if (!companion.path.empty()) parts.emplace_back(companion.path, companion.bytes);
    parts.emplace_back(path, bytes);
    std::vector<StagedFile> staged(parts.size());
    std::string error;
    size_t staged_count = 0;
    while (staged_count < parts.size() && stage_file(parts[staged_count].first, parts[staged_count].second,
                                                     staged[staged_count], error))
        ++staged_count;
    bool ok = staged_count == parts.size();
    size_t uncommitted = staged_count;  // the output, last, is renamed first
    while (ok && uncommitted > 0) ok = commit_file(staged[--uncommitted], error);
    if (!ok)
        for (size_t i = 0; i < uncommitted; ++i) discard_file(staged[i]);
    if (!ok) {
        report_writer_failure(st, kind, error, save_without_asking);
        return false;
    }
    st.output_path = path;
    return true;
}
