/*
 * Loads two message lists and translates by position: the English text is looked up in an index,
 * and its number picks the line in the translated list. LOAD_LANGUAGE_FILE has to run first, since
 * it sets the path that load_message_files reads the translations from. Until then, or when a
 * lookup fails, cMT hands the English text back.
 */
#include "settings/translations.h"

#include "settings/language_file.h"
#include "settings/paths.h"
#include "text/word_walk.h"

namespace {

constexpr std::size_t max_messages = 32767;

// The first folder holding the file, or empty.
std::string locate(const std::string& name, const std::string& writable_folder, const std::string& program_folder)
{
    for (const auto& folder : {writable_folder, program_folder}) {
        if (folder.empty()) continue;
        std::string path = with_backslash(folder) + name;
        if (file_exists(path)) return path;
    }
    return {};
}

// Every line after "[START MESSAGES]", or every line when the file has none.
std::vector<std::string> english_messages(const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "[START MESSAGES]") return {lines.begin() + static_cast<long>(i) + 1, lines.end()};
    return lines;
}

std::vector<std::string> translated_messages(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    bool inside = false;
    for (const auto& line : lines) {
        std::string marker = trim_blanks(line);
        if (!inside) {
            // The marker lines themselves are not collected. Several blocks may follow one
            // another, and their lines join into one list.
            inside = marker == "[---START MESSAGES---] >>>";
        } else if (marker == "[---END MESSAGES---]") {
            inside = false;
        } else {
            // Keeps the line untrimmed, so blanks at the ends of a translation survive.
            out.push_back(line);
        }
    }
    return out;
}

void limit(std::vector<std::string>& list)
{
    if (list.size() > max_messages) list.resize(max_messages);
}

}  // namespace

std::string LOAD_LANGUAGE_FILE(Translations& t, const std::string& writable_folder, const std::string& program_folder)
{
    // Drops everything from an earlier load, so a language file that has gone away leaves no old
    // messages behind.
    t = Translations{};
    t.lang_path = locate("_lang.dat", writable_folder, program_folder);
    t.lang_exists = !t.lang_path.empty();
    if (!t.lang_exists) return {};
    return load_message_files(t, locate("_msg.dat", writable_folder, program_folder));
}

std::string load_message_files(Translations& t, const std::string& msg_path)
{
    // Cleared before the early returns, so after a failed read cMT finds nothing and returns its
    // input.
    t.english.clear();
    t.translated.clear();
    t.english_index.clear();
    if (msg_path.empty() || !file_exists(msg_path)) return {};
    LanguageLines msg = read_language_lines(msg_path);
    if (!msg.error.empty()) return "Error on load_MESSAGE_FILES: " + msg.error;
    LanguageLines lang = read_language_lines(t.lang_path);
    if (!lang.error.empty()) return "Error on load_MESSAGE_FILES: " + lang.error;
    t.english = english_messages(msg.lines);
    t.translated = translated_messages(lang.lines);
    limit(t.english);
    limit(t.translated);
    // emplace does not overwrite, so a message listed twice keeps its first position.
    for (std::size_t i = 0; i < t.english.size(); ++i) t.english_index.emplace(t.english[i], i);
    // Only reported: both lists stay loaded, and cMT checks the position against the shorter
    // translated list before using it.
    if (t.english.size() != t.translated.size()) return "_msg.dat or _lang.dat have unequal number of messages!";
    return {};
}

std::string cMT(const Translations& t, const std::string& text)
{
    if (!t.lang_exists) return text;
    auto it = t.english_index.find(text);
    if (it == t.english_index.end() || it->second >= t.translated.size()) return text;
    return t.translated[it->second];
}

std::string cMT(const TranslationState& st, const std::string& text)
{
    return cMT(st.translations, text);
}
