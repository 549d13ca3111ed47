#pragma once
// Captions of the Play Macro items: the hot key that plays the macro, in words.
#include <string>

// "Shift", "Ctrl", "Alt" joined with " + " for the bits 1, 2 and 4.
std::string modifiers_text(int modifiers);
std::string hotkey_text(int modifiers1, int modifiers2, const std::string& key1, const std::string& key2);
