/*
 * Saves the editor's options to separate files in the Options folder and loads them again. Each
 * file is a step of its own: a failure is added to the list of problems and the remaining files
 * are still handled. Loading depends on a flag file of which only the presence counts. When it is
 * absent, load_options creates it and returns nothing loaded, so stored options are read from the
 * next call on; save_options does not touch the flag.
 */
#include "settings/option_files.h"

#include <algorithm>

#include "settings/file_io.h"
#include "settings/paths.h"

namespace {

constexpr std::uintmax_t max_record_file_bytes = 64 * 1024;
// Macro and hot-key arrays are a few kilobytes; a larger file is not one of ours.
constexpr std::uintmax_t max_array_file_bytes = 1024 * 1024;

const char* const fonts_file = "Fonts.dat";
const char* const other_file = "Other.dat";
const char* const keywords_file = "Keywords.dat";
const char* const hotkeys_file = "hotkeys.dat";
const char* const flag_file = "LoadFlag.dat";

std::string repeat(const std::string& record, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += record;
    return out;
}

void write_step(std::vector<OptionProblem>& problems, const std::string& path, const std::string& bytes)
{
    if (!write_file_atomically(path, bytes)) problems.push_back({path, "could not be written"});
}

// An empty array means "none": its file is removed rather than written empty.
void write_array(std::vector<OptionProblem>& problems, const std::string& path, const std::string& bytes)
{
    // Deleting a file that does not exist succeeds, so an empty array that was never saved raises
    // no problem.
    if (!bytes.empty()) write_step(problems, path, bytes);
    else if (!delete_file(path)) problems.push_back({path, "could not be deleted"});
}

// The file's bytes when it exists and is readable; problems are noted, absence is not.
std::optional<std::string> read_step(std::vector<OptionProblem>& problems, const std::string& path,
                                     std::uintmax_t limit)
{
    FileRead file = read_file_bytes(path, limit);
    switch (file.status) {
    // Moved out, since the bytes would otherwise be copied into the optional.
    case ReadStatus::ok: return std::move(file.bytes);
    case ReadStatus::missing: return std::nullopt;
    case ReadStatus::too_large: problems.push_back({path, "is too large"}); return std::nullopt;
    case ReadStatus::failed: break;
    }
    problems.push_back({path, "could not be read"});
    return std::nullopt;
}

// The decoder must return an optional: its type is the result type here, and nullopt also stands
// for a file that is missing or unreadable. Only bytes that were read but not decoded are reported
// as damaged.
template <typename Decode>
auto read_record(std::vector<OptionProblem>& problems, const std::string& path, Decode decode)
    -> decltype(decode(std::string()))
{
    auto bytes = read_step(problems, path, max_record_file_bytes);
    if (!bytes) return std::nullopt;
    auto value = decode(*bytes);
    if (!value) problems.push_back({path, "is damaged"});
    return value;
}

// The reserved tail of the Other.dat on disk: it goes back as it was read, zero without one.
std::array<std::uint8_t, 11> reserved_bytes_on_disk(const std::string& path)
{
    std::array<std::uint8_t, 11> reserved{};
    FileRead file = read_file_bytes(path, max_record_file_bytes);
    // A shorter file has no complete tail, so the zeros stay. The bytes taken are the last 11 of
    // the record, not of the file, which may be longer. A failed read is not reported here.
    if (file.status == ReadStatus::ok && file.bytes.size() >= other_record_size)
        std::copy_n(file.bytes.begin() + (other_record_size - reserved.size()), reserved.size(), reserved.begin());
    return reserved;
}

}  // namespace

std::string options_folder(const std::string& writable_folder)
{
    // Ends in a separator, so callers append file names directly.
    return with_backslash(with_backslash(writable_folder) + "Options");
}

std::string macro_file_name(int slot)
{
    return "macro" + std::to_string(slot) + ".dat";
}

bool get_load_options_flag(const std::string& writable_folder)
{
    return file_exists(options_folder(writable_folder) + flag_file);
}

void set_load_options_flag(const std::string& writable_folder, bool flag)
{
    std::string folder = options_folder(writable_folder);
    if (!flag) {
        delete_file(folder + flag_file);
        return;
    }
    // The folder has to exist first, as the temporary file of the write is created in it.
    make_folder(folder);
    write_file_atomically(folder + flag_file, "Load options from hdd flag file.\r\n");
}

std::vector<OptionProblem> save_options(const std::string& writable_folder, const EditorOptions& options)
{
    std::string folder = options_folder(writable_folder);
    make_folder(folder);
    std::vector<OptionProblem> problems;
    // The file holds the same font record four times in a row.
    write_step(problems, folder + fonts_file, repeat(encode_font_record(options.font), 4));
    OtherOptions other = options.other;
    // Must come before the write below, which replaces the file these bytes are read from. They go
    // into a copy because the caller's options are const.
    other.reserved = reserved_bytes_on_disk(folder + other_file);
    write_step(problems, folder + other_file, encode_other_options(other));
    write_step(problems, folder + keywords_file, encode_keyword_styles(options.keywords));
    // Slots count from 0, so the first file is macro0.dat. An empty slot removes its file, and an
    // old macro cannot come back at the next load.
    for (int slot = 0; slot < macro_slot_count; ++slot)
        write_array(problems, folder + macro_file_name(slot), options.macros[static_cast<std::size_t>(slot)]);
    write_array(problems, folder + hotkeys_file, options.hotkeys);
    return problems;
}

LoadedOptions load_options(const std::string& writable_folder)
{
    LoadedOptions loaded;
    if (!get_load_options_flag(writable_folder)) {
        set_load_options_flag(writable_folder, true);
        return loaded;
    }
    std::string folder = options_folder(writable_folder);
    if (!file_exists(folder)) return loaded;
    auto& problems = loaded.problems;
    // A value whose file is missing, unreadable or damaged stays empty, and the problems tell a
    // failure from mere absence.
    loaded.font = read_record(problems, folder + fonts_file, decode_font_record);
    loaded.other = read_record(problems, folder + other_file, decode_other_options);
    loaded.keywords = read_record(problems, folder + keywords_file, decode_keyword_styles);
    // Macros and hot keys are handed over as raw bytes without decoding, so damage inside them is
    // not noticed here.
    for (int slot = 0; slot < macro_slot_count; ++slot)
        loaded.macros[static_cast<std::size_t>(slot)] =
            read_step(problems, folder + macro_file_name(slot), max_array_file_bytes);
    loaded.hotkeys = read_step(problems, folder + hotkeys_file, max_array_file_bytes);
    return loaded;
}
