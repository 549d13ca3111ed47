#pragma once
// The registers of the stopped program, AH/AL... beside AX..DX, and every flag as a named box
// that explains itself on hover. What the last step or run changed is highlighted, in every
// number base.
#include <QWidget>
#include <array>

#include "emulator/registers.h"
#include "ide/emulator_format.h"

class QTableWidget;
class QToolButton;

class EmulatorRegisterView : public QWidget {
    Q_OBJECT
public:
    explicit EmulatorRegisterView(QWidget* parent = nullptr);
    // now, with what differs from before marked as changed.
    void show_registers(const Registers& now, const Registers& before);
    void set_radix(Radix radix);
    // The shown value of a register ("AX"), a half ("AH") or a flag ("ZF": "1" or "0").
    QString value_text(const QString& name) const;
    bool changed(const QString& name) const;
    QTableWidget& table() const { return *table_; }
    QToolButton* flag_box(const QString& name) const;
    // Whether the user may change values (while the program stands still).
    void set_editable(bool on);

signals:
    // The user changed a value: the registers as they should now be.
    void registers_edited(const Registers& registers);

private:
    void render();

    QTableWidget* table_ = nullptr;
    std::array<QToolButton*, 9> flags_{};
    Registers now_, before_;
    Radix radix_ = Radix::hex;
    bool editable_ = false;
};
