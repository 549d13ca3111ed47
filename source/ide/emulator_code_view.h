#pragma once
// The disassembly around CS:IP: the current instruction marked, breakpoints shown; a line can
// be chosen to toggle a breakpoint or run to it.
#include <QListWidget>
#include <cstdint>
#include <optional>
#include <utility>

class Machine;

class EmulatorCodeView : public QListWidget {
    Q_OBJECT
public:
    explicit EmulatorCodeView(QWidget* parent = nullptr);
    void refresh(const Machine& machine);
    // A new program: the next refresh starts at CS:IP.
    void forget_position() { anchor_.reset(); }
    // The linear address of the chosen line.
    std::optional<uint32_t> selected_address() const;
    QStringList lines() const;

signals:
    void breakpoint_toggled(uint32_t linear);

private:
    // The first shown instruction. Decoding backwards from CS:IP is a guess, so the view
    // decodes forwards from here for as long as CS:IP stays in the shown lines.
    std::optional<std::pair<uint16_t, uint16_t>> anchor_;
};
