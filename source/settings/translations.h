#pragma once
// Message translation: English text in, the language file's text out (unchanged without one).
#include <string>
#include <unordered_map>

struct Translations {
    std::unordered_map<std::string, std::string> messages;
};

struct AsmState;

std::string cMT(const Translations& t, const std::string& text);
std::string cMT(const AsmState& st, const std::string& text);
