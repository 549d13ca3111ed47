#pragma once
// Where the math tool windows were, kept in twips in the "WinStates" settings.
class QWidget;
class SettingsStore;

void restore_tool_placement(QWidget& window, SettingsStore* settings, const char* name, bool with_size);
// Skipped while the window is minimised or maximised, so the normal placement is kept.
void save_tool_placement(QWidget& window, SettingsStore* settings, const char* name);
