#pragma once
// Memory at any SEG:OFF as hex bytes with their characters, and the stack around SS:SP.
#include <QWidget>

#include "ide/emulator_format.h"

class Machine;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class EmulatorMemoryView : public QWidget {
    Q_OBJECT
public:
    explicit EmulatorMemoryView(QWidget* parent = nullptr);
    void refresh(const Machine& machine);
    // Shows memory from the address typed (registers allowed, "DS:SI"); false when malformed.
    bool go_to(const QString& text, const Machine& machine);
    QString dump_text() const;

signals:
    void address_entered();

private:
    QLineEdit* address_;
    QPlainTextEdit* dump_;
    SegmentedAddress shown_{};
};

class EmulatorStackView : public QWidget {
    Q_OBJECT
public:
    explicit EmulatorStackView(QWidget* parent = nullptr);
    // A few words under SS:SP (pushed last) and more above it; the top of the stack is selected.
    void refresh(const Machine& machine, Radix radix);
    QStringList lines() const;

private:
    QListWidget* list_;
};
