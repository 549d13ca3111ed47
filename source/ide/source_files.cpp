/*
 * Loads and saves source text in its own encoding and holds the rules for recent files and start
 * arguments. Reading records the encoding and line end in a SourceFormat, which the caller hands
 * back when saving. saving_changes_encoding applies the same test as write_source_file, so it can
 * be asked beforehand whether the save will switch to UTF-8.
 */
#include "ide/source_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cctype>

#include "platform/settings_store.h"
#include "platform/source_file.h"
#include "platform/text_encoding.h"

namespace {

// The first line end decides for the whole file: "a\r\nb" gives "\r\n", "a\rb\nc" gives "\r". A
// text without one gets "\n".
QString detect_line_end(const QByteArray& bytes)
{
    const qsizetype cr = bytes.indexOf('\r');
    const qsizetype lf = bytes.indexOf('\n');
    if (cr >= 0 && (lf < 0 || cr < lf)) return lf == cr + 1 ? "\r\n" : "\r";
    return "\n";
}

std::string upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool fits_cp1252(const std::string& utf8)
{
    // A character that Windows-1252 lacks cannot survive the round trip, so any difference means
    // the text does not fit.
    return cp1252_to_utf8(utf8_to_cp1252(utf8)) == utf8;
}

}  // namespace

std::optional<LoadedSource> read_source_file(const QString& path, QString& error)
{
    // The command line's reading: a regular file of at most 16 MiB, or the reason it is not.
    std::string raw, why;
    if (!read_source_file(QFile::encodeName(path).toStdString(), raw, why)) {
        error = QString::fromStdString(why);
        return std::nullopt;
    }
    LoadedSource src;
    // Plain ASCII is valid UTF-8 as well, so such a file counts as UTF-8 and can take any
    // character later without a change of encoding.
    src.format.utf8 = is_valid_utf8(raw);
    src.format.line_end = detect_line_end(QByteArray::fromStdString(raw));
    src.text = QString::fromStdString(src.format.utf8 ? raw : cp1252_to_utf8(raw));
    return src;
}

bool saving_changes_encoding(const QString& text, const SourceFormat& format)
{
    return !format.utf8 && !fits_cp1252(text.toStdString());
}

bool write_source_file(const QString& path, const QString& text, const SourceFormat& format, QString& error)
{
    // The text's line ends are written as they stand; format.line_end is not applied here.
    const std::string utf8 = text.toStdString();
    const std::string bytes = !format.utf8 && fits_cp1252(utf8) ? utf8_to_cp1252(utf8) : utf8;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !f.commit()) {
        // The reason is read before cancelWriting, which can replace it with an error of its own.
        error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

RecentList read_recent(const SettingsStore& store, const std::string& section)
{
    RecentList list;
    for (size_t i = 0; i < list.size(); ++i) list[i] = store.get(section, "File" + std::to_string(i + 1), "-1");
    return list;
}

void write_recent(SettingsStore& store, const std::string& section, const RecentList& list)
{
    for (size_t i = 0; i < list.size(); ++i) store.set(section, "File" + std::to_string(i + 1), list[i]);
}

RecentList recent_with(const RecentList& list, const std::string& path)
{
    // Case is ignored, so the same path typed differently moves up instead of appearing twice; the
    // new spelling is kept.
    const auto same = [&](const std::string& entry) { return upper(entry) == upper(path); };
    // The entry that goes: the path's own place, or the oldest.
    const size_t k = static_cast<size_t>(std::find_if(list.begin(), list.end(), same) - list.begin());
    // For a path not in the list k is 4, and 3 drops the oldest. With {a, b, c, d}, opening c
    // gives {c, a, b, d}, while opening e gives {e, a, b, c}.
    const size_t drop = std::min(k, list.size() - 1);
    RecentList out = list;
    for (size_t i = drop; i > 0; --i) out[i] = list[i - 1];
    out[0] = path;
    return out;
}

std::string shorten_for_menu(const std::string& text)
{
    if (text.size() < 40) return text;
    // A text of 60 bytes becomes 17 + 4 + 26 = 47, keeping the start of the path and the file
    // name's end.
    return text.substr(0, 17) + "...." + text.substr(text.size() - 26);
}

std::string clean_command_line(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    std::string s = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (!s.empty() && s.front() == '"') s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
    return s;
}

std::optional<std::string> resolve_start_path(const std::string& text, const std::string& start_folder,
                                              const std::string& program_folder)
{
    if (text.empty()) return std::nullopt;
    const QString given = QString::fromStdString(text);
    // Whatever is there (a folder, a FIFO...): opening it then says why it is no source.
    if (QFileInfo(given).isAbsolute()) {
        if (QFileInfo::exists(given)) return text;
        return std::nullopt;
    }
    for (const std::string& folder : {start_folder, program_folder}) {
        // An empty folder has to be skipped, because QDir would take it as the current directory.
        if (folder.empty()) continue;
        const QString joined = QDir::cleanPath(QDir(QString::fromStdString(folder)).absoluteFilePath(given));
        if (QFileInfo::exists(joined)) return joined.toStdString();
    }
    return std::nullopt;
}

std::string upper_extension(const std::string& path)
{
    const auto dot = path.rfind('.');
    // The last dot counts and stays in the result: "prog.com.asm" gives ".ASM".
    return dot == std::string::npos ? std::string() : upper(path.substr(dot));
}

bool is_source_extension(const std::string& ext)
{
    // The comparison is exact, so ext must come upper-cased and with its dot, as upper_extension
    // returns it.
    static const char* const accepted[] = {".ASM", ".TXT", ".DOC", ".HTM", ".HTML", ".LOG", ".SYMBOL"};
    return std::any_of(std::begin(accepted), std::end(accepted), [&](const char* a) { return ext == a; });
}
