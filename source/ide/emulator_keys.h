#pragma once
// What the PC keyboard gives the program for a key pressed on the emulator's screen.
#include <QString>
#include <cstdint>
#include <optional>

// The BIOS keyboard word, scan code in the high byte and character in the low byte, for a Qt
// key with its modifiers and the text it typed; nothing for keys the PC keyboard does not have.
std::optional<std::uint16_t> pc_key(int qt_key, Qt::KeyboardModifiers modifiers, const QString& text);
