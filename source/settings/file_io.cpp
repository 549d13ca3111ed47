/*
 * Reads, replaces and deletes whole files, giving failures back as a status or as false. Reading
 * checks the kind and size of the file before any memory is taken for it, and writing goes through
 * a temporary file that is renamed at the end.
 */
#include "settings/file_io.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

FileRead read_file_bytes(const std::string& path, std::uintmax_t max_bytes)
{
    std::error_code ec;
    auto status = fs::status(fs::path(path), ec);
    // Tested before ec, because a missing file can set ec too and would then count as failed.
    if (status.type() == fs::file_type::not_found) return {ReadStatus::missing, {}};
    if (ec || status.type() != fs::file_type::regular) return {ReadStatus::failed, {}};
    auto size = fs::file_size(fs::path(path), ec);
    if (ec) return {ReadStatus::failed, {}};
    if (size > max_bytes) return {ReadStatus::too_large, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {ReadStatus::failed, {}};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // The file may have shrunk since its size was taken; only the bytes really read are kept.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return {ReadStatus::ok, std::move(bytes)};
}

bool write_file_atomically(const std::string& path, const std::string& bytes)
{
    // The process id keeps two running copies of the program from sharing a temporary name.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(fs::path(temp), fs::path(path), ec);
    if (!ec) return true;
    // This call overwrites ec, so the result no longer depends on it: the rename has failed either
    // way.
    fs::remove(fs::path(temp), ec);
    return false;
}

bool delete_file(const std::string& path)
{
    std::error_code ec;
    // remove answers false for a file that was not there, which is no failure here, so ec decides
    // instead.
    fs::remove(fs::path(path), ec);
    return !ec;
}
