#pragma once
// The steps all writers share: choosing the output path and writing the file.
#include <cstddef>
#include <string>
#include <string_view>

struct PreprocessContext;

// What tells the writers apart.
struct WriterKind {
    std::string extension;     // "com", "exe", "bin", "boot"
    std::string default_name;  // used when the source has never been saved
    std::string filter;        // save dialog filter, "Text (*.x)|*.x|..."
    std::string error_prefix;  // translated, then a blank and the system's description
    size_t max_image;          // larger images do not fit where they are loaded
};

// The source's base name plus the extension in output_directory, or the path the user chose
// in the save dialog; "" when the dialog was cancelled.
std::string choose_output_path(PreprocessContext& st, const WriterKind& kind, bool save_without_asking);

// A file written together with the output (a BIN's .binf); an empty path for none.
struct Companion {
    std::string path;
    std::string bytes;
};

// output_bytes[0 .. output_count) as raw bytes.
std::string_view output_image(const PreprocessContext& st);

// The message of a writer that will not build the file (the image cannot be loaded as it is).
void refuse_output(PreprocessContext& st, const WriterKind& kind, const std::string& reason, bool& save_without_asking);
// The writer's start: refuses an image too large for its kind, then chooses the path.
std::string begin_writer(PreprocessContext& st, const WriterKind& kind, bool& save_without_asking);
// The writer's end: writes the file, its companion and the host's files_with_output together,
// sets output_path, or reports the failure (the path and the system's description) through
// mbox.
bool finish_writer(PreprocessContext& st, const WriterKind& kind, const std::string& path, std::string_view bytes,
                   bool& save_without_asking, const Companion& companion = {});
