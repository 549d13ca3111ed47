#pragma once
// Message translation: English text in, the language file's text out (unchanged without one).
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

struct Translations {
    std::string lang_path;                // the "_lang.dat" in use
    bool lang_exists = false;             // without it nothing is translated
    std::vector<std::string> english;     // from "_msg.dat"
    std::vector<std::string> translated;  // the message blocks of "_lang.dat", in file order
    // First position of each English message; the pairs are matched by position.
    std::unordered_map<std::string, std::size_t> english_index;
};

// The translations a compilation's messages go through.
struct TranslationState {
    Translations translations;
};

// Finds "_lang.dat" (writable folder first, then the program folder) and loads the messages.
// Returns the text the user must see (empty when all went well).
std::string LOAD_LANGUAGE_FILE(Translations& t, const std::string& writable_folder, const std::string& program_folder);
// Fills the two message lists from msg_path and t.lang_path; returns the text for the user.
std::string load_message_files(Translations& t, const std::string& msg_path);

std::string cMT(const Translations& t, const std::string& text);
std::string cMT(const TranslationState& st, const std::string& text);
// A literal message; keeps calls with a quoted text unambiguous beside the windows' overload.
inline std::string cMT(const Translations& t, const char* text)
{
    return cMT(t, std::string(text));
}
