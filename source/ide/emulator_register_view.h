#pragma once
// The registers and flags of the stopped program; values that changed since the previous stop
// are drawn in red.
#include <QTableWidget>

#include "emulator/registers.h"
#include "ide/emulator_format.h"

class EmulatorRegisterView : public QTableWidget {
    Q_OBJECT
public:
    explicit EmulatorRegisterView(QWidget* parent = nullptr);
    void show_registers(const Registers& now, const Registers& before, Radix radix);
    // The shown text of a register ("AX") or flag ("ZF") row.
    QString value_text(const QString& name) const;
    bool changed(const QString& name) const;

private:
    int row_of(const QString& name) const;
    void set_row(int row, const QString& text, bool changed);
};
