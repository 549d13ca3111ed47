#pragma once
// The colour dialog's custom colours, kept in the settings store section "CustColors".
#include <string>

class SettingsStore;

constexpr int custom_color_bytes = 128;

// Reads "C1" … "C128" into custom_colors; a value that is not a byte stops the reading.
void load_custom_colors(const SettingsStore& store, std::string& custom_colors);
void save_custom_colors(SettingsStore& store, const std::string& custom_colors);
