#pragma once
// The disassembly around CS:IP: the current instruction marked, breakpoints shown; a line can
// be chosen to toggle a breakpoint or run to it.
#include <QListWidget>
#include <cstdint>
#include <optional>

class Machine;

class EmulatorCodeView : public QListWidget {
    Q_OBJECT
public:
    explicit EmulatorCodeView(QWidget* parent = nullptr);
    void refresh(const Machine& machine);
    // The linear address of the chosen line.
    std::optional<uint32_t> selected_address() const;
    QStringList lines() const;

signals:
    void breakpoint_toggled(uint32_t linear);
};
