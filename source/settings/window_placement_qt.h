#pragma once
// Window placement for Qt windows: the stored twips become pixels at the screen's logical DPI.
#include <string>

class QWidget;
class QListWidget;
class SettingsStore;

int twips_to_pixels(int twips, const QWidget& w);
int pixels_to_twips(int pixels, const QWidget& w);

// Stores the window's placement under its objectName unless it is minimised; of a maximised
// window only that it is maximised (its normal placement stays as stored before).
void save_window_placement(SettingsStore& store, const QWidget& window);
// Size, position and maximised state as stored, on the screen the placement belongs on (the
// nearest one when it lies off every screen).
void load_window_placement(const SettingsStore& store, QWidget& window);
void load_window_position(const SettingsStore& store, QWidget& window);
void load_window_size(const SettingsStore& store, QWidget& window);
// The place of a window that has no stored position yet: centred over its owner's window.
void centre_over_owner(QWidget& window);

// Lets a list scroll sideways as far as its longest item is wide.
void AddHorizontalScroll(QListWidget& list);
